/*
 * Checks blurs, glows, the circular mask and the text outline and shadow on small premultiplied
 * ARGB images, either a plain square or seeded noise. boxBlur and maskCircle change an image in
 * place and keep its size. applyFilter, applyFilters and withTextLook return a new image, grown on
 * each side by a margin, so source pixel (x, y) is found at (m + x, m + y) in the result. Expected
 * values are worked out by hand or by a simple formula per pixel, with a small tolerance where
 * rounding to bytes matters.
 */
#include "engine/filters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace qv {
namespace {

// At full alpha the premultiplied and the plain colour are the same word. Blue also shares no
// channel with the yellow and red glows below, so source and glow can be told apart.
constexpr uint32_t kOpaqueBlue = 0xFF0000FF;

// A w x h transparent image with an opaque `side` x `side` square of `px` at (x, y).
Image squareOn(int w, int h, int x, int y, int side, uint32_t px) {
    // The pixel is stored as given, so it must already be premultiplied, and the square has to lie
    // within the image.
    Image img(w, h, 0);
    for (int j = y; j < y + side; ++j)
        for (int i = x; i < x + side; ++i) img.at(i, j) = px;
    return img;
}

Image randomPremultiplied(int w, int h, unsigned seed) {
    std::mt19937 rng(seed);
    Image img(w, h);
    for (uint32_t& p : img.px) {
        // Alpha is drawn first and each colour is taken modulo a + 1, so it cannot exceed alpha; a
        // = 0 leaves a wholly clear pixel. The order in which the three colour draws are made is
        // up to the compiler, so tests must compare with the source image and not with fixed
        // values.
        uint32_t a = rng() % 256;
        p = packArgb(uint8_t(a), uint8_t(rng() % (a + 1)), uint8_t(rng() % (a + 1)), uint8_t(rng() % (a + 1)));
    }
    return img;
}

double alphaMass(const Image& img) {
    double sum = 0;
    for (uint32_t p : img.px) sum += p >> 24;
    return sum;
}

// ---- Blur --------------------------------------------------------------------------------

TEST(BoxBlur, ZeroRadiusIsTheIdentity) {
    const Image src = randomPremultiplied(17, 9, 3);
    Image img = src;
    boxBlur(img, 0, 0, 3);
    EXPECT_EQ(img.px, src.px);
    // With no radius the margin is zero too, whatever the number of passes; a grown image would
    // have more pixels and fail the comparison.
    Image grownImg = applyFilter(src, BlurFilter{0, 0, 2});
    EXPECT_EQ(grownImg.px, src.px);
}

TEST(BoxBlur, KeepsPixelsPremultiplied) {
    Image img = randomPremultiplied(37, 23, 5);
    // Uneven fractional radii over three passes give rounding many chances to lift a colour above
    // its alpha, which would break the premultiplied form.
    boxBlur(img, 2.7, 1.3, 3);
    for (uint32_t p : img.px) {
        const uint32_t a = p >> 24;
        ASSERT_LE((p >> 16) & 255, a);
        ASSERT_LE((p >> 8) & 255, a);
        ASSERT_LE(p & 255, a);
    }
}

TEST(BoxBlur, SpreadsOnlyAlongTheBlurredAxis) {
    Image img = squareOn(21, 21, 10, 10, 1, 0xFFFFFFFF);
    boxBlur(img, 3, 0, 1);
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x) {
            const bool inRun = y == 10 && std::abs(x - 10) <= 3;
            EXPECT_EQ(img.alphaAt(x, y) > 0, inRun) << x << "," << y;
        }
    EXPECT_EQ(img.alphaAt(7, 10), img.alphaAt(13, 10));
    // A box of seven taps: every one gets a seventh, in every channel alike.
    EXPECT_EQ(img.at(10, 10), 0x24242424u);
}

TEST(BoxBlur, FractionalRadiusLiesBetweenWholeRadii) {
    // Returns the alpha at the centre and two pixels to its right. One pass of radius 1 shares the
    // dot among 3 x 3 pixels (255 / 9, about 28) and does not reach x = 9; radius 2 shares it
    // among 5 x 5 (about 10) and does. Radius 1.5 must fall between them in both.
    auto centreAndReach = [](double r) {
        Image img = squareOn(15, 15, 7, 7, 1, 0xFFFFFFFF);
        boxBlur(img, r, r, 1);
        return std::pair<int, int>{img.alphaAt(7, 7), img.alphaAt(9, 7)};
    };
    auto [c1, reach1] = centreAndReach(1);
    auto [c15, reach15] = centreAndReach(1.5);
    auto [c2, reach2] = centreAndReach(2);
    EXPECT_GT(c1, c15);
    EXPECT_GT(c15, c2);
    EXPECT_EQ(reach1, 0);
    EXPECT_GT(reach15, 0);
    EXPECT_GT(reach2, reach15);
}

