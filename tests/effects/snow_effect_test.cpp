// The snow component: its build, the flake motion, the wind and gravity tween, the resize and
// the background sequence.
#include "effects/snow_effect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/content.h"
#include "engine/software_renderer.h"
#include "engine/stage.h"
#include "platform/common/sdl_graphics.h"

namespace qv {
namespace {

const std::string kFolder = std::string(QV_TEST_FIXTURES) + "/snow";

class SnowEffectTest : public ::testing::Test {
protected:
    SnowEffectTest() : content_(ContentLibrary::load(kFolder)), stage_(content_, &gfx_) {
        root_ = stage_.makeEmpty("root");
        stage_.setRoot(root_);
        holder_ = stage_.makeEmpty("snow");
        root_->addChild(holder_);
    }

    // A component on the holder with a fixed seed; built unless told otherwise.
    SnowEffect& make(bool build = true) {
        SnowEffect& s = SnowEffect::attach(*holder_, stage_);
        s.seed = 12345;
        if (build) s.setComponentInspectorSetting(false);
        return s;
    }

    static void frames(SnowEffect& s, int n) {
        for (int i = 0; i < n; ++i) s.update();
    }

    // Alpha-weighted centre of an image, in pixel coordinates.
    static Point alphaCentre(const Image& img) {
        double sum = 0, sx = 0, sy = 0;
        for (int y = 0; y < img.h; ++y)
            for (int x = 0; x < img.w; ++x) {
                double a = img.alphaAt(x, y);
                sum += a;
                sx += a * (x + 0.5);
                sy += a * (y + 0.5);
            }
        return {sx / sum, sy / sum};
    }

