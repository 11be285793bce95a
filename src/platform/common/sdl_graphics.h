#pragma once
// Pictures and text through SDL_image and SDL_ttf. Needs no window: SDL's video subsystem
// is never initialised here, so it also serves the headless backend.
#include <algorithm>
#include <cstdint>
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
    // Large pictures are rasterised in up to this many bands at once, each on a thread of
    // its own (1, the default: on the calling thread alone).
    void setBandThreads(int threads) { bandThreads_ = std::max(1, threads); }

    static constexpr int kMinBandRows = 64;
    static constexpr int64_t kMinBandedPixels = 200'000;

private:
    // Fonts stay open for the life of the object, one per file, pixel size and weight.
    _TTF_Font* font(const std::string& path, int pixels, bool bold, std::string* error);

    bool ttfReady_ = false;
    int bandThreads_ = 1;
    std::map<std::tuple<std::string, int, bool>, _TTF_Font*> fonts_;
    std::map<std::string, std::string> fontFiles_;  // each font file's bytes, read once
};

}  // namespace qv::platform
