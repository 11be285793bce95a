#include "platform/common/sdl_graphics.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>

#include "platform/common/svg_band.h"

namespace qv::platform {
namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// SDL_image and SDL_ttf report through SDL's own error text, so one call serves all three
// libraries; run it before another SDL call can replace that text.
void fail(std::string* error, const std::string& what, const std::string& path) {
    if (error) *error = what + " " + path + ": " + SDL_GetError();
}

// Any surface to premultiplied 0xAARRGGBB pixels.
std::shared_ptr<Image> toImage(SDL_Surface* src, std::string* error, const std::string& path) {
    Surface argb(SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) {
        fail(error, "cannot convert", path);
        return nullptr;
    }
    auto img = std::make_shared<Image>(argb->w, argb->h);
    SDL_LockSurface(argb.get());
    for (int y = 0; y < argb->h; ++y) {
        // Rows are stepped by pitch in bytes, since SDL may pad a row beyond w * 4.
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                      static_cast<size_t>(y) * argb->pitch);
        uint32_t* out = &img->at(0, y);
        for (int x = 0; x < argb->w; ++x) {
            uint32_t p = row[x];
            uint8_t a = static_cast<uint8_t>(p >> 24);
            out[x] = a == 255 ? p : premultiply(p & 0xFFFFFF, a);
        }
    }
    SDL_UnlockSurface(argb.get());
    return img;
}

// Stretches premultiplied pixels to exactly w x h (bilinear).
std::shared_ptr<Image> stretched(const std::shared_ptr<Image>& img, int w, int h) {
    // At the right size the caller gets the same shared image, not a copy.
    if (img->w == w && img->h == h) return img;
    auto out = std::make_shared<Image>(w, h);
    // Both surfaces only borrow the images' pixel buffers: freeing them leaves the pixels alone,
    // and the stretch writes straight into out.
    Surface from(SDL_CreateRGBSurfaceWithFormatFrom(img->px.data(), img->w, img->h, 32,
                                                    img->w * 4, SDL_PIXELFORMAT_ARGB8888));
    Surface to(SDL_CreateRGBSurfaceWithFormatFrom(out->px.data(), w, h, 32, w * 4,
                                                  SDL_PIXELFORMAT_ARGB8888));
    if (!from || !to || SDL_SoftStretchLinear(from.get(), nullptr, to.get(), nullptr) != 0)
        return nullptr;
    return out;
}

// Reads a picture file whole, refusing one over the content's size limit: the time to
// rasterise grows with the file.
bool readSvgText(const std::string& path, std::string& text, std::string* error) {
    // Opening at the end makes tellg give the size, so an oversized file is refused before it is
    // read; one of exactly kMaxPictureBytes passes.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        if (error) *error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    const auto bytes = static_cast<size_t>(in.tellg());
    if (bytes > kMaxPictureBytes) {
        if (error)
            *error = "cannot rasterise " + path + ": " + std::to_string(bytes) + " bytes, over the limit of " +
                     std::to_string(kMaxPictureBytes) + " bytes for a picture";
        return false;
    }
    in.seekg(0);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Rows [y0, y1) of `text` rasterised at w x h, made alone under a viewBox of those rows
// (svg_band.h); null where the band could differ from the whole or does not come out at
// its size.
std::shared_ptr<Image> rowsOf(const std::string& text, int w, int h, int y0, int y1, std::string* error,
                              const std::string& path) {
    std::string band;
    if (!svgBand(text, w, h, y0, y1, band)) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(band.data(), static_cast<int>(band.size()));
    // Scaled by the width alone, as the whole is; rounding may add a row or a column past the
    // band's edge, which is left out.
    Surface sized(IMG_LoadSizedSVG_RW(rw, w, 0));
    SDL_RWclose(rw);
    if (!sized || sized->w < w || sized->w > w + 1 || sized->h < y1 - y0 || sized->h > y1 - y0 + 1) return nullptr;
    auto img = toImage(sized.get(), error, path);
    if (!img || (img->w == w && img->h == y1 - y0)) return img;
    auto rows = std::make_shared<Image>(w, y1 - y0);
    for (int y = 0; y < rows->h; ++y) std::copy_n(&img->at(0, y), w, &rows->at(0, y));
    return rows;
}

// Rasterises `text` at w x h in `bands` bands of rows at once, one thread each, in a fraction
// of the time: the picture made in one piece, but for the rounding of a slanted edge's
// antialiasing here and there. Null if any band does not come out at its size.
ImagePtr rasteriseInBands(const std::string& text, int w, int h, int bands) {
    auto out = std::make_shared<Image>(w, h);
    std::vector<char> ok(size_t(bands), 0);
    auto make = [&](int k) {
        const int y0 = h * k / bands, y1 = h * (k + 1) / bands;
        auto img = rowsOf(text, w, h, y0, y1, nullptr, {});
        if (!img) return;
        std::copy(img->px.begin(), img->px.end(), out->px.begin() + ptrdiff_t(y0) * w);
        ok[size_t(k)] = 1;
    };
    std::vector<std::thread> helpers;
    for (int k = 1; k < bands; ++k) helpers.emplace_back(make, k);
    make(0);
    for (std::thread& t : helpers) t.join();
    return std::all_of(ok.begin(), ok.end(), [](char c) { return c != 0; }) ? out : nullptr;
}

}  // namespace