    platform::SdlGraphics gfx_;
    ContentLibrary content_;
    Stage stage_;
    ClipPtr root_, holder_;
};

TEST_F(SnowEffectTest, DefaultsGiveThirtyTwoFlakesInEachOfThirtyTwoLayers) {
    SnowEffect& s = make();
    EXPECT_EQ(s.flakesPerLayer(), 32);
    EXPECT_EQ(s.flakeCount(), 1024);
    EXPECT_EQ(s.numOfFlakes, 32);  // replaced by the count per layer
    ASSERT_EQ(s.sampleCount(), 1);
    for (int d = 0; d < SnowEffect::kLayers; ++d) {
        auto drift = s.flakeInfo(d);
        ASSERT_EQ(drift.size(), 32u);
        const double speed = 330.0 / (55 + 20 * d);
        for (int i = 0; i < 32; ++i) {
            EXPECT_GE(s.flakeX(d, i), 0);
            EXPECT_LT(s.flakeX(d, i), 800);
            EXPECT_GE(s.flakeY(d, i), 0);
            EXPECT_LT(s.flakeY(d, i), 480);
            EXPECT_GE(drift[i], -speed);
            EXPECT_LT(drift[i], speed);
        }
    }

    // The background holder is at the back, the flake container in front and out of touches.
    ASSERT_EQ(holder_->children().size(), 2u);
    EXPECT_EQ(holder_->children()[0].get(), s.backgroundHolder());
    EXPECT_EQ(holder_->children()[1].get(), s.flakeContainer());
    EXPECT_FALSE(s.flakeContainer()->touchable());
    EXPECT_FALSE(s.flakeContainer()->childrenTouchable());
    EXPECT_EQ(stage_.hitTest({s.flakeX(31, 0) + 6, s.flakeY(31, 0) + 6}), nullptr);

    // The same seed gives the same snow.
    ClipPtr other = stage_.makeEmpty("other");
    root_->addChild(other);
    SnowEffect& t = SnowEffect::attach(*other, stage_);
    t.seed = 12345;
    t.setComponentInspectorSetting(false);
    for (int d : {0, 17, 31}) {
        EXPECT_EQ(t.flakeX(d, 5), s.flakeX(d, 5));
        EXPECT_EQ(t.flakeY(d, 5), s.flakeY(d, 5));
        EXPECT_EQ(t.flakeInfo(d)[5], s.flakeInfo(d)[5]);
    }
}

TEST_F(SnowEffectTest, InspectorSettingTrueDoesNotBuildAndTheBuildHappensOnce) {
    SnowEffect& s = make(false);
    s.setComponentInspectorSetting(true);
    EXPECT_FALSE(s.built());
    EXPECT_TRUE(holder_->children().empty());
    s.setComponentInspectorSetting(false);
    s.setComponentInspectorSetting(false);
    EXPECT_TRUE(s.built());
    EXPECT_EQ(holder_->children().size(), 2u);
    EXPECT_EQ(s.flakeCount(), 1024);
}

TEST_F(SnowEffectTest, DefaultFlakeImagesAreBlurredWhiteDiscsOfTheLayerSize) {
    SnowEffect& s = make();
    struct Case { int layer; int size; double blur; };
    // 1 + int(2 b + 10) with b = 0.4 (14 - 2d) up to layer 6, then 0.8.
    const Case cases[] = {{0, 22, 5.6}, {1, 20, 4.8}, {3, 17, 3.2}, {6, 12, 0.8}, {7, 12, 0.8}, {31, 12, 0.8}};
    for (const Case& c : cases) {
        SCOPED_TRACE("layer " + std::to_string(c.layer));
        const ImagePtr& img = s.flakeImage(c.layer, 0);
        ASSERT_TRUE(img);
        EXPECT_EQ(img->w, c.size);
        EXPECT_EQ(img->h, c.size);
        // The disc's centre lies at the sample's origin, (b + 5, b + 5).
        Point centre = alphaCentre(*img);
        EXPECT_NEAR(centre.x, c.blur + 5, 0.15);
        EXPECT_NEAR(centre.y, c.blur + 5, 0.15);
        // White, premultiplied: every colour channel equals the alpha.
        uint32_t p = img->at(img->w / 2, img->h / 2);
        EXPECT_GT(p >> 24, 0u);
        EXPECT_EQ((p >> 16) & 255, p >> 24);
        EXPECT_EQ(p & 255, p >> 24);
    }
    // The blur keeps a flake's weight and fits in the image's margin: the front disc has
    // radius 5 (area 78.5), layer 31's is scaled to 0.0815 of it.
    auto mass = [](const Image& img) {
        double m = 0;
        for (int y = 0; y < img.h; ++y)
            for (int x = 0; x < img.w; ++x) m += img.alphaAt(x, y) / 255.0;
        return m;
    };
    EXPECT_NEAR(mass(*s.flakeImage(0, 0)), 78.54, 1.5);
    const double far = 5 * (330.0 / 675 / 6);
    EXPECT_NEAR(mass(*s.flakeImage(31, 0)), 3.14159 * far * far, 0.1);
    // Soft in front: no opaque core, and a halo 7 px from the centre, outside the disc.
    EXPECT_LT(s.flakeImage(0, 0)->alphaAt(10, 10), 230);
    EXPECT_GT(s.flakeImage(0, 0)->alphaAt(10, 17), 20);
}

TEST_F(SnowEffectTest, DrawsOneItemPerFlakeBackToFrontWithStableImages) {
    SnowEffect& s = make();
    holder_->setPosition(10, 20);
    const DrawList& list = stage_.drawList();
    ASSERT_EQ(list.items.size(), 1024u);
    const DrawItem& first = list.items.front();
    const DrawItem& last = list.items.back();
    EXPECT_EQ(first.image, s.flakeImage(0, 0));
    EXPECT_EQ(last.image, s.flakeImage(31, 0));
    EXPECT_NE(first.imageId, last.imageId);
    EXPECT_EQ(first.transform.tx, std::floor(s.flakeX(0, 0) + 10 + 0.5));
    EXPECT_EQ(first.transform.ty, std::floor(s.flakeY(0, 0) + 20 + 0.5));

    const uint64_t id = first.imageId;
    s.update();
    const DrawList& next = stage_.drawList();
    ASSERT_EQ(next.items.size(), 1024u);
    EXPECT_EQ(next.items.front().imageId, id);
    EXPECT_EQ(next.items.front().transform.ty, std::floor(s.flakeY(0, 0) + 20 + 0.5));
}

// One move of one flake, wind 0 and gravity 0.4: dy = 0.4 s(d), dx = drift.
struct WrapCase {
    const char* what;
    int layer;
    double x, y, drift;
    double wantX, wantY;
};

TEST_F(SnowEffectTest, FlakesWrapAtTheEdges) {
    const WrapCase cases[] = {
        {"inside", 0, 100, 100, 0.5, 100.5, 102.4},
        {"bottom: back to the top at the same x", 0, 100, 479, 0, 100, -16},
        {"at the bottom edge, not beyond", 0, 100, 477.5, 0, 100, 479.9},
        {"right: back to -16", 0, 799, 200, 2, -16, 202.4},
        {"left: past -16 to the right edge", 0, -15, 200, -2, 800, 202.4},
        {"left: at -16 stays", 0, -14, 200, -2, -16, 202.4},
        {"far layer, double step over the bottom", 31, 300, 479.7, 0, 300, -16},
        {"far layer, double step over the right", 31, 799.6, 10, 0.25, -16, 10 + 2 * 0.4 * 330.0 / 675},
    };
    SnowEffect& s = make();
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.what);
        s.placeFlake(c.layer, 0, c.x, c.y, c.drift);
        const int before = s.ticker();
        s.update();
        if (c.layer >= 8 && before == 1) {  // a frame in which the far layers rest
            s.placeFlake(c.layer, 0, c.x, c.y, c.drift);
            s.update();
        }
        EXPECT_NEAR(s.flakeX(c.layer, 0), c.wantX, 1e-9);
        EXPECT_NEAR(s.flakeY(c.layer, 0), c.wantY, 1e-9);
    }
}

