#include "software_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace qv {

namespace {

// Packed-pixel arithmetic on two 8-bit channels at once: R and B in one word, A and G in
// another, each in its own 16-bit lane so that products of two bytes cannot carry over.
constexpr uint32_t kLanes = 0x00FF00FFu;

// Exactly rounded x/255 for each 16-bit lane of x (each lane at most 255*255).
inline uint32_t div255Low(uint32_t x) {
    x += 0x00800080u;
    return ((x + ((x >> 8) & kLanes)) >> 8) & kLanes;
}
inline uint32_t div255High(uint32_t x) {
    x += 0x00800080u;
    return (x + ((x >> 8) & kLanes)) & ~kLanes;
}

// Every channel of a premultiplied pixel times k/255.
inline uint32_t scale255(uint32_t p, uint32_t k) {
    return div255Low((p & kLanes) * k) | div255High(((p >> 8) & kLanes) * k);
}

// Premultiplied source-over: s + d * (255 - alpha(s)) / 255, per channel.
inline uint32_t over(uint32_t s, uint32_t d) {
    return s + scale255(d, 255u - (s >> 24));
}

// Bilinear mix of four pixels with weights fx, fy in 0..255 (of 256). The four weights sum
// to 256, so each lane stays within 16 bits.
inline uint32_t bilinear(uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, uint32_t fx, uint32_t fy) {
    const uint32_t w11 = (fx * fy) >> 8, w10 = fx - w11, w01 = fy - w11, w00 = 256u - fx - fy + w11;
    const uint32_t rb = (p00 & kLanes) * w00 + (p10 & kLanes) * w10 + (p01 & kLanes) * w01 + (p11 & kLanes) * w11;
    const uint32_t ag = ((p00 >> 8) & kLanes) * w00 + ((p10 >> 8) & kLanes) * w10 +
                        ((p01 >> 8) & kLanes) * w01 + ((p11 >> 8) & kLanes) * w11;
    return ((rb >> 8) & kLanes) | (ag & ~kLanes);
}

// The row loops work in blocks of a fixed size so that the compiler turns each block into
// vector code even at -O2 (whose cost model only vectorises loops of a known trip count).
constexpr int kBlock = 8;
constexpr int kHalfBlock = kBlock / 2;

// Pictures are mostly runs of clear and of opaque pixels, so a block that is all one or the
// other is skipped or copied; only mixed blocks (edges, soft shapes) are blended. A row that
// does not end on a block ends with one more block that overlaps the last: it is worked out
// from the pixels as they were and only its pixels past the last whole block are kept, so
// that short rows (a flake's) run as vector code too.
// A row shorter than a block: four to seven pixels as two half blocks, the second
// overlapping the first, both from the pixels as they were. Kept out of line, so that the
// long rows' loop is compiled as it would be alone.
template <class PixelOp>
[[gnu::noinline]] void shortRow(uint32_t* __restrict d, const uint32_t* __restrict s, int n, PixelOp op) {
    if (n < kHalfBlock) {
        for (int i = 0; i < n; ++i) d[i] = op(s[i], d[i]);
        return;
    }
    uint32_t head[kHalfBlock], tail[kHalfBlock];
    for (int k = 0; k < kHalfBlock; ++k) head[k] = op(s[k], d[k]);
    for (int k = 0; k < kHalfBlock; ++k) tail[k] = op(s[n - kHalfBlock + k], d[n - kHalfBlock + k]);
    std::memcpy(d, head, sizeof head);
    std::memcpy(d + n - kHalfBlock, tail, sizeof tail);
}

template <bool CopyOpaque, class PixelOp>
inline void forRow(uint32_t* __restrict d, const uint32_t* __restrict s, int n, PixelOp op) {
    if (n < kBlock) {
        shortRow(d, s, n, op);
        return;
    }
    const int whole = n - n % kBlock;
    uint32_t last[kBlock];
    if (whole < n)
        for (int k = 0; k < kBlock; ++k) last[k] = op(s[n - kBlock + k], d[n - kBlock + k]);
    for (int i = 0; i < whole; i += kBlock) {
        uint32_t all = 0xFFFFFFFFu, any = 0;
        for (int k = 0; k < kBlock; ++k) all &= s[i + k], any |= s[i + k];
        if ((any >> 24) == 0) continue;
        if (CopyOpaque && (all >> 24) == 255) {
            std::memcpy(d + i, s + i, sizeof(uint32_t) * kBlock);
            continue;
        }
        uint32_t out[kBlock];
        for (int k = 0; k < kBlock; ++k) out[k] = op(s[i + k], d[i + k]);
        std::memcpy(d + i, out, sizeof out);
    }
    for (int i = whole; i < n; ++i) d[i] = last[i - (n - kBlock)];
}

void blendRow(uint32_t* __restrict d, const uint32_t* __restrict s, int n) {
    forRow<true>(d, s, n, [](uint32_t sp, uint32_t dp) { return over(sp, dp); });
}

void blendRowAlpha(uint32_t* __restrict d, const uint32_t* __restrict s, int n, uint32_t a) {
    forRow<false>(d, s, n, [a](uint32_t sp, uint32_t dp) { return over(scale255(sp, a), dp); });
}

int64_t floorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}
int64_t ceilDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && ((a < 0) == (b < 0))) ? q + 1 : q;
}