SdlGraphics::SdlGraphics() {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    ttfReady_ = TTF_Init() == 0;
}

SdlGraphics::~SdlGraphics() {
    // Fonts must be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    if (ttfReady_) TTF_Quit();
    IMG_Quit();
}

ImagePtr SdlGraphics::rasterizeSvg(const std::string& path, int w, int h, std::string* error) {
    // Checked before anything is read or allocated: a size past the bound would take more
    // memory than a device has.
    if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) {
        if (error)
            *error = "cannot rasterise " + path + ": bad size " + std::to_string(w) + "x" + std::to_string(h) + " (1 to " +
                     std::to_string(kMaxPictureSide) + " pixels a side)";
        return nullptr;
    }
    std::string text;
    if (!readSvgText(path, text, error)) return nullptr;
    // SDL_image leaks what it parsed from a file that is not SVG at all: refuse those here.
    if (text.find("<svg") == std::string::npos) {
        if (error) *error = "cannot read SVG " + path + ": no <svg> element";
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    // SDL_image keeps the picture's aspect ratio and fits it into w x h. Where the aspects
    // differ, rasterise at the larger scale (given by one side alone) so that neither side is
    // undersampled, and stretch to w x h: chosen from the picture's own size when it says
    // one, else found by a first try.
    double ownW = 0, ownH = 0;
    Surface sized;
    if (svgSizeOf(text, ownW, ownH)) {
        const double sx = w / ownW, sy = h / ownH;
        const bool sameAspect = std::abs(sx - sy) * std::max(ownW, ownH) < 0.5;
        // A large picture in bands on several threads: the first frame waits for the screen's
        // backdrop, which one thread alone takes longest to make.
        const int bands = std::min(bandThreads_, h / kMinBandRows);
        if (sameAspect && bands > 1 && int64_t(w) * h >= kMinBandedPixels) {
            if (ImagePtr banded = rasteriseInBands(text, w, h, bands)) {
                SDL_RWclose(rw);
                return banded;
            }
        }
        if (sameAspect) sized.reset(IMG_LoadSizedSVG_RW(rw, w, h));
        else sized.reset(sx > sy ? IMG_LoadSizedSVG_RW(rw, w, 0) : IMG_LoadSizedSVG_RW(rw, 0, h));
    } else {
        sized.reset(IMG_LoadSizedSVG_RW(rw, w, h));
    }
    if (sized && (sized->w < w || sized->h < h)) {
        bool widthFits = sized->w == w;
        SDL_RWseek(rw, 0, RW_SEEK_SET);
        sized.reset(widthFits ? IMG_LoadSizedSVG_RW(rw, 0, h) : IMG_LoadSizedSVG_RW(rw, w, 0));
    }
    SDL_RWclose(rw);
    if (!sized) {
        fail(error, "cannot rasterise", path);
        return nullptr;
    }
    auto img = toImage(sized.get(), error, path);
    if (!img) return nullptr;
    auto out = stretched(img, w, h);
    if (!out) fail(error, "cannot scale", path);
    return out;
}

ImagePtr SdlGraphics::rasterizeSvgRows(const std::string& path, int w, int h, int y0, int y1, std::string* error) {
    if (w > kMaxPictureSide || h > kMaxPictureSide) return nullptr;
    std::string text;
    if (!readSvgText(path, text, error)) return nullptr;
    return rowsOf(text, w, h, y0, y1, error, path);
}

ImagePtr SdlGraphics::loadPicture(const std::string& path, std::string* error) {
    Surface s(IMG_Load(path.c_str()));
    if (!s) {
        fail(error, "cannot load picture", path);
        return nullptr;
    }
    return toImage(s.get(), error, path);
}