TEST_F(SnowEffectTest, FarLayersMoveEverySecondFrameByADoubleStep) {
    SnowEffect& s = make();
    s.setWind(0.5);
    frames(s, SnowEffect::kTweenFrames);  // wind 0.5 and gravity 0.4 from here on
    ASSERT_EQ(s.wind(), 0.5);
    struct Case { int layer; double speed; };
    const Case cases[] = {{0, 6.0}, {7, 330.0 / 195}, {8, 330.0 / 215}, {31, 330.0 / 675}};
    for (const Case& c : cases) s.placeFlake(c.layer, 3, 100, 100, 0.1);

    std::vector<int> tickers;
    for (int frame = 1; frame <= 4; ++frame) {
        s.update();
        tickers.push_back(s.ticker());
        for (const Case& c : cases) {
            SCOPED_TRACE("layer " + std::to_string(c.layer) + ", frame " + std::to_string(frame));
            const double dx = 0.1 + c.speed * 0.5, dy = c.speed * 0.4;
            // Near layers: one step per frame. Far layers: two steps on every frame with
            // ticker 1, none in between; the same distance after every second frame.
            double moves = frame;
            if (c.layer >= 8) moves = 0;
            if (c.layer >= 8)
                for (int t : tickers) moves += t == 1 ? 2 : 0;
            EXPECT_NEAR(s.flakeX(c.layer, 3), 100 + moves * dx, 1e-9);
            EXPECT_NEAR(s.flakeY(c.layer, 3), 100 + moves * dy, 1e-9);
        }
    }
    EXPECT_EQ(tickers[0] + tickers[1], 1);  // the ticker alternates
    EXPECT_NE(tickers[0], tickers[1]);
    EXPECT_EQ(tickers[0], tickers[2]);
}

