#pragma once
// Draw-time effects on pictures: blur, glow, the iris mask, and alpha-mask overlap.
#include <cstdint>
#include <variant>
#include <vector>

#include "geometry.h"
#include "image.h"

namespace qv {

// Box-blur radius in pixels along each axis; quality is the number of passes (1 low, 2 medium, 3 high).
struct BlurFilter {
    double blurX = 4, blurY = 4;
    int quality = 2;
};

// Outer glow: the blurred silhouette in `color` (0xRRGGBB), scaled by strength, drawn under the picture.
struct GlowFilter {
    uint32_t color = 0xFFFF00;
    double alpha = 1.0;
    double blurX = 4, blurY = 4;
    double strength = 3;
    int quality = 2;
};

using Filter = std::variant<BlurFilter, GlowFilter>;

// How far a filter spreads beyond the picture's edge, in pixels.
int filterMargin(const Filter& f);

// Returns a new image, grown by the filter margin on each side, with the filter applied.
Image applyFilter(const Image& src, const Filter& f);
Image applyFilters(const Image& src, const std::vector<Filter>& filters, int* offset);

// In-place separable box blur of all four channels, `passes` times.
void boxBlur(Image& img, double radiusX, double radiusY, int passes);

// What is drawn with a text's letters, in one picture: an outline of `outline` pixels in
// `outlineRgb` (0xRRGGBB) around them, and under everything a shadow of the letters in
// `shadowRgb` at `shadowAlpha`, moved by (shadowX, shadowY) pixels.
struct TextLook {
    double outline = 0;
    uint32_t outlineRgb = 0;
    double shadowAlpha = 0;
    uint32_t shadowRgb = 0;
    double shadowX = 0, shadowY = 0;
    bool plain() const { return !(outline > 0) && !(shadowAlpha > 0); }
};
// How far the look reaches beyond the letters on every side, in pixels.
int textLookMargin(const TextLook& look);
// The letters with their look, grown by textLookMargin(look) on each side.
Image withTextLook(const Image& letters, const TextLook& look);

// Keeps only the pixels inside the circle (cx, cy, r) in image coordinates, with a 1 px soft edge.
void maskCircle(Image& img, double cx, double cy, double r);

}  // namespace qv