// Narrows [x0, x1] to the x for which lo <= base + x * step <= hi.
void clampSpan(int64_t base, int64_t step, int64_t lo, int64_t hi, int64_t& x0, int64_t& x1) {
    if (step == 0) {
        if (base < lo || base > hi) x1 = x0 - 1;
        return;
    }
    if (step > 0) {
        x0 = std::max(x0, ceilDiv(lo - base, step));
        x1 = std::min(x1, floorDiv(hi - base, step));
    } else {
        x0 = std::max(x0, ceilDiv(hi - base, step));
        x1 = std::min(x1, floorDiv(lo - base, step));
    }
}

bool nearInteger(double v) { return std::abs(v - std::round(v)) < 1e-6; }

// Source coordinates in fixed point with this many fraction bits.
constexpr int kFrac = 24;
constexpr double kOne = double(int64_t(1) << kFrac);

}  // namespace

void SoftwareRenderer::compositeOver(Image& dst, const Image& src, int dx, int dy, double alpha) {
    if (!(alpha > 0)) return;
    const uint32_t a = static_cast<uint32_t>(std::lround(std::min(alpha, 1.0) * 255));
    if (a > 0) compositeOver(PixelView(dst), src, dx, dy, a, PixelRect{0, 0, dst.w, dst.h});
}

void SoftwareRenderer::compositeOver(PixelView dst, const Image& src, int dx, int dy, uint32_t a, PixelRect b) {
    if (dst.empty() || src.empty()) return;
    const int x0 = std::max({0, dx, b.x0}), x1 = static_cast<int>(std::min<int64_t>({int64_t(dst.w), int64_t(dx) + src.w, int64_t(b.x1)}));
    const int y0 = std::max({0, dy, b.y0}), y1 = static_cast<int>(std::min<int64_t>({int64_t(dst.h), int64_t(dy) + src.h, int64_t(b.y1)}));
    if (x0 >= x1 || y0 >= y1) return;
    const int n = x1 - x0;
    for (int y = y0; y < y1; ++y) {
        uint32_t* d = dst.row(y) + x0;
        const uint32_t* s = src.px.data() + static_cast<size_t>(y - dy) * src.w + (x0 - dx);
        if (a == 255)
            blendRow(d, s, n);
        else
            blendRowAlpha(d, s, n, a);
    }
}

