#pragma once
// Composes each frame's draw list into one image at the device's size, so that a backend
// shows a frame with a single picture however many items it has (the snow's hundreds of
// flakes). The frame as it stood after the items that did not change since the last frame
// is kept, so a frame redraws only from its first changed item on.
#include <cstddef>
#include <vector>

#include "draw_list.h"
#include "image.h"

namespace qv {

class FrameComposer {
public:
    // The list drawn over w x h pixels: the stage stretched to fill them exactly.
    const Image& compose(const DrawList& list, int w, int h);
    // The index of the first item the last compose drew (items before it were reused).
    size_t redrawnFrom() const { return redrawnFrom_; }

private:
    // What decides an item's pixels; the picture is held so that its address stays its own.
    struct Placed {
        ImagePtr image;
        uint64_t imageId;
        Affine transform;
        double alpha;
        bool clipped;
        Rect clip;
        bool operator==(const Placed& o) const;
    };

    Image frame_;
    Image base_;             // the frame after its first baseCount_ items
    size_t baseCount_ = 0;   // 0: no base kept
    std::vector<Placed> last_;
    uint32_t lastBackground_ = 0;
    bool frameValid_ = false;
    size_t redrawnFrom_ = 0;
};

}  // namespace qv
