#include "filters.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace qv {

namespace {

// Larger radii only grow the picture without changing what a player can see.
constexpr double kMaxRadius = 255;

// A fractional radius r = n + f is a box of 2n+1 full taps plus one tap of weight f at
// each end; f is kept in 1/256ths.
struct Kernel {
    int n = 0;      // full taps on each side of the centre
    uint32_t f = 0; // weight of the two outermost taps, 0..255 (of 256)
    int reach() const { return n + (f > 0 ? 1 : 0); }
    bool identity() const { return n == 0 && f == 0; }
};

Kernel kernelFor(double radius) {
    if (!(radius > 0)) return {};
    radius = std::min(radius, kMaxRadius);
    Kernel k;
    k.n = static_cast<int>(std::floor(radius));
    long f = std::lround((radius - k.n) * 256);
    if (f >= 256) {
        ++k.n;
        f = 0;
    }
    k.f = static_cast<uint32_t>(f);
    return k;
}

int passesFor(int quality) { return std::max(1, quality); }

// The blur slides a box along a sequence of "lane vectors": rows of the image for the
// vertical pass (a lane per channel of a row), or the columns of a strip of rows for the
// horizontal pass. Every lane is independent, so the inner loops work in fixed blocks that
// the compiler vectorises even at -O2.
constexpr size_t kBlock = 16;

class BoxSlider {
public:
    BoxSlider(const Kernel& k, size_t lanes) : k_(k), lanes_(lanes), inner_(lanes), zeros_(lanes, 0) {
        const float norm = float(256u * (2u * unsigned(k.n) + 1u) + 2u * k.f);
        full_ = 256.0f / norm;
        edge_ = float(k.f) / norm;
    }

    // out[t] = the box over in[t-n-1 .. t+n+1] for t in [0, len); outside is transparent.
    void run(const uint8_t* in, uint8_t* out, int len) {
        auto seq = [&](int t) { return (t >= 0 && t < len) ? in + lanes_ * t : zeros_.data(); };
        std::fill(inner_.begin(), inner_.end(), 0.0f);
        const uint8_t* z = zeros_.data();
        for (int t = 0; t < std::min(k_.n, len); ++t) step<false>(nullptr, seq(t), z, z, z);
        for (int t = 0; t < len; ++t) {
            uint8_t* o = out + lanes_ * t;
            const int n = k_.n;
            if (k_.f > 0)
                step<true>(o, seq(t + n), seq(t + n + 1), seq(t - n - 1), seq(t - n));
            else
                step<false>(o, seq(t + n), z, z, seq(t - n));
        }
    }

private:
    // The running sums are whole numbers well below 2^24, so float holds them exactly and
    // the weighted quotient rounds as the integer one would (to within a unit in the last place).
    uint8_t norm(float inner, float edge) const {
        return static_cast<uint8_t>(std::min(inner * full_ + edge * edge_ + 0.5f, 255.0f));
    }

    // One position of the window: takes `enter` in, writes the value (unless `out` is null)
    // with `after` and `before` as the fractional end taps, then lets `leave` out.
    template <bool Edges>
    void step(uint8_t* out, const uint8_t* enter, const uint8_t* after, const uint8_t* before,
              const uint8_t* leave) {
        float* in = inner_.data();
        auto lane = [&](size_t i, float& next) {
            const float sum = in[i] + float(enter[i]);
            next = sum - float(leave[i]);
            return norm(sum, Edges ? float(int(after[i]) + int(before[i])) : 0.0f);
        };
        size_t i = 0;
        for (; i + kBlock <= lanes_; i += kBlock) {
            uint8_t o[kBlock];
            float next[kBlock];
            for (size_t j = 0; j < kBlock; ++j) o[j] = lane(i + j, next[j]);
            std::memcpy(in + i, next, sizeof next);
            if (out) std::memcpy(out + i, o, kBlock);
        }
        for (; i < lanes_; ++i) {
            const uint8_t o = lane(i, in[i]);
            if (out) out[i] = o;
        }
    }

