#pragma once
// A raster picture in memory: premultiplied 8-bit RGBA packed as 0xAARRGGBB.
#include <cstdint>
#include <memory>
#include <vector>

namespace qv {

struct Image {
    int w = 0, h = 0;
    std::vector<uint32_t> px;

    Image() = default;
    Image(int width, int height, uint32_t fill = 0)
        : w(width), h(height), px(static_cast<size_t>(width > 0 ? width : 0) * (height > 0 ? height : 0), fill) {}
    bool empty() const { return w <= 0 || h <= 0; }
    uint32_t at(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
    uint32_t& at(int x, int y) { return px[static_cast<size_t>(y) * w + x]; }
    uint8_t alphaAt(int x, int y) const { return static_cast<uint8_t>(at(x, y) >> 24); }
};

using ImagePtr = std::shared_ptr<const Image>;

// Pixels to draw into that someone else may own (a window's surface): w x h pixels, rows
// `stride` pixels apart.
struct PixelView {
    uint32_t* px = nullptr;
    int w = 0, h = 0;
    size_t stride = 0;

    PixelView() = default;
    PixelView(uint32_t* pixels, int width, int height, size_t rowStride)
        : px(pixels), w(width), h(height), stride(rowStride) {}
    PixelView(Image& img) : px(img.px.data()), w(img.w), h(img.h), stride(size_t(img.w > 0 ? img.w : 0)) {}
    bool empty() const { return w <= 0 || h <= 0 || !px; }
    uint32_t* row(int y) const { return px + size_t(y) * stride; }
    bool operator==(const PixelView&) const = default;
};

// Helpers for packed pixels.
inline uint32_t packArgb(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
    return (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
}
// Straight (non-premultiplied) colour 0xRRGGBB with alpha to a premultiplied pixel.
inline uint32_t premultiply(uint32_t rgb, uint8_t a) {
    auto m = [a](uint32_t c) { return static_cast<uint8_t>((c * a + 127) / 255); };
    return packArgb(a, m((rgb >> 16) & 255), m((rgb >> 8) & 255), m(rgb & 255));
}

}  // namespace qv