_TTF_Font* SdlGraphics::font(const std::string& path, int pixels, bool bold, std::string* error) {
    auto key = std::make_tuple(path, pixels, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (!ttfReady_) {
        fail(error, "cannot open font", path);
        return nullptr;
    }
    // Each file is read into memory once, for all its sizes: read from the file, every glyph
    // the font loads would cost a seek and a read.
    auto file = fontFiles_.find(path);
    if (file == fontFiles_.end()) {
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) bytes.clear();
        file = fontFiles_.emplace(path, std::move(bytes)).first;
    }
    const std::string& bytes = file->second;
    TTF_Font* f = bytes.empty() ? nullptr
                                : TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, pixels);
    if (!f) {
        const bool unread = bytes.empty();
        if (error) *error = "cannot open font " + path + ": " + (unread ? std::string("cannot read the file") : SDL_GetError());
        if (unread) fontFiles_.erase(file);  // tried again next time: the file may come
        return nullptr;
    }
    // The style is fixed per cached font: changing it later would flush the glyph cache.
    TTF_SetFontStyle(f, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    fonts_[key] = f;
    return f;
}

ImagePtr SdlGraphics::renderText(const std::string& fontPath, const TextStyle& style,
                                 const std::string& text, double scale, std::string* error) {
    int pixels = std::max(1, static_cast<int>(std::lround(style.size * scale)));
    TTF_Font* f = font(fontPath, pixels, style.bold, error);
    if (!f) return nullptr;
    int box = style.width > 0 ? std::max(1, static_cast<int>(std::lround(style.width * scale))) : 0;
    // SDL_ttf reports an error for text of zero width, so empty text gets a blank image one line
    // high instead.
    if (text.empty()) return std::make_shared<Image>(std::max(box, 1), TTF_FontHeight(f));

    SDL_Color fg{static_cast<Uint8>(style.color >> 16), static_cast<Uint8>(style.color >> 8),
                 static_cast<Uint8>(style.color), 255};
    Surface s;
    if (box > 0) {
#if SDL_TTF_VERSION_ATLEAST(2, 20, 0)
        // The font is shared through the cache and may still hold another call's alignment, so it
        // is set before each wrapped drawing.
        TTF_SetFontWrappedAlign(f, style.align == "center"  ? TTF_WRAPPED_ALIGN_CENTER
                                   : style.align == "right" ? TTF_WRAPPED_ALIGN_RIGHT
                                                            : TTF_WRAPPED_ALIGN_LEFT);
#endif
        s.reset(TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), fg, static_cast<Uint32>(box)));
    } else {
        s.reset(TTF_RenderUTF8_Blended(f, text.c_str(), fg));
    }
    if (!s) {
        fail(error, "cannot render text with", fontPath);
        return nullptr;
    }
    auto img = toImage(s.get(), error, fontPath);
    if (!img || box <= 0 || img->w >= box) return img;
    // The wrapped block is as wide as its longest line: place it in the full box so that
    // centred and right-aligned text sits where the box says.
    auto full = std::make_shared<Image>(box, img->h);
    // With a box of 200 and a block 120 wide, dx is 40 when centred, 80 when right-aligned and 0
    // otherwise.
    int dx = style.align == "center" ? (box - img->w) / 2 : style.align == "right" ? box - img->w : 0;
    for (int y = 0; y < img->h; ++y)
        std::copy_n(&img->at(0, y), img->w, &full->at(dx, y));
    return full;
}

bool SdlGraphics::savePng(const Image& img, const std::string& path, std::string* error) {
    if (img.empty()) {
        if (error) *error = "cannot save " + path + ": the image is empty";
        return false;
    }
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, img.w, img.h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s) {
        fail(error, "cannot save", path);
        return false;
    }
    SDL_LockSurface(s.get());
    for (int y = 0; y < img.h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) +
                                                static_cast<size_t>(y) * s->pitch);
        for (int x = 0; x < img.w; ++x) {
            uint32_t p = img.at(x, y);
            uint32_t a = p >> 24;
            // Fully transparent pixels are written as 0, which also keeps a zero alpha out of the
            // division below.
            if (a == 0 || a == 255) {
                row[x] = a == 0 ? 0 : p;
                continue;
            }
            // Undoes the premultiplication, since PNG stores straight colour; adding a / 2 rounds
            // to nearest. With a = 128, c = 64 gives (16320 + 64) / 128 = 128. The clamp holds a
            // channel larger than its alpha to 255.
            auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
            row[x] = packArgb(static_cast<uint8_t>(a), static_cast<uint8_t>(un((p >> 16) & 255)),
                              static_cast<uint8_t>(un((p >> 8) & 255)), static_cast<uint8_t>(un(p & 255)));
        }
    }
    SDL_UnlockSurface(s.get());
    if (IMG_SavePNG(s.get(), path.c_str()) != 0) {
        fail(error, "cannot save", path);
        return false;
    }
    return true;
}

}  // namespace qv::platform