TEST_F(SnowEffectTest, WritingWindAloneTweensItInExactlySeventyTwoFrames) {
    SnowEffect& s = make();
    ASSERT_EQ(s.wind(), 0);
    ASSERT_EQ(s.gravity(), 0.4);
    s.setWind(1.3);
    EXPECT_EQ(s.wind(), 0);  // nothing happens until the next frame
    for (int k = 1; k < SnowEffect::kTweenFrames; ++k) {
        s.update();
        ASSERT_NEAR(s.wind(), 1.3 * k / 72, 1e-12) << "frame " << k;
        ASSERT_LT(s.wind(), 1.3) << "frame " << k;
        ASSERT_EQ(s.gravity(), 0.4) << "frame " << k;
    }
    s.update();
    EXPECT_EQ(s.wind(), 1.3);
    EXPECT_EQ(s.gravity(), 0.4);
    frames(s, 5);
    EXPECT_EQ(s.wind(), 1.3);
    EXPECT_EQ(s.tweenStepsLeft(), 0);
}

TEST_F(SnowEffectTest, WindAndGravityWrittenTogetherBothReachTheirTargets) {
    SnowEffect& s = make();
    s.setWind(-1);
    s.setGravity(1);
    frames(s, 36);
    EXPECT_NEAR(s.wind(), -0.5, 1e-12);
    EXPECT_NEAR(s.gravity(), 0.7, 1e-12);
    frames(s, 36);
    EXPECT_EQ(s.wind(), -1);
    EXPECT_EQ(s.gravity(), 1);

    // A new write during a tween starts again from where the values are, keeping the other target.
    s.setGravity(0);
    frames(s, 10);
    s.setWind(2);
    frames(s, 71);
    EXPECT_LT(s.wind(), 2);
    EXPECT_GT(s.gravity(), 0);
    s.update();
    EXPECT_EQ(s.wind(), 2);
    EXPECT_EQ(s.gravity(), 0);
}

TEST_F(SnowEffectTest, AResizeRescalesEveryFlakeInTheNextFrame) {
    SnowEffect& s = make(false);
    s.setWind(0);
    s.setGravity(0);
    s.setComponentInspectorSetting(false);
    s.load({{{"sky.svg", 20, std::nullopt, std::nullopt}}});
    s.update();
    ASSERT_EQ(s.ticker(), 1);  // the far layers would rest in the next frame without a resize

    std::vector<std::pair<double, double>> before;
    for (int d = 0; d < SnowEffect::kLayers; ++d)
        for (int i = 0; i < s.flakesPerLayer(); ++i) {
            s.placeFlake(d, i, s.flakeX(d, i), s.flakeY(d, i), 0);
            before.emplace_back(s.flakeX(d, i), s.flakeY(d, i));
        }
    s.setWidth(1600);
    s.setHeight(240);
    EXPECT_EQ(s.width(), 800);  // applied on the next frame
    s.update();
    EXPECT_EQ(s.width(), 1600);
    EXPECT_EQ(s.height(), 240);
    size_t k = 0;
    for (int d = 0; d < SnowEffect::kLayers; ++d)
        for (int i = 0; i < s.flakesPerLayer(); ++i, ++k) {
            ASSERT_DOUBLE_EQ(s.flakeX(d, i), before[k].first * 2) << "layer " << d << " flake " << i;
            ASSERT_DOUBLE_EQ(s.flakeY(d, i), before[k].second * 0.5) << "layer " << d << " flake " << i;
        }
    // The background still covers the area: 200x100 scaled by max(8, 2.4), centred.
    Clip* loader = s.pictureLoader();
    EXPECT_DOUBLE_EQ(loader->scaleX(), 8);
    EXPECT_DOUBLE_EQ(loader->x(), 0);
    EXPECT_DOUBLE_EQ(loader->y(), (240 - 800) / 2.0);

    // The next frame is an ordinary one again.
    s.update();
    EXPECT_DOUBLE_EQ(s.flakeX(0, 0), before[0].first * 2);
}

