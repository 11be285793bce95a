// SdlGraphics without any window: SDL's video subsystem is never initialised here.
#include "platform/common/sdl_graphics.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace qv::platform {
namespace {

namespace fs = std::filesystem;

// Gives each test a scratch directory and a graphics object of its own. The process id in the
// directory's name keeps test programs that run at the same time apart, and the directory is
// removed with everything in it after each test.
class SdlGraphicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("qv_sdl_graphics_" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string write(const std::string& name, const std::string& text) {
        std::string path = (dir_ / name).string();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and can be read as soon as the path is returned.
        std::ofstream(path) << text;
        return path;
    }
    // Only builds the name and creates nothing, which is why the error tests can use it for files
    // that must not exist.
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
    SdlGraphics gfx_;
};

// A 40x20 picture whose left half is a red rectangle.
const char* kHalfRed =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">)"
    R"(<rect x="0" y="0" width="20" height="20" fill="#ff0000"/></svg>)";

TEST_F(SdlGraphicsTest, SvgIsRasterisedAtExactlyTheRequestedSize) {
    std::string svg = write("half.svg", kHalfRed);
    // Its own size, and sizes of another aspect ratio, which SDL_image alone would not give.
    struct Case { int w, h; } cases[] = {{40, 20}, {80, 20}, {40, 40}, {120, 60}};
    for (auto c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        std::string error;
        ImagePtr img = gfx_.rasterizeSvg(svg, c.w, c.h, &error);
        // Has to stop the test, since the image is read through the pointer from here on.
        ASSERT_TRUE(img) << error;
        ASSERT_EQ(img->w, c.w);
        ASSERT_EQ(img->h, c.h);
        // Pixels are 0xAARRGGBB. The sample points scale with the size: at 120x60 the red half
        // covers x from 0 to 59, so x = 15 must be red and x = 105 clear.
        EXPECT_EQ(img->at(c.w / 8, c.h / 2), 0xFFFF0000u);      // inside the red half
        // Stays 2 px short of the middle, where scaling may blend red into the transparent half.
        // At width 40 this is x = 18.
        EXPECT_EQ(img->at(c.w / 2 - 2, 1), 0xFFFF0000u);
        EXPECT_EQ(img->at(c.w * 7 / 8, c.h / 2), 0x00000000u);  // transparent half
        EXPECT_EQ(img->at(c.w - 1, c.h - 1), 0x00000000u);
    }
}

// Pixels of two pictures of one size that differ by more than `by` in some channel.
int pixelsApart(const Image& a, const Image& b, int by) {
    int n = 0;
    for (size_t i = 0; i < a.px.size(); ++i) {
        bool apart = false;
        for (int shift = 0; shift < 32; shift += 8)
            apart = apart || std::abs(int((a.px[i] >> shift) & 255) - int((b.px[i] >> shift) & 255)) > by;
        n += apart;
    }
    return n;
}

// The picture made band by band, stacked.
Image inBands(SdlGraphics& gfx, const std::string& svg, int w, int h, int band) {
    Image stacked(w, h);
    for (int y0 = 0; y0 < h; y0 += band) {
        const int y1 = std::min(h, y0 + band);
        std::string error;
        ImagePtr rows = gfx.rasterizeSvgRows(svg, w, h, y0, y1, &error);
        EXPECT_TRUE(rows) << y0 << " " << error;
        if (!rows) return stacked;
        EXPECT_EQ(rows->w, w);
        EXPECT_EQ(rows->h, y1 - y0);
        if (rows->w != w || rows->h != y1 - y0) return stacked;
        std::copy(rows->px.begin(), rows->px.end(), stacked.px.begin() + ptrdiff_t(y0) * w);
    }
    return stacked;
}

// Bands of a picture, stacked, are the picture: exactly where its edges are level or upright
// (at fractional places too), and the game's own room (curves, gradients, slanted strokes)
// at the stage's size and larger, in bands of uneven heights. There a slanted edge may land
// a fraction of a pixel apart, as the whole's rasteriser steps each edge down from the top
// and a band's starts it afresh; a band out of place would part whole rows.
TEST_F(SdlGraphicsTest, BandsOfAPictureStackedAreThePicture) {
    const std::string stripes = write("stripes.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30" viewBox="0 0 80 60">)"
        R"(<rect x="3.3" y="7.7" width="50" height="20.2" fill="#3080ff"/>)"
        R"(<rect x="10" y="31.1" width="61.5" height="0.8" fill="#ff8000" opacity="0.5"/>)"
        R"(<rect x="0" y="44" width="80" height="16" fill="#20a040"/></svg>)");
    for (int scale : {1, 3}) {
        ImagePtr whole = gfx_.rasterizeSvg(stripes, 40 * scale, 30 * scale, nullptr);
        ASSERT_TRUE(whole);
        EXPECT_EQ(pixelsApart(inBands(gfx_, stripes, 40 * scale, 30 * scale, 7), *whole, 1), 0) << scale;
    }
    const std::string room = std::string(QV_CONTENT_DIR) + "/pictures/rooms/room1.svg";
    struct Case { int w, h, band; } cases[] = {{800, 480, 120}, {1000, 600, 77}, {1600, 960, 333}};
    for (auto c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        std::string error;
        ImagePtr whole = gfx_.rasterizeSvg(room, c.w, c.h, &error);
        ASSERT_TRUE(whole) << error;
        EXPECT_LT(pixelsApart(inBands(gfx_, room, c.w, c.h, c.band), *whole, 2), c.w * c.h / 100);
    }
}

// Where a band could differ from the whole, none is made (the picture is then made whole).
TEST_F(SdlGraphicsTest, PicturesThatCannotBeBandedGiveNoBand) {
    const std::string rect = R"(<rect x="0" y="0" width="20" height="20" fill="#ff0000"/></svg>)";
    struct Case { const char* what; std::string svg; int w, h; } cases[] = {
        {"another aspect", kHalfRed, 80, 20},
        {"no viewBox", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">)" + rect, 40, 20},
        {"a length in %", std::string(kHalfRed).substr(0, std::string(kHalfRed).find('>') + 1) +
                              R"(<rect x="0" y="0" width="50%" height="100%" fill="#ff0000"/></svg>)", 40, 20},
        {"a gradient in user space", std::string(kHalfRed).substr(0, std::string(kHalfRed).find('>') + 1) +
                                         R"(<linearGradient id="g" gradientUnits="userSpaceOnUse"/>)" + rect, 40, 20},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(gfx_.rasterizeSvgRows(write("p.svg", c.svg), c.w, c.h, 0, c.h / 2, &error)) << c.what;
        EXPECT_TRUE(gfx_.rasterizeSvg(path("p.svg"), c.w, c.h, &error)) << c.what << ": " << error;
    }
    EXPECT_TRUE(gfx_.rasterizeSvgRows(write("half.svg", kHalfRed), 40, 20, 5, 15, nullptr)) << "the fixture itself bands";
}

// A large picture made in bands on several threads is the picture made in one piece: shapes
// that cross the bands' edges, a gradient over the whole height, a root written otherwise
// (made in one piece then), and a size whose bands are not all of one height.
TEST_F(SdlGraphicsTest, APictureMadeInBandsIsThePictureMadeWhole) {
    const std::string shapes =
        R"svg(<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#102040"/>)svg"
        R"svg(<stop offset="1" stop-color="#f0c080"/></linearGradient></defs>)svg"
        R"svg(<rect width="800" height="480" fill="url(#g)"/><circle cx="400" cy="240" r="170" fill="#ffffff" opacity="0.5"/>)svg"
        R"svg(<rect x="100" y="110" width="600" height="20" fill="#ff0000"/><rect x="50" y="0" width="40" height="480" fill="#00ff00"/></svg>)svg";
    const std::string plain = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="800" height="480" viewBox="0 0 800 480">)svg";
    const std::string other = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 800 480" width="800" height="480" >)svg";
    struct Case { const char* name; std::string root; int w, h; } cases[] = {
        {"plain", plain, 800, 480}, {"plain, scaled", plain, 1000, 600}, {"height after viewBox", other, 800, 480}};
    SdlGraphics banded;
    banded.setBandThreads(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string svg = write("big.svg", c.root + shapes);
        std::string error;
        ImagePtr whole = gfx_.rasterizeSvg(svg, c.w, c.h, &error);
        ASSERT_TRUE(whole) << error;
        ImagePtr inBands = banded.rasterizeSvg(svg, c.w, c.h, &error);
        ASSERT_TRUE(inBands) << error;
        ASSERT_EQ(inBands->w, c.w);
        ASSERT_EQ(inBands->h, c.h);
        // Each row's coverage is worked out from its own edges: at most the rounding of an
        // edge tells them apart, a level or so, nowhere a seam.
        int most = 0;
        for (size_t i = 0; i < whole->px.size(); ++i)
            for (int shift = 0; shift < 32; shift += 8)
                most = std::max(most, std::abs(int((whole->px[i] >> shift) & 255) - int((inBands->px[i] >> shift) & 255)));
        EXPECT_LE(most, 2);
    }
}

TEST_F(SdlGraphicsTest, SemiTransparentFillIsPremultiplied) {
    std::string svg = write("half.svg",
                            R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4">)"
                            R"(<rect width="4" height="4" fill="#ffffff" fill-opacity="0.5"/></svg>)");
    std::string error;
    ImagePtr img = gfx_.rasterizeSvg(svg, 4, 4, &error);
    ASSERT_TRUE(img) << error;
    uint32_t p = img->at(1, 1);
    uint32_t a = p >> 24;
    // Half of 255 is 127.5, so either 127 or 128 is right; the tolerance leaves room for the
    // rasteriser's rounding.
    EXPECT_NEAR(a, 128, 2);
    // With straight alpha the red byte would be 255 here, so equality with alpha tells the two
    // forms apart.
    EXPECT_EQ((p >> 16) & 255, a);  // white premultiplied: every channel equals alpha
    EXPECT_EQ(p & 255, a);
}

TEST_F(SdlGraphicsTest, TextRendersOpaqueGlyphsAndScales) {
    std::string font = std::string(QV_FONT_DIR) + "/Quicksand-Medium.ttf";
    TextStyle style;
    style.size = 20;
    style.color = 0xFFFFFF;
    std::string error;
    ImagePtr one = gfx_.renderText(font, style, "Hello", 1.0, &error);
    ASSERT_TRUE(one) << error;
    ASSERT_FALSE(one->empty());
    int opaque = 0;
    // Counts only solid white. The soft edge pixels of the letters are partly transparent and
    // don't match, so a blurred or faint rendering would fail.
    for (uint32_t p : one->px) opaque += p == 0xFFFFFFFFu;
    EXPECT_GT(opaque, 20);

    ImagePtr two = gfx_.renderText(font, style, "Hello", 2.0, &error);
    ASSERT_TRUE(two) << error;
    // The font is laid out anew at twice the size, so rounding keeps the result from being exactly
    // double. The width gets the wider tolerance because it adds up over five letters.
    EXPECT_NEAR(two->h, 2 * one->h, 3);
    EXPECT_NEAR(two->w, 2 * one->w, 6);
}

TEST_F(SdlGraphicsTest, WrappedTextFillsTheBoxAndAligns) {
    std::string font = std::string(QV_FONT_DIR) + "/Quicksand-Medium.ttf";
    TextStyle style;
    style.size = 16;
    style.width = 120;
    std::string error;
    // One short line gives the height that the wrapped block is measured against.
    ImagePtr line = gfx_.renderText(font, style, "Hi", 1.0, &error);
    ASSERT_TRUE(line) << error;
    ImagePtr block = gfx_.renderText(font, style, "one two three four five six seven eight", 1.0, &error);
    ASSERT_TRUE(block) << error;
    // The image is as wide as the box, not as its longest line; the alignment checks below rely on
    // that.
    EXPECT_EQ(block->w, 120);
    EXPECT_GE(block->h, 3 * line->h);

    // A short line sits at the left, the middle or the right of the whole box: compare the
    // empty margins on either side of its ink.
    struct Case { const char* align; int sign; } cases[] = {{"left", -1}, {"center", 0}, {"right", 1}};
    for (auto c : cases) {
        SCOPED_TRACE(c.align);
        style.align = c.align;
        ImagePtr img = gfx_.renderText(font, style, "Hi", 1.0, &error);
        ASSERT_TRUE(img) << error;
        ASSERT_EQ(img->w, 120);
        // Both start outside the row, so the first inked pixel replaces them both.
        int first = img->w, last = -1;
        for (int y = 0; y < img->h; ++y)
            for (int x = 0; x < img->w; ++x)
                if (img->alphaAt(x, y) > 0) first = std::min(first, x), last = std::max(last, x);
        // last is an index, hence the extra 1. Ink in columns 0 to 15 of 120, for example, leaves
        // margins of 0 and 104.
        int leftMargin = first, rightMargin = img->w - 1 - last;
        if (c.sign == 0)
            EXPECT_NEAR(leftMargin, rightMargin, 4);
        else
            EXPECT_GT((leftMargin - rightMargin) * c.sign, 60);
    }
}

TEST_F(SdlGraphicsTest, SavedPngLoadsBackWithTheSamePixels) {
    Image img(3, 2);
    img.at(0, 0) = 0xFFFF0000;   // opaque red
    img.at(1, 0) = 0x80400000;   // half-transparent red, premultiplied
    img.at(2, 0) = 0x00000000;   // transparent
    img.at(0, 1) = 0xFF00FF00;
    // Each colour byte must stay at or below alpha for a premultiplied pixel. PNG stores straight
    // alpha, so the trip needs rounding both ways: blue 48 at alpha 64 becomes 191, and 191 * 64 /
    // 255 = 47.9 must come back as 48, not 47.
    img.at(1, 1) = 0x40102030;
    img.at(2, 1) = 0xFF0000FF;
    std::string file = path("out.png"), error;
    ASSERT_TRUE(gfx_.savePng(img, file, &error)) << error;
    ImagePtr back = gfx_.loadPicture(file, &error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->w, 3);
    ASSERT_EQ(back->h, 2);
    // Compares the pixels exactly, with no tolerance, so repeated saving and loading can't drift
    // for these values.
    EXPECT_EQ(back->px, img.px);
}

TEST_F(SdlGraphicsTest, ErrorsNameTheFile) {
    std::string missing = path("no_such_picture.svg");
    std::string notSvg = write("broken.svg", "this is not a picture");
    std::string error;
    EXPECT_FALSE(gfx_.rasterizeSvg(missing, 10, 10, &error));
    EXPECT_NE(error.find("no_such_picture.svg"), std::string::npos) << error;
    error.clear();
    EXPECT_FALSE(gfx_.rasterizeSvg(notSvg, 10, 10, &error));
    EXPECT_NE(error.find("broken.svg"), std::string::npos) << error;
    error.clear();
    EXPECT_FALSE(gfx_.loadPicture(path("no_such_picture.png"), &error));
    EXPECT_NE(error.find("no_such_picture.png"), std::string::npos) << error;
    error.clear();
    EXPECT_FALSE(gfx_.renderText(path("NoSuchFont.ttf"), TextStyle{}, "x", 1.0, &error));
    EXPECT_NE(error.find("NoSuchFont.ttf"), std::string::npos) << error;
    error.clear();
    EXPECT_FALSE(gfx_.savePng(Image(2, 2), path("no_dir/out.png"), &error));
    EXPECT_NE(error.find("out.png"), std::string::npos) << error;
    error.clear();
    // A picture over the content's size limit is refused before it is parsed.
    std::string huge = std::string(kHalfRed).insert(std::string(kHalfRed).find("<rect"), std::string(kMaxPictureBytes, ' '));
    EXPECT_FALSE(gfx_.rasterizeSvg(write("huge.svg", huge), 10, 10, &error));
    EXPECT_NE(error.find("huge.svg"), std::string::npos) << error;
    EXPECT_NE(error.find("over the limit"), std::string::npos) << error;
    // A size past the bound is refused before anything is allocated for it.
    const std::string small = write("small.svg", kHalfRed);
    for (auto [w, h] : {std::pair{100000, 100000}, std::pair{kMaxPictureSide + 1, 1}, std::pair{1, kMaxPictureSide + 1}}) {
        error.clear();
        EXPECT_FALSE(gfx_.rasterizeSvg(small, w, h, &error));
        EXPECT_NE(error.find("small.svg"), std::string::npos) << error;
        EXPECT_NE(error.find("8192 pixels a side"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace qv::platform
