#pragma once
// The draw list: what one frame shows, as transformed pictures in stage coordinates.
// The engine makes it; a backend draws it (SDL in a window, software for screenshots).
#include <cstdint>
#include <vector>

#include "geometry.h"
#include "image.h"

namespace qv {

struct DrawItem {
    ImagePtr image;        // premultiplied pixels
    uint64_t imageId = 0;  // stable while the pixels are unchanged: backends cache textures by it
    Affine transform;      // image pixel space -> stage space
    double alpha = 1.0;    // extra opacity applied at draw time
};

struct DrawList {
    uint32_t background = 0xFF000000;  // opaque colour behind everything
    std::vector<DrawItem> items;       // back to front
};

}  // namespace qv