TEST_F(SnowEffectTest, ShortOrMissingDurationsShowABackgroundForTenSeconds) {
    struct Case { const char* entry; int loadCnt; };
    const Case cases[] = {
        {R"({"url": "sky.svg"})", 250},
        {R"({"url": "sky.svg", "duration": 3})", 250},
        {R"({"url": "sky.svg", "duration": 1})", 250},
        {R"({"url": "sky.svg", "duration": -4})", 250},
        {R"({"url": "sky.svg", "duration": "20"})", 250},
        {R"({"url": "sky.svg", "duration": 3.1})", 77},
        {R"({"url": "sky.svg", "duration": 4})", 100},
        {R"({"url": "sky.svg", "duration": 12.5})", 312},
    };
    SnowEffect& s = make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        auto list = SnowEffect::backgroundsFromJson(nlohmann::json::parse(std::string("[") + c.entry + "]"));
        ASSERT_EQ(list.size(), 1u);
        s.load(list);
        EXPECT_EQ(s.loadCnt(), c.loadCnt);
    }
    SnowBackground nan{"sky.svg", std::numeric_limits<double>::quiet_NaN(), std::nullopt, std::nullopt};
    s.load({{nan}});
    EXPECT_EQ(s.loadCnt(), 250);
}

TEST_F(SnowEffectTest, BackgroundsFadeInOverThePreviousOneAndAFailedPictureKeepsIt) {
    SnowEffect& s = make(false);  // load builds the component
    s.load(SnowEffect::backgroundsFromJson(nlohmann::json::parse(R"([
        {"url": "sky.svg", "duration": 4, "wind": 0.72},
        {"url": "missing.svg"},
        {"url": "dusk.svg", "duration": 5}
    ])")));
    ASSERT_TRUE(s.built());
    Clip* bg = s.backgroundHolder();
    Clip* loader = s.pictureLoader();
    ASSERT_TRUE(loader && loader->image());
    EXPECT_EQ(loader->parent(), bg);
    EXPECT_EQ(bg->childIndex(loader), 1);  // above the still picture
    // 200x100 covering 800x480: scale max(4, 4.8), centred.
    EXPECT_DOUBLE_EQ(loader->scaleX(), 4.8);
    EXPECT_DOUBLE_EQ(loader->x(), (800 - 960) / 2.0);
    EXPECT_DOUBLE_EQ(loader->y(), 0);
    EXPECT_EQ(loader->alpha(), 0);
    EXPECT_EQ(s.transitionCnt(), 50);
    EXPECT_EQ(s.loadId(), 1);
    EXPECT_EQ(s.loadCnt(), 100);

    // The fade: 0, 0.02, ... reaching exactly 1 on the 51st frame; the entry's wind tweens in.
    s.update();
    EXPECT_EQ(loader->alpha(), 0);
    frames(s, 25);
    EXPECT_NEAR(loader->alpha(), 0.5, 1e-12);
    frames(s, 25);
    EXPECT_EQ(loader->alpha(), 1);
    EXPECT_EQ(s.transitionCnt(), -1);
    frames(s, 21);
    EXPECT_EQ(s.wind(), 0.72);

    // The countdown runs out: the missing picture fails and the sky stays, now as the still picture.
    frames(s, 101 - 72);
    EXPECT_EQ(s.loadId(), 1);
    s.update();
    EXPECT_EQ(s.loadId(), 2);
    EXPECT_EQ(s.loadCnt(), 250);
    EXPECT_EQ(s.transitionCnt(), -1);
    EXPECT_FALSE(s.pictureLoader()->image());
    ASSERT_TRUE(s.stillPicture()->image());
    EXPECT_EQ(s.stillPicture()->image()->w, 800);
    EXPECT_EQ(s.stillPicture()->image()->h, 480);
    EXPECT_FALSE(stage_.errors().empty());
    Image shown = stage_.renderClip(*bg, {0, 0, 800, 480});
    EXPECT_EQ(shown.at(400, 100), 0xFF1D3557u);  // the sky
    EXPECT_EQ(shown.at(400, 470), 0xFFF1FAEEu);  // the snow field at its bottom

    // The next entry fades in over the kept sky.
    frames(s, 252);
    EXPECT_EQ(s.loadId(), 0);
    ASSERT_TRUE(s.pictureLoader()->image());
    EXPECT_EQ(s.pictureLoader()->image()->w, 100);
    EXPECT_DOUBLE_EQ(s.pictureLoader()->scaleX(), 8);
    EXPECT_EQ(s.pictureLoader()->alpha(), 0);
    frames(s, 26);
    shown = stage_.renderClip(*bg, {0, 0, 800, 480});
    // Half way: an even mix of the sky (1D3557) and the dusk (E76F51), opaque.
    const uint32_t p = shown.at(400, 100);
    EXPECT_EQ(p >> 24, 255u);
    EXPECT_NEAR(double((p >> 16) & 255), (0x1D + 0xE7) / 2.0, 2);
    EXPECT_NEAR(double((p >> 8) & 255), (0x35 + 0x6F) / 2.0, 2);
    EXPECT_NEAR(double(p & 255), (0x57 + 0x51) / 2.0, 2);
}

TEST_F(SnowEffectTest, ContentPlacesItWithItsParametersAndItStopsWhenRemoved) {
    bindSnowEffect(stage_);
    ClipPtr screen = stage_.build("SnowScreen", "screen");
    root_->addChild(screen);
    screen->showFrame(2);
    Clip* clip = screen->child("snow");
    ASSERT_TRUE(clip);
    SnowEffect* s = clip->behaviour<SnowEffect>();
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->built());
    EXPECT_EQ(clip->child("mark"), nullptr);  // what the content put inside is gone
    EXPECT_EQ(clip->children().size(), 2u);
    EXPECT_EQ(s->flakesPerLayer(), 4);  // 1 + int(100 / 32)
    EXPECT_EQ(s->gravity(), 0.25);
    EXPECT_EQ(s->wind(), 0.5);
    EXPECT_EQ(s->seed, 7u);

    // Samples from the last name to the first: the missing one is the default disc.
    ASSERT_EQ(s->sampleCount(), 2);
    EXPECT_EQ(s->flakeImage(0, 0)->w, 22);
    EXPECT_EQ(s->flakeImage(0, 1)->w, 1 + int(11.2 + 16));
    EXPECT_EQ(s->flakeImage(0, 1)->h, 1 + int(11.2 + 8));
    EXPECT_EQ(s->flakeImage(6, 1)->w, 1 + int(1.6 + 16));

    // The stage runs it once per frame, until it leaves the stage.
    const double y0 = s->flakeY(0, 0);
    stage_.runFor(Stage::kFrameMs);
    const double y1 = s->flakeY(0, 0);
    EXPECT_NE(y1, y0);
    ClipPtr keep = clip->shared_from_this();
    screen->showFrame(1);
    EXPECT_EQ(screen->child("snow"), nullptr);
    stage_.runFor(3 * Stage::kFrameMs);
    EXPECT_EQ(s->flakeY(0, 0), y1);
}

TEST_F(SnowEffectTest, BadParametersStopWithAMessageNamingTheField) {
    ContentLibrary lib = ContentLibrary::load(kFolder);
    lib.addJson(R"({"classes": {"BadSnow": {"frames": 1, "children": [
        {"name": "snow", "class": "SnowEffect", "params": {"numOfFlakes": "many"}}]}}})",
                "bad.json");
    Stage stage(lib, &gfx_);
    bindSnowEffect(stage);
    try {
        stage.build("BadSnow");
        FAIL() << "no error";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("bad.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("numOfFlakes"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace qv