TEST(BlurFilter, KeepsAlphaMassAndSpreadsIntoTheMargin) {
    const Image src = squareOn(10, 10, 0, 0, 10, kOpaqueBlue);
    const BlurFilter blur{4, 4, 2};
    const int m = filterMargin(blur);
    // Each of the two passes carries the blur 4 pixels further, so 8 on each side, and the 10 x 10
    // square becomes 26 x 26.
    ASSERT_EQ(m, 8);
    Image out = applyFilter(src, blur);
    ASSERT_EQ(out.w, 10 + 2 * m);
    ASSERT_EQ(out.h, 10 + 2 * m);
    // The 2% allows for rounding to bytes in each pass; a margin too small would lose more of the
    // square's alpha.
    EXPECT_NEAR(alphaMass(out), alphaMass(src), alphaMass(src) * 0.02);
    // The blur reaches right out to the margin's outer ring, where only a trace is left
    // (the mass above shows that nothing was cut off beyond it).
    EXPECT_GT(out.alphaAt(0, m + 5), 0);
    EXPECT_GT(out.alphaAt(m + 5, out.h - 1), 0);
    // One index serves both the top row and the left column because the result is square.
    for (int i = 0; i < out.w; ++i) {
        EXPECT_LE(out.alphaAt(i, 0), 4) << i;
        EXPECT_LE(out.alphaAt(0, i), 4) << i;
    }
    EXPECT_LT(out.alphaAt(m, m), 255);  // the square's corner is softened
}

struct MarginCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    Filter filter;
    int margin;
};

class Margin : public ::testing::TestWithParam<MarginCase> {};

TEST_P(Margin, MatchesHowFarTheResultGrows) {
    const MarginCase& c = GetParam();
    EXPECT_EQ(filterMargin(c.filter), c.margin);
    // Width and height differ so that swapped axes would show.
    Image out = applyFilter(Image(5, 3, kOpaqueBlue), c.filter);
    EXPECT_EQ(out.w, 5 + 2 * c.margin);
    EXPECT_EQ(out.h, 3 + 2 * c.margin);
}

