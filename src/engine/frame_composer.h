#pragma once
// Composes each frame's draw list into one image at the device's size, so that a backend
// shows a frame with a single picture however many items it has (the snow's hundreds of
// flakes). Only what changed since the last frame is drawn again: the pixels under the
// items that moved, came, went or changed, where every item that covers them is drawn anew
// over the frame as it stood after the still items at the back (kept from an earlier frame).
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "draw_list.h"
#include "geometry.h"
#include "image.h"
#include "software_renderer.h"

namespace qv {

class FrameComposer {
public:
    // The list drawn over w x h pixels: the stage stretched to fill them exactly.
    const Image& compose(const DrawList& list, int w, int h);
    // The same, drawn straight into pixels the caller keeps (a window's own surface), which
    // hold the last frame composed into them unless `fresh`: there too only what changed is
    // drawn again, and no copy of the frame is made.
    void composeInto(const DrawList& list, PixelView target, bool fresh);
    // The index of the first item the last compose drew (items before it were reused).
    size_t redrawnFrom() const { return redrawnFrom_; }
    // The pixels the last compose changed, as blocks that may overlap: the whole frame when
    // it was drawn afresh, none when nothing changed. A backend need show only these.
    const std::vector<PixelRect>& changed() const { return changed_; }

private:
    // What decides an item's pixels; the picture is held so that its address stays its own.
    struct Placed {
        ImagePtr image;
        uint64_t imageId;
        Affine transform;
        double alpha;
        bool clipped;
        Rect clip;
        PixelRect ink;    // the picture's inked block
        // Where it lands and the device pixels it may draw on (both follow from the rest).
        SoftwareRenderer::Placement place;
        PixelRect cover;
        bool operator==(const Placed& o) const;
    };

    // Draws the whole frame, from the kept base when `fromBase`, keeping a new base before
    // item `keepBaseAt` when that holds more items than the current one.
    void drawWhole(const DrawList& list, bool fromBase, size_t keepBaseAt, const Affine& view);
    // Draws the frame again inside each block of the damage only.
    void drawDamage(const DrawList& list, const std::vector<Placed>& now, bool fromBase, const Affine& view);
    // The blocks whose pixels differ between the last frame and `now`, whose first `same`
    // items are as they were; false when they cover so much that a whole frame is cheaper.
    bool findDamage(const std::vector<Placed>& now, size_t same);
    // The inked block of a picture, measured once while the picture lives.
    PixelRect inkOf(const ImagePtr& image);

    // What is measured of each picture, by address; the weak pointer tells whether a picture
    // found at an address is still the one that was measured.
    struct Ink {
        std::weak_ptr<const Image> image;
        PixelRect box;
    };
    std::unordered_map<const Image*, Ink> inks_;
    size_t inksPruneAt_ = 1024;

    Image frame_;            // what compose draws into
    PixelView target_;       // what the last frame went into
    Image base_;             // the frame after its first baseCount_ items
    size_t baseCount_ = 0;   // 0: no base kept
    std::vector<Placed> last_, now_;
    uint32_t lastBackground_ = 0;
    bool frameValid_ = false;
    size_t redrawnFrom_ = 0;
    size_t lastSame_ = 0;    // how many items at the back the last frame kept
    std::vector<PixelRect> damage_, changed_;
    // The items over each cell of a grid, with their covers at hand (read for every block):
    // cell c holds cellItems_[cellStart_[c] .. cellStart_[c + 1]).
    struct CellItem {
        PixelRect cover;
        size_t index;
    };
    std::vector<CellItem> cellItems_;
    std::vector<uint32_t> cellStart_;
    std::vector<size_t> pending_;
};

}  // namespace qv