    Kernel k_;
    size_t lanes_;
    std::vector<float> inner_;
    std::vector<uint8_t> zeros_;
    float full_, edge_;
};

// Horizontal pass: gathers a strip of rows column by column (two blocks of lanes per
// column), slides along the columns, and scatters the result back.
template <size_t px>
void blurRows(uint8_t* data, int w, int h, const Kernel& k) {
    constexpr size_t lanes = 2 * kBlock;
    constexpr int kStrip = static_cast<int>(lanes / px);
    BoxSlider slider(k, lanes);
    std::vector<uint8_t> strip(lanes * w), blurred(lanes * w);
    for (int y0 = 0; y0 < h; y0 += kStrip) {
        const int rows = std::min(kStrip, h - y0);
        if (rows < kStrip) std::fill(strip.begin(), strip.end(), 0);
        for (int r = 0; r < rows; ++r) {
            const uint8_t* row = data + (static_cast<size_t>(y0 + r) * w) * px;
            for (int x = 0; x < w; ++x) std::memcpy(&strip[x * lanes + r * px], row + x * px, px);
        }
        slider.run(strip.data(), blurred.data(), w);
        for (int r = 0; r < rows; ++r) {
            uint8_t* row = data + (static_cast<size_t>(y0 + r) * w) * px;
            for (int x = 0; x < w; ++x) std::memcpy(row + x * px, &blurred[x * lanes + r * px], px);
        }
    }
}

// Vertical pass: the rows are the sequence, every channel of a row a lane.
void blurColumns(uint8_t* data, int w, int h, int channels, const Kernel& k) {
    const size_t lanes = static_cast<size_t>(w) * channels;
    std::vector<uint8_t> src(data, data + lanes * h);
    BoxSlider(k, lanes).run(src.data(), data, h);
}

void blurPlanes(uint8_t* data, int w, int h, int channels, double rx, double ry, int passes) {
    if (w <= 0 || h <= 0) return;
    Kernel kx = kernelFor(rx), ky = kernelFor(ry);
    for (int p = 0; p < passes; ++p) {
        if (!kx.identity()) {
            if (channels == 4)
                blurRows<4>(data, w, h, kx);
            else
                blurRows<1>(data, w, h, kx);
        }
        if (!ky.identity()) blurColumns(data, w, h, channels, ky);
    }
}

// Premultiplied source-over of two packed pixels, each channel rounded exactly.
inline uint32_t over(uint32_t s, uint32_t d) {
    uint32_t ia = 255u - (s >> 24);
    uint32_t rb = (d & 0x00FF00FFu) * ia + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t ag = ((d >> 8) & 0x00FF00FFu) * ia + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return s + rb + ag;
}

Image grown(const Image& src, int m) {
    Image out(src.w + 2 * m, src.h + 2 * m, 0);
    for (int y = 0; y < src.h; ++y)
        std::copy_n(src.px.begin() + static_cast<ptrdiff_t>(y) * src.w, src.w,
                    out.px.begin() + static_cast<ptrdiff_t>(y + m) * out.w + m);
    return out;
}

Image applyBlur(const Image& src, const BlurFilter& f) {
    Image out = grown(src, filterMargin(f));
    boxBlur(out, f.blurX, f.blurY, passesFor(f.quality));
    return out;
}

Image applyGlow(const Image& src, const GlowFilter& f) {
    const int m = filterMargin(f);
    Image out = grown(src, m);
    if (out.empty()) return out;

    std::vector<uint8_t> alpha(out.px.size());
    for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = static_cast<uint8_t>(out.px[i] >> 24);
    blurPlanes(alpha.data(), out.w, out.h, 1, f.blurX, f.blurY, passesFor(f.quality));

    // Blurred coverage -> glow pixel: strength, then the glow's own opacity, then its colour.
    const double strength = std::isfinite(f.strength) ? std::max(0.0, f.strength) : 0.0;
    const double opacity = std::isfinite(f.alpha) ? std::clamp(f.alpha, 0.0, 1.0) : 0.0;
    uint32_t lut[256];
    for (int i = 0; i < 256; ++i) {
        double v = std::min(255.0, std::round(i * strength));
        lut[i] = premultiply(f.color & 0xFFFFFFu, static_cast<uint8_t>(std::lround(v * opacity)));
    }
    for (size_t i = 0; i < out.px.size(); ++i) out.px[i] = over(out.px[i], lut[alpha[i]]);
    return out;
}

}  // namespace

