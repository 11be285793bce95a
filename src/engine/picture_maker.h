#pragma once
// What the engine needs made into pixels: pictures and text. The engine declares it and a
// backend's graphics service implements it, so the engine knows no device.
#include <string>

#include "engine/content.h"
#include "engine/image.h"

namespace qv {

class PictureMaker {
public:
    virtual ~PictureMaker() = default;
    // Rasterises an SVG file to exactly w x h pixels; null with *error set on failure. May be
    // called from several threads at once (the window prepares pictures on workers).
    virtual ImagePtr rasterizeSvg(const std::string& path, int w, int h, std::string* error) = 0;
    // Rows [y0, y1) of what rasterizeSvg(path, w, h) gives, w x (y1 - y0) pixels, so that a
    // large picture can be made a band at a time; null where this maker cannot (the caller
    // then makes it whole).
    virtual ImagePtr rasterizeSvgRows(const std::string& /*path*/, int /*w*/, int /*h*/, int /*y0*/, int /*y1*/,
                                      std::string* /*error*/) {
        return nullptr;
    }
    // Decodes a picture file (PNG, JPEG, SVG at its own size); null with *error on failure.
    virtual ImagePtr loadPicture(const std::string& path, std::string* error) = 0;
    // Renders one line (or, with style.width > 0, a wrapped block) of text; scale multiplies
    // the font size so that text stays sharp in a large window.
    virtual ImagePtr renderText(const std::string& fontPath, const TextStyle& style,
                                const std::string& text, double scale, std::string* error) = 0;
};

}  // namespace qv