namespace {

// Source coordinates of one row's pixel centres: u = u0 + x*du, v = v0 + x*dv, in fixed point.
struct RowWalk {
    int64_t u0, v0, du, dv;
};

// Draws pixels [xs, xe] of a row sampled bilinearly from `src`. Clamp keeps the four taps
// inside the picture (needed only near its edge); Fade applies the item's opacity.
template <bool Clamp, bool Fade>
void sampleSpan(uint32_t* row, const Image& src, const RowWalk& w, int64_t xs, int64_t xe, uint32_t a) {
    const int64_t half = int64_t(1) << (kFrac - 1);
    const int sw = src.w, sh = src.h;
    const uint32_t* px = src.px.data();
    int64_t su = w.u0 + xs * w.du - half, sv = w.v0 + xs * w.dv - half;
    for (int64_t x = xs; x <= xe; ++x, su += w.du, sv += w.dv) {
        const int i0 = static_cast<int>(su >> kFrac), j0 = static_cast<int>(sv >> kFrac);
        const uint32_t fx = static_cast<uint32_t>(su >> (kFrac - 8)) & 255u;
        const uint32_t fy = static_cast<uint32_t>(sv >> (kFrac - 8)) & 255u;
        int xa = i0, xb = i0 + 1, ya = j0, yb = j0 + 1;
        if constexpr (Clamp) {
            xa = std::clamp(xa, 0, sw - 1), xb = std::clamp(xb, 0, sw - 1);
            ya = std::clamp(ya, 0, sh - 1), yb = std::clamp(yb, 0, sh - 1);
        }
        const uint32_t* ra = px + static_cast<size_t>(ya) * sw;
        const uint32_t* rb = px + static_cast<size_t>(yb) * sw;
        uint32_t s = bilinear(ra[xa], ra[xb], rb[xa], rb[xb], fx, fy);
        if constexpr (Fade) s = scale255(s, a);
        row[x] = over(s, row[x]);
    }
}

template <bool Fade>
void sampleRow(uint32_t* row, const Image& src, const RowWalk& w, int64_t xs, int64_t xe, uint32_t a) {
    // Inside [is, ie] all four taps lie in the picture, so no clamping is needed there.
    const int64_t half = int64_t(1) << (kFrac - 1);
    int64_t is = xs, ie = xe;
    if (src.w < 2 || src.h < 2) {
        ie = is - 1;
    } else {
        clampSpan(w.u0, w.du, half, (int64_t(src.w - 1) << kFrac) + half - 1, is, ie);
        clampSpan(w.v0, w.dv, half, (int64_t(src.h - 1) << kFrac) + half - 1, is, ie);
    }
    if (is > ie) {
        sampleSpan<true, Fade>(row, src, w, xs, xe, a);
        return;
    }
    sampleSpan<true, Fade>(row, src, w, xs, is - 1, a);
    sampleSpan<false, Fade>(row, src, w, is, ie, a);
    sampleSpan<true, Fade>(row, src, w, ie + 1, xe, a);
}

}  // namespace

