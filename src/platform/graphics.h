#pragma once
// Pictures and text turned into pixels, and pixels written to files.
#include <string>

#include "engine/content.h"
#include "engine/image.h"

namespace qv::platform {

class Graphics {
public:
    virtual ~Graphics() = default;
    // Rasterises an SVG file to exactly w x h pixels; null with *error set on failure. May be
    // called from several threads at once (the window prepares pictures on workers).
    virtual ImagePtr rasterizeSvg(const std::string& path, int w, int h, std::string* error) = 0;
    // Decodes a picture file (PNG, JPEG, SVG at its own size); null with *error on failure.
    virtual ImagePtr loadPicture(const std::string& path, std::string* error) = 0;
    // Renders one line (or, with style.width > 0, a wrapped block) of text; scale multiplies
    // the font size so that text stays sharp in a large window.
    virtual ImagePtr renderText(const std::string& fontPath, const TextStyle& style,
                                const std::string& text, double scale, std::string* error) = 0;
    virtual bool savePng(const Image& img, const std::string& path, std::string* error) = 0;
};

}  // namespace qv::platform