// The margin is the wider radius rounded up to whole pixels, times the passes, and is used on both
// axes. Radius 1.5 over three passes gives 2 * 3 = 6, not 4.5 rounded up to 5; the glow with radii
// 2 and 5 gives 5 * 3 = 15.
INSTANTIATE_TEST_SUITE_P(
    Filters, Margin,
    ::testing::Values(MarginCase{"BlurWhole", BlurFilter{4, 4, 2}, 8},
                      MarginCase{"BlurFractionalWidestAxis", BlurFilter{1.5, 0.2, 3}, 6},
                      MarginCase{"BlurNone", BlurFilter{0, 0, 3}, 0},
                      MarginCase{"GlowHigh", GlowFilter{0xFFFF00, 1, 2, 5, 3, 3}, 15},
                      MarginCase{"GlowQualityZeroIsOnePass", GlowFilter{0xFFFF00, 1, 3, 3, 2, 0}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Glow --------------------------------------------------------------------------------

class GlowOfSquare : public ::testing::Test {
protected:
    static constexpr int kSide = 12;
    const Image src = squareOn(kSide, kSide, 0, 0, kSide, kOpaqueBlue);
    Image glow(GlowFilter f) {
        m = filterMargin(f);
        return applyFilter(src, f);
    }
    // Margin of the latest glow() call, zero before the first. Images from several calls can share
    // it only if their radii and passes agree.
    int m = 0;
};

TEST_F(GlowOfSquare, YellowHaloOutsideSourceInside) {
    Image out = glow(GlowFilter{0xFFFF00, 1.0, 4, 4, 2, 2});
    // The source is opaque, so the glow beneath must not tint it by even one step.
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) ASSERT_EQ(out.at(m + x, m + y), kOpaqueBlue) << x << "," << y;
    // Just outside the square's side: premultiplied yellow (red = green = alpha, no blue).
    const uint32_t halo = out.at(m - 2, m + kSide / 2);
    const uint32_t a = halo >> 24;
    EXPECT_GT(a, 100u);
    EXPECT_EQ((halo >> 16) & 255, a);
    EXPECT_EQ((halo >> 8) & 255, a);
    EXPECT_EQ(halo & 255, 0u);
    EXPECT_EQ(out.at(0, 0), 0u);  // the margin's corner stays clear
    // Fading with distance.
    EXPECT_GT(out.alphaAt(m - 1, m + 6), out.alphaAt(m - 4, m + 6));
    EXPECT_GT(out.alphaAt(m - 4, m + 6), out.alphaAt(m - 7, m + 6));
}

TEST_F(GlowOfSquare, StrengthSaturatesAndAlphaScales) {
    const Image weak = glow(GlowFilter{0xFFFF00, 1.0, 4, 4, 1, 2});
    const Image strong = glow(GlowFilter{0xFFFF00, 1.0, 4, 4, 50, 2});
    const Image faint = glow(GlowFilter{0xFFFF00, 0.5, 4, 4, 50, 2});
    // The three glows differ only in strength and alpha, so the last margin fits them all.
    const int x = m - 3, y = m + kSide / 2;
    EXPECT_LT(weak.alphaAt(x, y), strong.alphaAt(x, y));
    EXPECT_EQ(strong.alphaAt(x, y), 255);
    // Alpha is applied after the strength has been capped: 255 * 0.5 is about 128. Applied before
    // the cap, a strength of 50 would still give 255.
    EXPECT_NEAR(faint.alphaAt(x, y), 128, 1);
    EXPECT_EQ(faint.at(m, m), kOpaqueBlue);
}

TEST(GlowFilter, ShowsThroughTranslucentSource) {
    // A half-covered source: the glow beneath shows through by what the source leaves.
    const Image src(4, 4, 0x80000080);
    Image out = applyFilter(src, GlowFilter{0xFF0000, 1.0, 2, 2, 10, 1});
    const int m = filterMargin(GlowFilter{0xFF0000, 1.0, 2, 2, 10, 1});
    const uint32_t p = out.at(m + 1, m + 1);
    // The source has alpha and blue 128 and the glow under it is saturated red. The source leaves
    // 255 - 128 = 127 of that red, so alpha adds up to 128 + 127 = 255 and blue stays at 0x80.
    EXPECT_EQ(p >> 24, 255u);
    EXPECT_EQ(p & 255, 0x80u);
    EXPECT_EQ((p >> 16) & 255, 127u);
}

TEST(ApplyFilters, AppliesInOrderAndAddsOffsets) {
    const Image src = squareOn(6, 6, 0, 0, 6, kOpaqueBlue);
    const std::vector<Filter> list{BlurFilter{1, 1, 1}, GlowFilter{0xFFFF00, 1, 2, 2, 2, 2}};
    // A value no margin can have, so an offset left unset would be noticed.
    int offset = -1;
    Image out = applyFilters(src, list, &offset);
    EXPECT_EQ(offset, 1 + 4);
    Image expected = applyFilter(applyFilter(src, list[0]), list[1]);
    EXPECT_EQ(out.w, expected.w);
    // Either order of the two filters would grow the image by the same amount; only the pixels
    // show which ran first.
    EXPECT_EQ(out.px, expected.px);

    Image same = applyFilters(src, {}, &offset);
    // The variable still held 5 from the call above, so an empty list has to write its zero.
    EXPECT_EQ(offset, 0);
    EXPECT_EQ(same.px, src.px);
    EXPECT_EQ(applyFilters(src, list, nullptr).px, expected.px);  // the offset is optional
}

// ---- Iris mask ---------------------------------------------------------------------------

TEST(MaskCircle, KeepsCentreClearsCornersSoftensEdge) {
    Image img(21, 21, 0xFFFFFFFF);
    maskCircle(img, 10.5, 10.5, 8);
    EXPECT_EQ(img.at(10, 10), 0xFFFFFFFFu);
    EXPECT_EQ(img.at(14, 14), 0xFFFFFFFFu);
    EXPECT_EQ(img.at(0, 0), 0u);
    EXPECT_EQ(img.at(20, 20), 0u);
    EXPECT_EQ(img.at(10, 20), 0u);
    // A pixel centre exactly on the circle is half covered, in every channel.
    Image edge(12, 3, 0xFFFFFFFF);
    // The centre of pixel (5, 1) is at (5.5, 1.5), exactly 5 from the circle's centre. Its left
    // neighbour is at distance 4 and kept whole, its right one at 6 and cleared.
    maskCircle(edge, 0.5, 1.5, 5);
    EXPECT_NEAR(edge.alphaAt(5, 1), 128, 1);
    EXPECT_EQ(edge.at(5, 1) & 0xFF, edge.alphaAt(5, 1));
    EXPECT_EQ(edge.at(4, 1), 0xFFFFFFFFu);
    EXPECT_EQ(edge.at(6, 1), 0u);
}

struct CircleCase {
    const char* name;
    double cx, cy, r;
};

class MaskCircleCoverage : public ::testing::TestWithParam<CircleCase> {};

// Every pixel is scaled by the coverage of its centre: 1 inside r - 0.5, 0 beyond r + 0.5.
TEST_P(MaskCircleCoverage, EveryPixelFollowsItsDistance) {
    const CircleCase& c = GetParam();
    const Image src = randomPremultiplied(40, 30, 9);
    Image img = src;
    maskCircle(img, c.cx, c.cy, c.r);
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            const double d = std::hypot(x + 0.5 - c.cx, y + 0.5 - c.cy);
            // Without the test on r, a radius of zero would still give up to half coverage to a
            // pixel centred on the circle's centre; a closed circle must clear everything.
            const double cov = c.r > 0 ? std::clamp(c.r + 0.5 - d, 0.0, 1.0) : 0.0;
            for (int sh = 0; sh < 32; sh += 8) {
                const double want = ((src.at(x, y) >> sh) & 255) * cov;
                ASSERT_NEAR((img.at(x, y) >> sh) & 255, want, 1.0) << x << "," << y << " shift " << sh;
            }
        }
}

// In "Tiny" the pixel (12, 12) is kept whole, its four direct neighbours at distance 1 get 0.7 +
// 0.5 - 1 = 0.2, and the diagonal ones nothing. "LargerThanImage" must leave the picture as it
// was.
INSTANTIATE_TEST_SUITE_P(Circles, MaskCircleCoverage,
                         ::testing::Values(CircleCase{"Centred", 20, 15, 11.3},
                                           CircleCase{"OffCentreFractional", 7.25, 22.8, 9.6},
                                           CircleCase{"CentreOutsideImage", -5, 10, 14},
                                           CircleCase{"LargerThanImage", 20, 15, 60},
                                           CircleCase{"Tiny", 12.5, 12.5, 0.7},
                                           CircleCase{"Closed", 20, 15, 0}),
                         [](const auto& info) { return std::string(info.param.name); });


// ---- Text look ---------------------------------------------------------------------------

// One opaque pixel of letter: the outline is the disc of its radius around it, in the
// outline's colour, the letter stays on top, and the shadow lies at its offset under all.
TEST(TextLook, OutlineIsADiscAroundTheLettersAndTheShadowLiesUnder) {
    const Image letter = squareOn(1, 1, 0, 0, 1, 0xFFFFFFFF);
    TextLook look;
    look.outline = 3;
    look.outlineRgb = 0x0000FF;
    look.shadowAlpha = 0.5;
    look.shadowRgb = 0x000000;
    look.shadowX = 0;
    look.shadowY = 5;
    const int m = textLookMargin(look);
    // The larger of the outline's 3 and the shadow's 5, not their sum.
    ASSERT_EQ(m, 5);
    const Image out = withTextLook(letter, look);
    ASSERT_EQ(out.w, 1 + 2 * m);
    ASSERT_EQ(out.h, 1 + 2 * m);
    EXPECT_EQ(out.at(m, m), 0xFFFFFFFFu) << "the letter on top, where it was";
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            if (x == m && y == m) continue;
            const int dx = x - m, dy = y - m;
            // The disc has a hard edge: (2, 2) gives 8 and is in, (3, 1) gives 10 and is out.
            const bool inDisc = dx * dx + dy * dy <= 9;
            const bool shadow = dx == 0 && dy == 5;
            // The shadow is cast by the letter alone, a single pixel and not a second disc. Its
            // alpha 0.5 becomes 128 of 255.
            const uint32_t want = inDisc ? kOpaqueBlue : shadow ? premultiply(0x000000, 128) : 0u;
            EXPECT_EQ(out.at(x, y), want) << dx << "," << dy;
        }
}

TEST(TextLook, PlainLettersComeBackAsTheyWere) {
    const Image letters = randomPremultiplied(9, 4, 3);
    EXPECT_TRUE(withTextLook(letters, TextLook{}).px == letters.px);
}

}  // namespace
}  // namespace qv