int filterMargin(const Filter& f) {
    return std::visit(
        [](const auto& flt) {
            int reach = std::max(kernelFor(flt.blurX).reach(), kernelFor(flt.blurY).reach());
            return reach * passesFor(flt.quality);
        },
        f);
}

Image applyFilter(const Image& src, const Filter& f) {
    if (const auto* b = std::get_if<BlurFilter>(&f)) return applyBlur(src, *b);
    return applyGlow(src, std::get<GlowFilter>(f));
}

Image applyFilters(const Image& src, const std::vector<Filter>& filters, int* offset) {
    Image img = src;
    int total = 0;
    for (const Filter& f : filters) {
        img = applyFilter(img, f);
        total += filterMargin(f);
    }
    if (offset) *offset = total;
    return img;
}

void boxBlur(Image& img, double radiusX, double radiusY, int passes) {
    if (img.empty()) return;
    blurPlanes(reinterpret_cast<uint8_t*>(img.px.data()), img.w, img.h, 4, radiusX, radiusY, passes);
}

int textLookMargin(const TextLook& look) {
    double reach = look.outline > 0 ? look.outline : 0;
    if (look.shadowAlpha > 0) reach = std::max(reach, std::max(std::abs(look.shadowX), std::abs(look.shadowY)));
    return static_cast<int>(std::ceil(reach));
}

namespace {

// out[x] = the largest of in[x - k .. x + k] (nothing beyond the row's ends): the running
// maximum of a window of 2k + 1 over the row padded with k clear pixels on each side, from a
// forward and a backward maximum within blocks of the window's length.
void widenRow(const uint8_t* in, uint8_t* out, int n, int k, std::vector<uint8_t>& fwd, std::vector<uint8_t>& bwd) {
    if (k <= 0) {
        std::copy_n(in, n, out);
        return;
    }
    const int len = 2 * k + 1, padded = n + 2 * k;
    auto at = [&](int i) -> uint8_t { return i < k || i >= n + k ? 0 : in[i - k]; };
    fwd.resize(padded);
    bwd.resize(padded);
    for (int i = 0; i < padded; ++i) fwd[i] = (i % len == 0) ? at(i) : std::max(fwd[i - 1], at(i));
    for (int i = padded - 1; i >= 0; --i)
        bwd[i] = (i == padded - 1 || (i + 1) % len == 0) ? at(i) : std::max(bwd[i + 1], at(i));
    // The window [x, x + 2k] of the padded row spans at most two blocks.
    for (int x = 0; x < n; ++x) out[x] = std::max(bwd[x], fwd[x + 2 * k]);
}

// The coverage of `alpha` (w x h) widened by a disc of `radius`.
std::vector<uint8_t> widened(const std::vector<uint8_t>& alpha, int w, int h, double radius) {
    const int m = static_cast<int>(std::ceil(radius));
    // The disc's half-width on each row offset; each distinct half-width widens every row once.
    std::vector<int> half(m + 1);
    for (int dy = 0; dy <= m; ++dy) half[dy] = static_cast<int>(std::floor(std::sqrt(std::max(0.0, radius * radius - dy * dy))));
    std::vector<std::vector<uint8_t>> rowsWide(m + 1);
    std::vector<uint8_t> fwd, bwd;
    for (int dy = 0; dy <= m; ++dy) {
        if (dy > 0 && half[dy] == half[dy - 1]) continue;
        rowsWide[dy].resize(alpha.size());
        for (int y = 0; y < h; ++y)
            widenRow(alpha.data() + size_t(y) * w, rowsWide[dy].data() + size_t(y) * w, w, half[dy], fwd, bwd);
    }
    std::vector<uint8_t> out(alpha.size(), 0);
    for (int dy = -m; dy <= m; ++dy) {
        if (radius * radius < double(dy) * dy) continue;
        int k = std::abs(dy);
        while (rowsWide[k].empty()) --k;
        const std::vector<uint8_t>& rows = rowsWide[k];
        for (int y = std::max(0, -dy); y < std::min(h, h - dy); ++y) {
            const uint8_t* from = rows.data() + size_t(y + dy) * w;
            uint8_t* to = out.data() + size_t(y) * w;
            for (int x = 0; x < w; ++x) to[x] = std::max(to[x], from[x]);
        }
    }
    return out;
}

}  // namespace

