#include "engine/frame_composer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/software_renderer.h"
#include "engine/stage.h"

namespace qv {
namespace {

// A half-clear picture, so that what lies under it shows through and a stale base is seen.
ImagePtr picture(int w, int h, uint32_t rgb) {
    auto img = std::make_shared<Image>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img->at(x, y) = premultiply(rgb, static_cast<uint8_t>((x + y) % 2 ? 255 : 128));
    return img;
}

// The same inside a clear border, as a soft flake's picture: only the ink is redrawn, and
// what is sampled near its edge still blends with the border.
ImagePtr bordered(int w, int h, uint32_t rgb, int border) {
    auto img = std::make_shared<Image>(w + 2 * border, h + 2 * border);
    const ImagePtr inner = picture(w, h, rgb);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img->at(x + border, y + border) = inner->at(x, y);
    return img;
}

// The list drawn afresh at w x h, as the composer must show it.
Image fresh(const DrawList& list, int w, int h) {
    DrawList scaled = list;
    const Affine view = Affine::scale(double(w) / Stage::kWidth, double(h) / Stage::kHeight);
    for (DrawItem& it : scaled.items) {
        it.transform = view * it.transform;
        it.clip = view.mapRect(it.clip);
    }
    return SoftwareRenderer::render(scaled, w, h);
}

// Frame after frame, the composed picture is the one drawn from scratch, whichever item
// changed, went or came: a base kept from an earlier frame never shows through.
TEST(FrameComposer, EveryFrameEqualsAFreshDraw) {
    const ImagePtr back = std::make_shared<Image>(800, 480, 0xFF203040);
    const ImagePtr a = picture(60, 40, 0xC04020), b = bordered(30, 30, 0x20C040, 5), c = bordered(16, 16, 0xFFFFFF, 3);
    auto at = [](double x, double y) { return Affine::translate(x, y); };
    struct Step { const char* what; std::vector<DrawItem> items; uint32_t background = 0xFF000000; };
    const std::vector<Step> steps = {
        {"first", {{back, 1, {}}, {a, 2, at(100, 100)}, {b, 3, at(110, 105)}, {c, 4, at(300, 200)}}},
        {"the top item moved", {{back, 1, {}}, {a, 2, at(100, 100)}, {b, 3, at(110, 105)}, {c, 4, at(310, 204)}}},
        {"a middle item moved", {{back, 1, {}}, {a, 2, at(90, 100)}, {b, 3, at(110, 105)}, {c, 4, at(310, 204)}}},
        {"nothing changed", {{back, 1, {}}, {a, 2, at(90, 100)}, {b, 3, at(110, 105)}, {c, 4, at(310, 204)}}},
        {"the top item went", {{back, 1, {}}, {a, 2, at(90, 100)}, {b, 3, at(110, 105)}}},
        {"an item came on top", {{back, 1, {}}, {a, 2, at(90, 100)}, {b, 3, at(110, 105)}, {a, 2, at(400, 50)}}},
        {"faded", {{back, 1, {}}, {a, 2, at(90, 100), 0.5}, {b, 3, at(110, 105)}, {a, 2, at(400, 50)}}},
        {"new picture, same place", {{back, 1, {}}, {b, 3, at(90, 100), 0.5}, {b, 3, at(110, 105)}, {a, 2, at(400, 50)}}},
        {"clipped", {{back, 1, {}}, {b, 3, at(90, 100), 0.5}, {b, 3, at(110, 105), 1.0, true, {115, 100, 10, 40}}}},
        {"turned and scaled", {{back, 1, {}}, {a, 2, at(200, 200) * Affine::rotate(17) * Affine::scale(1.5, 0.7)}}},
        {"a bordered one turned", {{back, 1, {}}, {c, 4, at(200.3, 200) * Affine::rotate(33) * Affine::scale(2.5, 1.7)}}},
        {"and turned again", {{back, 1, {}}, {c, 4, at(203.7, 201) * Affine::rotate(40) * Affine::scale(2.5, 1.7)}}},
        {"no items, another background", {}, 0xFF804020},
        {"the first again", {{back, 1, {}}, {a, 2, at(100, 100)}, {b, 3, at(110, 105)}, {c, 4, at(300, 200)}}},
    };
    for (auto [w, h] : {std::pair{800, 480}, std::pair{1000, 600}, std::pair{640, 400}}) {
        FrameComposer composer;
        for (const Step& s : steps) {
            DrawList list;
            list.background = s.background;
            list.items = s.items;
            const Image& got = composer.compose(list, w, h);
            Image want = fresh(list, w, h);
            ASSERT_EQ(got.w, w);
            ASSERT_EQ(got.h, h);
            EXPECT_TRUE(got.px == want.px) << s.what << " at " << w << "x" << h;
        }
    }
}

// The items under the first changed one are not drawn again: over a still backdrop only the
// moving sprites are.
TEST(FrameComposer, RedrawsFromTheFirstChangedItem) {
    const ImagePtr back = std::make_shared<Image>(800, 480, 0xFF203040);
    const ImagePtr flake = picture(4, 4, 0xFFFFFF);
    FrameComposer composer;
    for (int frame = 0; frame < 4; ++frame) {
        DrawList list;
        list.items.push_back({back, 1, {}});
        list.items.push_back({back, 1, Affine::translate(0, 400), 0.3});
        for (int i = 0; i < 100; ++i) list.items.push_back({flake, 2, Affine::translate(i * 7, frame * 3 + i)});
        composer.compose(list, 800, 480);
        // The first frame draws all; the second keeps the backdrop from then on.
        EXPECT_EQ(composer.redrawnFrom(), frame < 2 ? 0u : 2u) << "frame " << frame;
    }
}

// A picture made at the window's scale and placed between pixels is copied onto the nearest
// whole pixel, not resampled: its pixels come through unchanged.
TEST(FrameComposer, APictureAtItsOwnSizeLandsOnWholePixels) {
    const ImagePtr p = picture(6, 4, 0x3060C0);
    DrawList list;
    list.items = {{p, 1, Affine::translate(10.4, 20.6)}};
    FrameComposer composer;
    const Image& got = composer.compose(list, 800, 480);
    DrawList onPixels = list;
    onPixels.items[0].transform = Affine::translate(10, 21);
    EXPECT_TRUE(got.px == SoftwareRenderer::render(onPixels, 800, 480).px);
}


// Many small sprites moving under still items on top, as the snow under the title: the frame
// is drawn again only where they were and are, and a screen that takes only the changed
// blocks each frame always shows the frame drawn from scratch.
TEST(FrameComposer, AScreenTakingOnlyTheChangedBlocksShowsEveryFrame) {
    const ImagePtr back = std::make_shared<Image>(800, 480, 0xFF203040);
    const ImagePtr flake = bordered(5, 5, 0xFFFFFF, 2), title = picture(300, 80, 0xFFD36B);
    std::mt19937 rng(7);
    std::vector<Point> flakes(150);
    for (Point& p : flakes) p = {double(rng() % 800), double(rng() % 480)};
    FrameComposer composer;
    Image screen(800, 480, 0);
    for (int frame = 0; frame < 30; ++frame) {
        DrawList list;
        list.items.push_back({back, 1, {}});
        for (size_t i = 0; i < flakes.size(); ++i) {
            // Some whole pixels, some between; every third one still.
            if (i % 3) flakes[i] = {std::fmod(flakes[i].x + 1.3, 800), std::fmod(flakes[i].y + 2.6 + double(i % 5), 480)};
            list.items.push_back({flake, 2, Affine::translate(flakes[i].x, flakes[i].y), i % 4 ? 1.0 : 0.6});
        }
        if (frame == 12) list.items.erase(list.items.begin() + 40);  // one went
        if (frame == 20) list.items.insert(list.items.begin() + 5, {title, 3, Affine::translate(10.5, 20.25)});  // one came
        list.items.push_back({title, 3, Affine::translate(250, 60), 0.9});
        list.items.push_back({flake, 2, Affine::translate(300, 200) * Affine::rotate(frame * 7.0) * Affine::scale(3, 3)});
        const Image& got = composer.compose(list, 800, 480);
        for (const PixelRect& r : composer.changed())
            for (int y = r.y0; y < r.y1; ++y)
                for (int x = r.x0; x < r.x1; ++x) screen.at(x, y) = got.at(x, y);
        // The whole-pixel placement the window uses, drawn afresh.
        Image want(800, 480);
        std::fill(want.px.begin(), want.px.end(), list.background);
        for (const DrawItem& it : list.items) SoftwareRenderer::drawItem(it, want, {}, true);
        ASSERT_TRUE(got.px == want.px) << "frame " << frame;
        ASSERT_TRUE(screen.px == want.px) << "frame " << frame;
        if (frame > 2 && (frame < 12 || frame > 13) && (frame < 20 || frame > 21)) {
            long long area = 0;
            for (const PixelRect& r : composer.changed()) area += r.area();
            EXPECT_LT(area, 800 * 480 / 4) << "frame " << frame << " drew more than the moving sprites";
        }
    }
}

// Composed straight into pixels kept elsewhere (a window's surface, its rows wider than the
// frame), every frame is the one composed into the composer's own picture; pixels that lost
// what was drawn into them (`fresh`) are drawn whole again, and nothing is drawn past a row's end.
TEST(FrameComposer, PixelsKeptElsewhereShowEveryFrame) {
    const ImagePtr back = std::make_shared<Image>(800, 480, 0xFF203040);
    const ImagePtr flake = bordered(5, 5, 0xFFFFFF, 2), title = picture(300, 80, 0xFFD36B);
    constexpr size_t kStride = 800 + 24;
    constexpr uint32_t kPad = 0x12345678;
    std::vector<uint32_t> surface(kStride * 480, kPad);
    const PixelView view(surface.data(), 800, 480, kStride);
    FrameComposer own, kept;
    for (int frame = 0; frame < 12; ++frame) {
        DrawList list;
        list.items.push_back({back, 1, {}});
        for (int i = 0; i < 60; ++i)
            list.items.push_back({flake, 2, Affine::translate((i * 53 + frame * (1 + i % 4)) % 800, (i * 31 + frame * 2) % 480)});
        list.items.push_back({title, 3, Affine::translate(250, 60), 0.9});
        const bool lost = frame == 7;
        if (lost) std::fill(surface.begin(), surface.end(), kPad);
        kept.composeInto(list, view, frame == 0 || lost);
        const Image& want = own.compose(list, 800, 480);
        for (int y = 0; y < 480; ++y) {
            const uint32_t* row = surface.data() + size_t(y) * kStride;
            ASSERT_TRUE(std::equal(row, row + 800, want.px.begin() + size_t(y) * 800)) << "frame " << frame << " row " << y;
            ASSERT_TRUE(std::all_of(row + 800, row + kStride, [](uint32_t p) { return p == kPad; })) << "frame " << frame;
        }
    }
}

}  // namespace
}  // namespace qv
