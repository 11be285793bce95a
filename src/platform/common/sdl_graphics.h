#pragma once
// Pictures and text through SDL_image and SDL_ttf. Needs no window: SDL's video subsystem
// is never initialised here, so it also serves the headless backend.
#include <map>
#include <string>
#include <tuple>

#include "platform/graphics.h"

struct _TTF_Font;
struct SDL_Surface;

namespace qv::platform {

class SdlGraphics : public Graphics {
public:
    SdlGraphics();
    ~SdlGraphics() override;
    SdlGraphics(const SdlGraphics&) = delete;
    SdlGraphics& operator=(const SdlGraphics&) = delete;

    ImagePtr rasterizeSvg(const std::string& path, int w, int h, std::string* error) override;
    // A band: the picture's own SVG under a viewBox of those rows (see svg_band.h).
    ImagePtr rasterizeSvgRows(const std::string& path, int w, int h, int y0, int y1, std::string* error) override;
    ImagePtr loadPicture(const std::string& path, std::string* error) override;
    ImagePtr renderText(const std::string& fontPath, const TextStyle& style,
                        const std::string& text, double scale, std::string* error) override;
    bool savePng(const Image& img, const std::string& path, std::string* error) override;

private:
    // Fonts stay open for the life of the object, one per file, pixel size and weight.
    _TTF_Font* font(const std::string& path, int pixels, bool bold, std::string* error);

    bool ttfReady_ = false;
    std::map<std::tuple<std::string, int, bool>, _TTF_Font*> fonts_;
};

}  // namespace qv::platform
