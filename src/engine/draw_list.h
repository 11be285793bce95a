#pragma once
// The draw list: what one frame shows, as transformed pictures in stage coordinates.
// The engine makes it; a backend draws it (SDL in a window, software for screenshots).
#include <cstdint>
#include <vector>

#include "geometry.h"
#include "image.h"

namespace qv {

struct DrawItem {
    DrawItem() = default;
    DrawItem(ImagePtr img, uint64_t id, Affine t, double a = 1.0, bool c = false, Rect r = {})
        : image(std::move(img)), imageId(id), transform(t), alpha(a), clipped(c), clip(r) {}

    ImagePtr image;        // premultiplied pixels
    uint64_t imageId = 0;  // stable while the pixels are unchanged: backends cache textures by it
    Affine transform;      // image pixel space -> stage space
    double alpha = 1.0;    // extra opacity applied at draw time
    bool clipped = false;  // drawn only inside `clip` (stage coordinates), e.g. a scrolled strip
    Rect clip;
};

struct DrawList {
    uint32_t background = 0xFF000000;  // opaque colour behind everything
    std::vector<DrawItem> items;       // back to front
};

}  // namespace qv