void SoftwareRenderer::drawTransformed(PixelView dst, const Image& src, const Affine& t, unsigned a, PixelRect b) {
    if (!t.invertible()) return;  // squashed to a line or a point: covers no pixel centre
    const Affine inv = t.inverse();
    // Degenerate, vanishingly small or absurdly far: nothing to see, and the fixed point could overflow.
    for (double v : {inv.a, inv.b, inv.c, inv.d})
        if (!std::isfinite(v) || std::abs(v) > 1e6) return;
    if (!std::isfinite(inv.tx) || !std::isfinite(inv.ty) || std::abs(inv.tx) > 1e9 || std::abs(inv.ty) > 1e9) return;

    const Rect box = t.mapRect({0, 0, double(src.w), double(src.h)});
    const int y0 = static_cast<int>(std::clamp(std::floor(box.y), double(b.y0), double(b.y1)));
    const int y1 = static_cast<int>(std::clamp(std::ceil(box.bottom()), double(b.y0), double(b.y1)));
    const int64_t du = std::llround(inv.a * kOne), dv = std::llround(inv.b * kOne);
    const int64_t uMax = (int64_t(src.w) << kFrac) - 1, vMax = (int64_t(src.h) << kFrac) - 1;

    for (int y = y0; y < y1; ++y) {
        // Source position of this row's first pixel centre; then only the pixels whose
        // centre maps inside the picture are visited.
        const Point p = inv.apply({0.5, y + 0.5});
        const RowWalk w{std::llround(p.x * kOne), std::llround(p.y * kOne), du, dv};
        int64_t xs = b.x0, xe = b.x1 - 1;
        clampSpan(w.u0, w.du, 0, uMax, xs, xe);
        clampSpan(w.v0, w.dv, 0, vMax, xs, xe);
        if (xs > xe) continue;
        uint32_t* row = dst.row(y);
        if (a == 255)
            sampleRow<false>(row, src, w, xs, xe, a);
        else
            sampleRow<true>(row, src, w, xs, xe, a);
    }
}

void SoftwareRenderer::draw(const DrawList& list, Image& target) {
    std::fill(target.px.begin(), target.px.end(), list.background);
    for (const DrawItem& item : list.items) drawItem(item, target);
}

PixelRect SoftwareRenderer::clipOf(const DrawItem& item, const Affine& view, int w, int h) {
    PixelRect b{0, 0, w, h};
    if (item.clipped) {
        const Rect clip = view.mapRect(item.clip);
        b.x0 = std::clamp(static_cast<int>(std::ceil(clip.x - 0.5)), 0, w);
        b.y0 = std::clamp(static_cast<int>(std::ceil(clip.y - 0.5)), 0, h);
        b.x1 = std::clamp(static_cast<int>(std::ceil(clip.right() - 0.5)), b.x0, w);
        b.y1 = std::clamp(static_cast<int>(std::ceil(clip.bottom() - 0.5)), b.y0, h);
    }
    return b;
}

bool SoftwareRenderer::copiesAt(const Affine& t, bool wholePixels) {
    return t.axisAligned() && std::abs(t.a - 1) < 1e-9 && std::abs(t.d - 1) < 1e-9 &&
           (wholePixels || (nearInteger(t.tx) && nearInteger(t.ty))) && std::abs(t.tx) < 1e9 && std::abs(t.ty) < 1e9;
}

void SoftwareRenderer::drawItem(const DrawItem& item, Image& target, const Affine& view, bool wholePixels) {
    drawItem(item, PixelView(target), view, wholePixels, PixelRect{0, 0, target.w, target.h});
}

void SoftwareRenderer::drawItem(const DrawItem& item, PixelView target, const Affine& view, bool wholePixels,
                                PixelRect limit) {
    if (target.empty()) return;
    drawPlaced(item, placementOf(item, view, target.w, target.h, wholePixels), view, target, limit);
}

SoftwareRenderer::Placement SoftwareRenderer::placementOf(const DrawItem& item, const Affine& view, int w, int h,
                                                          bool wholePixels) {
    Placement p;
    if (!item.image || item.image->empty() || !(item.alpha > 0)) return p;
    p.alpha = static_cast<uint32_t>(std::lround(std::min(item.alpha, 1.0) * 255));
    if (p.alpha == 0) return p;
    p.bounds = clipOf(item, view, w, h);
    const Affine t = view * item.transform;
    p.copied = copiesAt(t, wholePixels);
    if (p.copied) {
        p.dx = static_cast<int>(std::lround(t.tx));
        p.dy = static_cast<int>(std::lround(t.ty));
    }
    return p;
}

