/*
 * Holds the renderer to exact pixel values on small images. Whole-frame tests put a picture, a
 * transform and an opacity into a DrawList, render it, and compare the target with colours worked
 * out by hand or by referenceOver, a plain model of the blend; others call compositeOver or inkOf
 * directly. Where one body runs over a table of cases, a new case is just a new row. Pixels are
 * 32-bit ARGB with colour premultiplied by alpha, and the expected values hold only under that
 * rule. Tests share no state: each builds its own images and lists.
 */
#include "engine/software_renderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>
#include <utility>

namespace qv {
namespace {

// The layout is 0xAARRGGBB. All four are opaque, so their premultiplied and plain forms are the
// same.
constexpr uint32_t kBlue = 0xFF0000FF, kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kWhite = 0xFFFFFFFF;

ImagePtr solid(int w, int h, uint32_t px) { return std::make_shared<Image>(w, h, px); }

// Leaves the clip fields at their defaults; the clip test at the end builds its DrawItem by hand
// to set them.
DrawItem item(ImagePtr img, Affine t = {}, double alpha = 1.0) { return {std::move(img), 1, t, alpha}; }

Image drawOne(int w, int h, uint32_t background, DrawItem it) {
    DrawList list;
    list.background = background;
    list.items.push_back(std::move(it));
    return SoftwareRenderer::render(list, w, h);
}

uint32_t channel(uint32_t p, int shift) { return (p >> shift) & 255u; }

// Exactly rounded premultiplied source-over with an item opacity, channel by channel.
uint32_t referenceOver(uint32_t s, uint32_t d, uint32_t a255) {
    // Rounds x / 255 to the nearest integer in whole numbers: 128 * 128 = 16384 gives (32768 +
    // 255) / 510 = 64, for 64.25. No tie can arise, because 255 is odd.
    auto div255 = [](uint32_t x) { return (2 * x + 255) / 510; };
    uint32_t faded[4], out = 0;
    // All four channels are faded before any is blended, since the next loop needs the faded
    // alpha, faded[3], for every channel.
    for (int i = 0; i < 4; ++i) faded[i] = div255(channel(s, 8 * i) * a255);
    // The sum stays within 8 bits only if s is premultiplied: each faded colour is then at most
    // faded[3], and the destination adds at most 255 - faded[3]. A larger colour would carry into
    // the neighbouring channel.
    for (int i = 0; i < 4; ++i) out |= (faded[i] + div255(channel(d, 8 * i) * (255 - faded[3]))) << (8 * i);
    return out;
}

// ---- Blending --------------------------------------------------------------------------

struct BlendCase {
    // Becomes the end of the test's name, so it must be unique in its suite and hold only letters,
    // digits and underscores, as GoogleTest requires.
    const char* name;
    uint32_t dst, src;
    double alpha;
    uint32_t expected;
};

class Blend : public ::testing::TestWithParam<BlendCase> {};

// Taking ItemAlphaOnHalfAlpha: opacity 0.5 becomes 128 of 255, which fades the source's 0x80 to
// 64. White keeps 255 - 64 = 191 (0xBF) in each channel, and the faded 64 brings alpha and red
// back to 0xFF, giving 0xFFFFBFBF.
TEST_P(Blend, OnePixelOverTheBackground) {
    const BlendCase& c = GetParam();
    Image out = drawOne(1, 1, c.dst, item(solid(1, 1, c.src), {}, c.alpha));
    EXPECT_EQ(out.at(0, 0), c.expected) << std::hex << out.at(0, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Premultiplied, Blend,
    ::testing::Values(
        BlendCase{"OpaqueOver", kBlue, kRed, 1.0, kRed},
        BlendCase{"HalfAlphaOver", kBlue, 0x80800000, 1.0, 0xFF80007F},
        BlendCase{"ItemAlphaHalvesOpaque", kBlue, kRed, 0.5, 0xFF80007F},
        BlendCase{"ItemAlphaOnHalfAlpha", kWhite, 0x80800000, 0.5, 0xFFFFBFBF},
        BlendCase{"PremultipliedColour", kWhite, 0x40202010, 1.0, 0xFFDFDFCF},
        BlendCase{"ClearSourceLeavesDst", kBlue, 0x00000000, 1.0, kBlue},
        BlendCase{"ZeroItemAlphaSkipped", kBlue, kRed, 0.0, kBlue},
        BlendCase{"AlphaAboveOneIsOpaque", kBlue, 0x80800000, 3.0, 0xFF80007F}),
    [](const auto& info) { return std::string(info.param.name); });

// Rows long enough to take every route of the row blend (clear, opaque and mixed blocks and
// the tail), and short ones, checked pixel by pixel against exact rounding, with and without
// item opacity.
TEST(CompositeOver, MatchesExactRoundingOnEveryRoute) {
    // A fixed seed, so a failure comes back on the next run.
    std::mt19937 rng(11);
    auto randomPremultiplied = [&](int kind) -> uint32_t {
        uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : kind == 2 ? 250 + rng() % 5 : rng() % 256;
        // Drawing each colour from 0 to a keeps the pixel premultiplied, which referenceOver
        // relies on.
        return packArgb(uint8_t(a), uint8_t(rng() % (a + 1)), uint8_t(rng() % (a + 1)), uint8_t(rng() % (a + 1)));
    };
    Image src(203, 3), dst(203, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 203; ++x) {
            // Runs of 16 clear, opaque and nearly opaque pixels, then any alpha, so that whole
            // blocks of each kind occur.
            src.at(x, y) = randomPremultiplied(x < 96 ? (x / 16) % 3 : 3);
            // The destination takes any alpha too, so the blend of the alpha channel is tested and
            // not just that of the colours.
            dst.at(x, y) = randomPremultiplied(3);
        }
    // Whole rows, and rows of a flake's width or less: shorter than a half block, one or two
    // overlapping half blocks, and ending inside a block.
    for (int n : {203, 1, 3, 4, 5, 6, 7, 8, 13, 22})
        for (double alpha : {1.0, 0.6}) {
            // Every pass starts from an untouched copy; blending into the last result would make
            // dst useless as the reference. The short widths read only source columns from 181 on,
            // where alpha is arbitrary, so the clear and opaque runs are met at n = 203 alone.
            Image out = dst;
            // Placed so that its first n columns are drawn, from column 203 - n of the picture.
            SoftwareRenderer::compositeOver(out, src, n - 203, 0, alpha);
            const uint32_t a255 = static_cast<uint32_t>(std::lround(alpha * 255));
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 203; ++x) {
                    // Target column x shows source column x + 203 - n: with n = 13, column 0 shows
                    // column 190. Columns from n on must keep their old value, which catches a
                    // block write running past the end of the row.
                    const uint32_t want = x < n ? referenceOver(src.at(x + 203 - n, y), dst.at(x, y), a255) : dst.at(x, y);
                    ASSERT_EQ(out.at(x, y), want) << n << " wide, alpha " << alpha << " at " << x << "," << y;
                }
        }
}

// A clear destination adds nothing, so the source must arrive bit for bit; dividing or multiplying
// by alpha once more would change 0x402010.
TEST(CompositeOver, OntoClearDestinationKeepsPremultipliedSource) {
    Image dst(2, 1, 0);
    SoftwareRenderer::compositeOver(dst, Image(2, 1, 0x80402010), 0, 0, 1.0);
    EXPECT_EQ(dst.at(0, 0), 0x80402010u);
    EXPECT_EQ(dst.at(1, 0), 0x80402010u);
}

// ---- Placement and clipping --------------------------------------------------------------

struct PlaceCase {
    const char* name;
    double x, y;
    std::set<std::pair<int, int>> covered;  // target pixels that the 2x2 picture must cover
};

class Placement : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(Placement, CoversExactlyTheExpectedPixels) {
    const PlaceCase& c = GetParam();
    // The target is wider than it is high, so mixing up the two limits shows in the clipped cases.
    Image out = drawOne(10, 8, kBlue, item(solid(2, 2, kGreen), Affine::translate(c.x, c.y)));
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x)
            EXPECT_EQ(out.at(x, y), c.covered.count({x, y}) ? kGreen : kBlue) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(
    Items, Placement,
    ::testing::Values(
        PlaceCase{"Inside", 3, 4, {{3, 4}, {4, 4}, {3, 5}, {4, 5}}},
        PlaceCase{"NegativeCoordinates", -1, -1, {{0, 0}}},
        PlaceCase{"ClippedAtBottomRight", 9, 7, {{9, 7}}},
        PlaceCase{"EntirelyOff", 10, 0, {}},
        PlaceCase{"FarNegative", -500, -3, {}},
        // Off the whole-pixel grid: the pixels whose centres fall inside are covered.
        PlaceCase{"FractionalOffset", 2.5, 1.25, {{2, 1}, {3, 1}, {2, 2}, {3, 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SoftwareRenderer, ClearsToBackgroundAndSkipsMissingPictures) {
    // Filled with a colour that is neither background nor item, so a pixel that draw fails to
    // clear shows up.
    Image target(3, 2, 0x12345678);
    DrawList list;
    list.background = kBlue;
    list.items.push_back(item(nullptr));
    list.items.push_back(item(std::make_shared<Image>()));
    list.items.push_back(item(solid(1, 1, kRed), Affine::scale(0, 0)));  // no area at all
    // Both zero scales flatten the picture, so the transform has no inverse to map target pixels
    // back through; such items must leave no red pixel.
    list.items.push_back(item(solid(1, 1, kRed), Affine::scale(0, 5)));  // a line
    SoftwareRenderer::draw(list, target);
    for (uint32_t p : target.px) EXPECT_EQ(p, kBlue);
}

TEST(SoftwareRenderer, DrawsBackToFront) {
    DrawList list;
    list.items.push_back(item(solid(2, 1, kRed)));
    list.items.push_back(item(solid(1, 1, kGreen), Affine::translate(1, 0)));
    Image out = SoftwareRenderer::render(list, 2, 1);
    EXPECT_EQ(out.at(0, 0), kRed);
    EXPECT_EQ(out.at(1, 0), kGreen);
}

// ---- Transforms --------------------------------------------------------------------------

TEST(SoftwareRenderer, ScaledPictureCoversTheScaledRect) {
    const uint32_t tl = 0xFFFF0000, tr = 0xFF00FF00, bl = 0xFF0000FF, br = 0xFFFFFFFF;
    auto img = std::make_shared<Image>(2, 2);
    img->at(0, 0) = tl, img->at(1, 0) = tr, img->at(0, 1) = bl, img->at(1, 1) = br;
    // The right-hand factor applies first: the 2x2 picture grows to 20x20 and then moves by 5,
    // filling 5 to 24. In the other order the offset would be scaled to 50, off the target.
    Image out = drawOne(30, 30, 0xFF000000, item(img, Affine::translate(5, 5) * Affine::scale(10, 10)));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            const bool inside = x >= 5 && x < 25 && y >= 5 && y < 25;
            if (inside) {
                EXPECT_NE(out.at(x, y), 0xFF000000u) << x << "," << y;
            } else {
                EXPECT_EQ(out.at(x, y), 0xFF000000u) << x << "," << y;
            }
        }
    // The quarter nearest each source pixel shows it unmixed.
    EXPECT_EQ(out.at(5, 5), tl);
    // The centre of pixel 9 maps back to (9.5 - 5) / 10 = 0.45, short of the first source centre
    // at 0.5, so there is nothing to mix with. Pixel 10 maps to 0.55 and is already a blend.
    EXPECT_EQ(out.at(9, 9), tl);
    EXPECT_EQ(out.at(24, 5), tr);
    EXPECT_EQ(out.at(5, 24), bl);
    EXPECT_EQ(out.at(24, 24), br);
    EXPECT_EQ(out.at(20, 20), br);
}

TEST(SoftwareRenderer, UpscalingInterpolatesBetweenPixels) {
    auto img = std::make_shared<Image>(2, 1);
    img->at(0, 0) = 0xFF000000, img->at(1, 0) = 0xFFFFFFFF;
    Image out = drawOne(20, 10, kBlue, item(img, Affine::scale(10, 10)));
    // Counts the in-between greys. Columns 5 to 14 map between the source centres at 0.5 and 1.5,
    // so about ten are expected, while nearest-pixel sampling would give none.
    int graded = 0;
    for (int x = 0; x < 20; ++x) {
        uint32_t g = channel(out.at(x, 3), 8);
        if (x > 0) {
            EXPECT_GE(g, channel(out.at(x - 1, 3), 8)) << x;
        }
        graded += g > 0 && g < 255;
    }
    EXPECT_EQ(out.at(4, 3), 0xFF000000u);
    EXPECT_EQ(out.at(15, 3), 0xFFFFFFFFu);
    EXPECT_GE(graded, 8);  // a smooth ramp, not a hard step
}

// Only source pixel (1, 1) has green, so the green read back is 255 times the product of its
// horizontal and vertical weights.
TEST(SoftwareRenderer, BilinearWeighsBothAxes) {
    auto img = std::make_shared<Image>(2, 2, 0xFF000000);
    img->at(1, 1) = 0xFF00FF00;
    Image out = drawOne(8, 8, kBlue, item(img, Affine::scale(4, 4)));
    // Pixel (3, 3) samples 3/8 of the way from the first pixel centre to the second on each axis.
    EXPECT_NEAR(channel(out.at(3, 3), 8), 255 * 0.375 * 0.375, 1.5);
    // Across, 4.5 / 4 - 0.5 = 0.625; down it is still 0.375, so about 59.8 is expected. The
    // tolerance allows for rounding of the weights.
    EXPECT_NEAR(channel(out.at(4, 3), 8), 255 * 0.625 * 0.375, 1.5);
    EXPECT_NEAR(channel(out.at(4, 4), 8), 255 * 0.625 * 0.625, 1.5);
}

TEST(SoftwareRenderer, RotationBy90MapsEveryPixel) {
    // rotate(90) takes (u, v) to (-v, u): source pixel (i, j) lands on (9 - j, 2 + i).
    auto img = std::make_shared<Image>(3, 2);
    // Each source pixel gets its own colour, so a mirrored or wrongly turned picture cannot pass.
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i) img->at(i, j) = packArgb(255, uint8_t(40 * i), uint8_t(100 * j), 7);
    Image out = drawOne(12, 8, kBlue, item(img, Affine::translate(10, 2) * Affine::rotate(90)));
    std::set<std::pair<int, int>> covered;
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(out.at(9 - j, 2 + i), img->at(i, j)) << i << "," << j;
            covered.insert({9 - j, 2 + i});
        }
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x)
            if (!covered.count({x, y})) {
                EXPECT_EQ(out.at(x, y), kBlue) << x << "," << y;
            }
}

// The whole-pixel fast path and the resampling path must blend alike.
struct PathCase {
    const char* name;
    Affine transform;
    double alpha;
};

class BlendOnEveryPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(BlendOnEveryPath, UniformPictureGivesTheSameColour) {
    const PathCase& c = GetParam();
    Image out = drawOne(40, 40, kBlue, item(solid(4, 4, 0x80800000), c.transform, c.alpha));
    // Resampling a uniform picture yields the same colour everywhere, so one value serves for all
    // covered pixels. At opacity 0.4, 102 of 255, the source's 128 fades to 51 and the result is
    // 0xFF3300CC.
    const uint32_t expected = referenceOver(0x80800000, kBlue, static_cast<uint32_t>(std::lround(c.alpha * 255)));
    int covered = 0;
    for (uint32_t p : out.px) {
        // Skipping the background hides no blended pixel, since the expected colour differs from
        // kBlue in every case. Anything else must match exactly, so half-covered edge pixels are
        // not allowed.
        if (p == kBlue) continue;
        EXPECT_EQ(p, expected) << std::hex << p;
        ++covered;
    }
    // Without this, an item that drew nothing would pass.
    EXPECT_GT(covered, 0);
}

// ShrunkOffEdge spans -1.3 to 1.1 across and 38.2 to 40.6 down, so just two pixel centres of the
// target fall inside it, in column 0 of rows 38 and 39.
INSTANTIATE_TEST_SUITE_P(
    Transforms, BlendOnEveryPath,
    ::testing::Values(PathCase{"WholePixel", Affine::translate(3, 3), 1.0},
                      PathCase{"WholePixelFaded", Affine::translate(3, 3), 0.4},
                      PathCase{"Scaled", Affine::translate(3, 3) * Affine::scale(3, 2), 1.0},
                      PathCase{"ScaledFaded", Affine::translate(3, 3) * Affine::scale(3, 2), 0.4},
                      PathCase{"Rotated", Affine::translate(20, 5) * Affine::rotate(33), 0.7},
                      PathCase{"ShrunkOffEdge", Affine::translate(-1.3, 38.2) * Affine::scale(0.6, 0.6), 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv

namespace qv {
namespace {

TEST(SoftwareRendererClip, AClippedItemDrawsOnlyInsideItsRectOnBothPaths) {
    auto img = std::make_shared<Image>(20, 20, 0xFFFF0000);
    for (double scale : {1.0, 1.5}) {
        DrawList list;
        list.background = 0xFF000000;
        // The clip is given as position and size in target pixels and does not grow with the item:
        // at both scales it ends before 15, so (14, 14) is drawn and (15, 15) is not. The picture
        // itself covers at least 20x20, so the black points below are black because of the clip
        // alone.
        DrawItem item{img, 1, Affine::translate(0, 0) * Affine::scale(scale, scale), 1.0, true, Rect{5, 5, 10, 10}};
        list.items.push_back(item);
        Image out = SoftwareRenderer::render(list, 40, 40);
        EXPECT_EQ(out.at(7, 7), 0xFFFF0000u) << "scale " << scale;
        EXPECT_EQ(out.at(2, 2), 0xFF000000u) << "scale " << scale;
        EXPECT_EQ(out.at(16, 7), 0xFF000000u) << "scale " << scale;
        EXPECT_EQ(out.at(14, 14), 0xFFFF0000u) << "scale " << scale;
        EXPECT_EQ(out.at(15, 15), 0xFF000000u) << "scale " << scale;
    }
}

}  // namespace
// The inked block: what a frame must redraw when a picture with clear margins moves.
TEST(SoftwareRenderer, InkIsTheSmallestBlockOfPixelsNotClear) {
    // The far edges of want are exclusive: pixel (3, 2) alone gives {3, 2, 4, 3}.
    struct Case { const char* what; int w, h; std::vector<std::pair<int, int>> inked; PixelRect want; };
    const Case cases[] = {
        {"clear", 5, 4, {}, {}},
        {"one pixel", 5, 4, {{3, 2}}, {3, 2, 4, 3}},
        {"two corners", 5, 4, {{0, 3}, {4, 0}}, {0, 0, 5, 4}},
        {"a column apart", 6, 5, {{1, 1}, {1, 3}, {4, 2}}, {1, 1, 5, 4}},
    };
    for (const Case& c : cases) {
        Image img(c.w, c.h);
        // The faintest non-zero pixel, with alpha 1, must still count as ink.
        for (auto [x, y] : c.inked) img.at(x, y) = 0x01010101;
        const PixelRect got = SoftwareRenderer::inkOf(img);
        // Emptiness is compared first, and the corners only for a block that has pixels, so an
        // empty result may carry any coordinates.
        EXPECT_EQ(got.empty(), c.want.empty()) << c.what;
        if (!c.want.empty()) {
            EXPECT_TRUE(got.x0 == c.want.x0 && got.y0 == c.want.y0 && got.x1 == c.want.x1 && got.y1 == c.want.y1)
                << c.what << ": " << got.x0 << "," << got.y0 << " " << got.x1 << "," << got.y1;
        }
    }
    EXPECT_TRUE(SoftwareRenderer::inkOf(Image()).empty());
}

}  // namespace qv