Image withTextLook(const Image& letters, const TextLook& look) {
    const int m = textLookMargin(look);
    Image fill = grown(letters, m);
    if (look.plain() || fill.empty()) return fill;
    const int w = fill.w, h = fill.h;
    std::vector<uint8_t> alpha(size_t(w) * h);
    for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = static_cast<uint8_t>(fill.px[i] >> 24);
    Image out(w, h, 0);
    if (look.shadowAlpha > 0) {
        const int sx = static_cast<int>(std::lround(look.shadowX)), sy = static_cast<int>(std::lround(look.shadowY));
        const double k = std::min(look.shadowAlpha, 1.0);
        for (int y = std::max(0, sy); y < std::min(h, h + sy); ++y)
            for (int x = std::max(0, sx); x < std::min(w, w + sx); ++x) {
                const uint8_t a = alpha[size_t(y - sy) * w + (x - sx)];
                if (a) out.px[size_t(y) * w + x] = premultiply(look.shadowRgb, static_cast<uint8_t>(std::lround(a * k)));
            }
    }
    if (look.outline > 0) {
        const std::vector<uint8_t> ring = widened(alpha, w, h, look.outline);
        for (size_t i = 0; i < ring.size(); ++i)
            if (ring[i]) out.px[i] = over(premultiply(look.outlineRgb, ring[i]), out.px[i]);
    }
    for (size_t i = 0; i < out.px.size(); ++i) out.px[i] = over(fill.px[i], out.px[i]);
    return out;
}

void maskCircle(Image& img, double cx, double cy, double r) {
    if (img.empty()) return;
    if (!(r > 0) || !std::isfinite(cx) || !std::isfinite(cy)) {
        std::fill(img.px.begin(), img.px.end(), 0u);
        return;
    }
    const double outer = r + 0.5, inner = r - 0.5;
    for (int y = 0; y < img.h; ++y) {
        uint32_t* row = img.px.data() + static_cast<size_t>(y) * img.w;
        const double dy = y + 0.5 - cy;
        if (std::abs(dy) >= outer) {
            std::fill(row, row + img.w, 0u);
            continue;
        }
        // Pixel centres farther than `outer` are cleared, nearer than `inner` kept; only the
        // ring between needs a distance each. The spans are widened by a pixel for safety.
        const double xo = std::sqrt(outer * outer - dy * dy);
        const double xi = inner > std::abs(dy) ? std::sqrt(inner * inner - dy * dy) : 0.0;
        auto col = [&](double x) { return static_cast<int>(std::clamp(std::floor(x), -1.0, double(img.w))); };
        const int clearL = col(cx - xo - 1), clearR = col(cx + xo + 1);
        const int keepL = xi > 1 ? col(cx - xi + 1) : img.w, keepR = xi > 1 ? col(cx + xi - 1) : -1;
        auto ring = [&](int x0, int x1) {
            for (int x = std::max(x0, 0); x < std::min(x1, img.w); ++x) {
                const double dx = x + 0.5 - cx;
                const double cov = std::clamp(outer - std::sqrt(dx * dx + dy * dy), 0.0, 1.0);
                const uint32_t k = static_cast<uint32_t>(std::lround(cov * 256));
                const uint32_t p = row[x];
                const uint32_t rb = (((p & 0x00FF00FFu) * k + 0x00800080u) >> 8) & 0x00FF00FFu;
                const uint32_t ag = (((p >> 8) & 0x00FF00FFu) * k + 0x00800080u) & 0xFF00FF00u;
                row[x] = rb | ag;
            }
        };
        std::fill(row, row + std::min(clearL + 1, img.w), 0u);
        std::fill(row + std::max(clearR, 0), row + img.w, 0u);
        if (keepL < keepR) {
            ring(clearL + 1, keepL + 1);
            ring(keepR, clearR);
        } else {
            ring(clearL + 1, clearR);
        }
    }
}

}  // namespace qv