void SoftwareRenderer::drawPlaced(const DrawItem& item, const Placement& p, const Affine& view, PixelView target,
                                  PixelRect limit) {
    if (p.alpha == 0 || target.empty()) return;
    const PixelRect b = p.bounds.intersected(limit);
    if (b.empty()) return;
    if (p.copied)
        compositeOver(target, *item.image, p.dx, p.dy, p.alpha, b);
    else
        drawTransformed(target, *item.image, view * item.transform, p.alpha, b);
}

PixelRect SoftwareRenderer::inkOf(const Image& img) {
    // Rows from the top and the bottom until one holds ink, then each row's clear run at
    // either end is measured only as far as the block found so far: an opaque picture costs
    // a pixel or two a row.
    auto clear = [&](int x, int y) { return (img.at(x, y) >> 24) == 0; };
    auto rowClear = [&](int y) {
        const uint32_t* r = img.px.data() + size_t(y) * img.w;
        return std::all_of(r, r + img.w, [](uint32_t p) { return (p >> 24) == 0; });
    };
    int y0 = 0, y1 = img.h;
    while (y0 < y1 && rowClear(y0)) ++y0;
    if (y0 == y1) return {};
    while (rowClear(y1 - 1)) --y1;
    int x0 = img.w, x1 = 0;
    for (int y = y0; y < y1; ++y) {
        int l = 0;
        while (l < x0 && clear(l, y)) ++l;
        x0 = std::min(x0, l);
        int r = img.w;
        while (r > x1 && clear(r - 1, y)) --r;
        x1 = std::max(x1, r);
    }
    return {x0, y0, std::max(x0, x1), y1};
}

PixelRect SoftwareRenderer::coverOf(const DrawItem& item, const Affine& view, int w, int h, bool wholePixels,
                                    const PixelRect& ink) {
    return coverOf(item, placementOf(item, view, w, h, wholePixels), view, ink);
}

PixelRect SoftwareRenderer::coverOf(const DrawItem& item, const Placement& p, const Affine& view, const PixelRect& ink) {
    if (p.alpha == 0 || ink.empty() || p.bounds.empty()) return {};
    PixelRect cover;
    if (p.copied) {
        // Copied: exactly the inked pixels where drawItem puts them.
        const int64_t x = p.dx, y = p.dy;
        auto at = [](int64_t v, int lo, int hi) { return static_cast<int>(std::clamp<int64_t>(v, lo, hi)); };
        cover = {at(x + ink.x0, 0, p.bounds.x1), at(y + ink.y0, 0, p.bounds.y1), at(x + ink.x1, 0, p.bounds.x1),
                 at(y + ink.y1, 0, p.bounds.y1)};
    } else {
        // Sampled: a pixel whose taps all miss the ink stays as it is, so the ink grown by
        // one picture pixel bounds what changes. Rounding to whole pixels moves a picture by
        // under half a pixel; a pixel of margin covers that and any rounding in the transform.
        const Affine t = view * item.transform;
        const Rect box = t.mapRect({ink.x0 - 1.0, ink.y0 - 1.0, ink.x1 - ink.x0 + 2.0, ink.y1 - ink.y0 + 2.0});
        if (!std::isfinite(box.x) || !std::isfinite(box.y) || !std::isfinite(box.w) || !std::isfinite(box.h)) return {};
        auto lo = [](double v, int max) { return static_cast<int>(std::clamp(std::floor(v) - 1, 0.0, double(max))); };
        auto hi = [](double v, int max) { return static_cast<int>(std::clamp(std::ceil(v) + 1, 0.0, double(max))); };
        cover = {lo(box.x, p.bounds.x1), lo(box.y, p.bounds.y1), hi(box.right(), p.bounds.x1), hi(box.bottom(), p.bounds.y1)};
    }
    const PixelRect b = p.bounds.intersected(cover);
    return b.empty() ? PixelRect{} : b;
}

Image SoftwareRenderer::render(const DrawList& list, int w, int h) {
    Image img(w, h);
    draw(list, img);
    return img;
}

}  // namespace qv
