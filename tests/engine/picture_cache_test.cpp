// Pictures made once at their drawn size, on demand or ahead of need on worker threads within
// a memory budget; the stage makes nothing for clips that are hidden or off the stage.
#include "engine/picture_cache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/content.h"
#include "engine/stage.h"
#include "platform/graphics.h"

namespace qv {
namespace {

// Makes a blank picture of the asked size and counts how often each was made.
struct CountingMaker {
    std::mutex mutex;
    std::map<std::string, int> made;
    std::atomic<uint64_t> ids = 0;

    PictureCache::Rasterise rasterise() {
        return [this](const PictureRequest& r, std::string* error) -> ImagePtr {
            {
                std::lock_guard lock(mutex);
                ++made[r.picture + "@" + std::to_string(r.w)];
            }
            if (r.picture == "broken") {
                *error = "no such picture";
                return nullptr;
            }
            return std::make_shared<Image>(r.w, r.h, 0xFF000000);
        };
    }
    std::function<uint64_t()> newId() {
        return [this] { return ++ids; };
    }
    int count(const std::string& key) {
        std::lock_guard lock(mutex);
        return made[key];
    }
};

constexpr size_t kSide = 64, kBytes = kSide * kSide * 4;  // one picture of the tests

PictureRequest req(const std::string& name, int side = int(kSide)) { return {name, side, side}; }

TEST(PictureCache, MakesEachPictureOnceAtEachSize) {
    CountingMaker maker;
    PictureCache cache(maker.rasterise(), maker.newId());
    auto a = cache.get(req("a"));
    auto again = cache.get(req("a"));
    auto bigger = cache.get(req("a", 128));
    ASSERT_TRUE(a.image);
    EXPECT_EQ(again.image, a.image);
    EXPECT_EQ(again.id, a.id);
    EXPECT_NE(bigger.id, a.id);
    EXPECT_EQ(bigger.image->w, 128);
    EXPECT_EQ(maker.count("a@64"), 1);
    EXPECT_EQ(maker.count("a@128"), 1);
    // A failure is kept with its message, not tried again on every frame.
    EXPECT_FALSE(cache.get(req("broken")).image);
    EXPECT_EQ(cache.get(req("broken")).error, "no such picture");
    EXPECT_EQ(maker.count("broken@64"), 1);
    // Without workers nothing is made ahead.
    cache.plan({req("b")});
    EXPECT_FALSE(cache.ready(req("b")));
}

TEST(PictureCache, WorkersMakeThePlanAheadAndAtOnce) {
    CountingMaker maker;
    PictureCache cache(maker.rasterise(), maker.newId());
    cache.startWorkers(3);
    std::vector<PictureRequest> plan;
    for (int i = 0; i < 40; ++i) plan.push_back(req("p" + std::to_string(i)));
    cache.plan(plan);
    cache.waitIdle();
    for (const PictureRequest& r : plan) {
        EXPECT_TRUE(cache.ready(r)) << r.picture;
        EXPECT_EQ(maker.count(r.picture + "@64"), 1) << r.picture;
    }
    std::vector<PictureRequest> now = {req("n1"), req("n2"), req("p3"), req("n3")};
    cache.makeAll(now);
    for (const PictureRequest& r : now) EXPECT_TRUE(cache.ready(r)) << r.picture;
    EXPECT_EQ(maker.count("p3@64"), 1);
    cache.get(req("n2"));
    EXPECT_EQ(maker.count("n2@64"), 1);
}

// makeSoon hands the pictures to the workers and returns while they are being made, so that
// the caller works meanwhile; makeAll afterwards waits for them and makes none twice.
TEST(PictureCache, MakeSoonReturnsWhileTheWorkersMake) {
    CountingMaker maker;
    std::mutex gate;
    std::unique_lock held(gate);  // every picture waits here until the caller has gone on
    PictureCache cache(
        [&](const PictureRequest& r, std::string* error) {
            std::lock_guard wait(gate);
            return maker.rasterise()(r, error);
        },
        maker.newId());
    cache.startWorkers(2);
    const std::vector<PictureRequest> now = {req("a"), req("b"), req("c")};
    cache.makeSoon(now);
    for (const PictureRequest& r : now) EXPECT_FALSE(cache.ready(r)) << r.picture;
    held.unlock();
    cache.makeAll(now);
    for (const PictureRequest& r : now) {
        EXPECT_TRUE(cache.ready(r)) << r.picture;
        EXPECT_EQ(maker.count(r.picture + "@64"), 1) << r.picture;
    }
}

// What is kept for later stays within the budget: the plan is made in its order until it is
// reached; pictures held by the screen do not count; a new plan pushes out what the old one
// made and the new one no longer wants.
TEST(PictureCache, KeepsWithinTheBudgetTheMostWantedFirst) {
    CountingMaker maker;
    PictureCache cache(maker.rasterise(), maker.newId());
    cache.setBudget(4 * kBytes);
    cache.startWorkers(2);
    cache.plan({req("a"), req("b"), req("c"), req("d"), req("e"), req("f")});
    cache.waitIdle();
    EXPECT_EQ(cache.size(), 4u);
    for (const char* n : {"a", "b", "c", "d"}) EXPECT_TRUE(cache.ready(req(n))) << n;
    EXPECT_FALSE(cache.ready(req("e")));
    EXPECT_LE(cache.idleBytes(), 4 * kBytes);

    // Two of them come on the screen: room for two more of the plan.
    ImagePtr held[] = {cache.get(req("a")).image, cache.get(req("b")).image};
    cache.plan({req("a"), req("b"), req("c"), req("d"), req("e"), req("f"), req("g")});
    cache.waitIdle();
    EXPECT_TRUE(cache.ready(req("e")));
    EXPECT_TRUE(cache.ready(req("f")));
    EXPECT_FALSE(cache.ready(req("g")));
    EXPECT_EQ(cache.idleBytes(), 4 * kBytes);

    // Another screen: the new plan's pictures replace those no longer planned.
    cache.plan({req("x"), req("y"), req("c")});
    cache.waitIdle();
    for (const char* n : {"x", "y", "c"}) EXPECT_TRUE(cache.ready(req(n))) << n;
    EXPECT_TRUE(cache.ready(req("a"))) << "held by the screen, so kept";
    EXPECT_LE(cache.idleBytes(), 4 * kBytes);
    EXPECT_EQ(maker.count("c@64"), 1);
    EXPECT_EQ(held[0]->w, int(kSide));
}

// Without threads the plan is made on the caller, one picture a call, in the plan's order and
// within the budget; planning alone makes nothing.
TEST(PictureCache, SlicesMakeThePlanOnePictureACall) {
    CountingMaker maker;
    PictureCache cache(maker.rasterise(), maker.newId());
    cache.setBudget(3 * kBytes);
    cache.prepareInSlices();
    cache.plan({req("a"), req("b"), req("c"), req("d")});
    EXPECT_EQ(cache.size(), 0u);
    const std::vector<std::string> order = {"a", "b", "c"};
    for (size_t i = 0; i < order.size(); ++i) {
        ASSERT_TRUE(cache.makeNextAhead()) << i;
        EXPECT_EQ(cache.size(), i + 1);
        EXPECT_TRUE(cache.ready(req(order[i]))) << order[i];
    }
    EXPECT_FALSE(cache.makeNextAhead()) << "the budget is full";
    EXPECT_FALSE(cache.ready(req("d")));
    ImagePtr held = cache.get(req("a")).image;  // on the screen: no longer counts
    EXPECT_TRUE(cache.makeNextAhead());
    EXPECT_TRUE(cache.ready(req("d")));
    EXPECT_FALSE(cache.makeNextAhead()) << "nothing left";
}

// Rows of a picture whose every pixel tells its row, as the whole would hold them; "whole"
// cannot be made in bands.
PictureCache::RasteriseRows rowsOf(std::vector<int>* bands) {
    return [bands](const PictureRequest& r, int y0, int y1, std::string*) -> ImagePtr {
        if (r.picture == "whole") return nullptr;
        bands->push_back(y0);
        auto img = std::make_shared<Image>(r.w, y1 - y0);
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < r.w; ++x) img->at(x, y - y0) = 0xFF000000u | uint32_t(y);
        return img;
    };
}

TEST(PictureCache, SlicesMakeALargePictureABandACall) {
    CountingMaker maker;
    std::vector<int> bands;
    PictureCache cache(maker.rasterise(), maker.newId());
    cache.prepareInSlices(rowsOf(&bands), 64 * 10);  // ten rows of 64 a band
    cache.plan({req("big"), req("small", 8), req("whole")});
    for (int step = 0; step < 7; ++step) {
        ASSERT_TRUE(cache.makeNextAhead()) << step;
        EXPECT_EQ(cache.ready(req("big")), step == 6) << step;
    }
    EXPECT_EQ(bands, (std::vector<int>{0, 10, 20, 30, 40, 50, 60}));
    EXPECT_EQ(maker.count("big@64"), 0) << "never made whole";
    ImagePtr big = cache.get(req("big")).image;
    for (int y : {0, 9, 10, 63}) EXPECT_EQ(big->at(5, y), 0xFF000000u | uint32_t(y)) << y;

    ASSERT_TRUE(cache.makeNextAhead());
    EXPECT_TRUE(cache.ready(req("small", 8))) << "within a band: made at once";
    ASSERT_TRUE(cache.makeNextAhead());
    EXPECT_TRUE(cache.ready(req("whole")));
    EXPECT_EQ(maker.count("whole@64"), 1) << "what cannot be banded is made whole";
    EXPECT_FALSE(cache.makeNextAhead());
}

TEST(PictureCache, APictureAskedForHalfBandedHasItsOtherBandsMadeAtOnce) {
    CountingMaker maker;
    std::vector<int> bands;
    PictureCache cache(maker.rasterise(), maker.newId());
    cache.prepareInSlices(rowsOf(&bands), 64 * 16);
    cache.plan({req("big"), req("next")});
    ASSERT_TRUE(cache.makeNextAhead());
    ImagePtr big = cache.get(req("big")).image;
    ASSERT_TRUE(big);
    EXPECT_EQ(bands, (std::vector<int>{0, 16, 32, 48}));
    EXPECT_EQ(big->at(0, 40), 0xFF000000u | 40u);
    EXPECT_EQ(maker.count("big@64"), 0);

    // Cleared halfway (a new size): the rest is not made, and the plan goes on afresh.
    cache.plan({req("next")});
    ASSERT_TRUE(cache.makeNextAhead());
    cache.clear();
    bands.clear();
    EXPECT_TRUE(cache.makeNextAhead()) << "the half-made picture is let go";
    EXPECT_TRUE(bands.empty());
    EXPECT_FALSE(cache.ready(req("next")));
    EXPECT_TRUE(cache.get(req("next")).image) << "made whole when asked for";
}

TEST(PictureCache, ClearWhileWorkersMakeForgetsEverything) {
    CountingMaker maker;
    PictureCache cache(maker.rasterise(), maker.newId());
    cache.startWorkers(3);
    std::vector<PictureRequest> plan;
    for (int i = 0; i < 200; ++i) plan.push_back(req("p" + std::to_string(i), 16));
    cache.plan(plan);
    auto before = cache.get(req("p5", 16));
    cache.clear();
    auto after = cache.get(req("p5", 16));
    ASSERT_TRUE(before.image);
    ASSERT_TRUE(after.image);
    EXPECT_NE(after.id, before.id);
    cache.waitIdle();
    EXPECT_EQ(cache.size(), 1u);  // the plan went with the clear
}

// ---- the stage -------------------------------------------------------------------------

// Rasterises nothing but counts what the stage asked for.
class CountingGraphics : public platform::Graphics {
public:
    ImagePtr rasterizeSvg(const std::string& path, int w, int h, std::string*) override {
        std::lock_guard lock(mutex_);
        asked_.push_back(path.substr(path.find_last_of('/') + 1) + "@" + std::to_string(w) + "x" + std::to_string(h));
        return std::make_shared<Image>(w, h, 0xFFFFFFFF);
    }
    ImagePtr loadPicture(const std::string&, std::string*) override { return nullptr; }
    ImagePtr renderText(const std::string&, const TextStyle&, const std::string&, double, std::string*) override {
        return nullptr;
    }
    bool savePng(const Image&, const std::string&, std::string*) override { return false; }
    std::vector<std::string> asked() {
        std::lock_guard lock(mutex_);
        return asked_;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> asked_;
};

constexpr const char* kScene = R"({"classes": {
  "Scene": {"frames": 2, "children": [
    {"name": "shown", "picture": "square.svg", "w": 40, "h": 40, "x": 10, "y": 10},
    {"name": "hidden", "picture": "square.svg", "w": 41, "h": 41, "visible": false},
    {"name": "beyond", "picture": "square.svg", "w": 42, "h": 42, "x": 900, "y": 10},
    {"name": "panel", "class": "Panel", "x": 0, "y": -600},
    {"name": "later", "class": "Later", "frames": [2, 2]}
  ]},
  "Panel": {"children": [{"picture": "square.svg", "w": 43, "h": 43}]},
  "Later": {"children": [{"picture": "square.svg", "w": 44, "h": 44}, {"class": "Deeper"}]},
  "Deeper": {"children": [{"picture": "square.svg", "w": 45, "h": 45}]},
  "Next": {"children": [{"picture": "square.svg", "w": 46, "h": 46}]}
}})";

struct StagePictures : ::testing::Test {
    ContentLibrary content{std::string(QV_TEST_FIXTURES) + "/engine"};
    CountingGraphics graphics;
    std::unique_ptr<Stage> stage;
    void SetUp() override {
        content.addJson(kScene, "scene.json");
        content.validate();
        stage = std::make_unique<Stage>(content, &graphics);
        stage->setRoot(stage->build("Scene", "root"));
    }
};

TEST_F(StagePictures, HiddenAndOffStageCostNothingUntilTheyComeOn) {
    stage->drawList();
    EXPECT_EQ(graphics.asked(), std::vector<std::string>{"square.svg@40x40"});
    stage->root()->child("panel")->setPosition(0, 100);
    stage->root()->child("hidden")->setVisible(true);
    stage->drawList();
    EXPECT_EQ(graphics.asked(), (std::vector<std::string>{"square.svg@40x40", "square.svg@41x41", "square.svg@43x43"}));
}

TEST_F(StagePictures, PreparesTheLiveTreeThenWhatComesNext) {
    // Level by level over all the classes asked for: what each shows itself comes before any
    // child class's pictures, so a large first class cannot keep the second from the budget.
    std::vector<PictureRequest> next;
    stage->picturesOf({"Later", "Next"}, next);
    std::vector<int> sides;
    for (const PictureRequest& r : next) sides.push_back(r.w);
    EXPECT_EQ(sides, (std::vector<int>{44, 46, 45}));

    stage->setRasterScale(2);
    stage->startPreparing(2, 64u << 20);
    stage->prepareAhead({"Next"});
    stage->drawList();
    stage->pictures().waitIdle();
    // Everything the scene holds or can show, and the class named as next, at the raster scale.
    for (int side : {40, 41, 42, 43, 44, 45, 46})
        EXPECT_TRUE(stage->pictures().ready({"square.svg", side * 2, side * 2})) << side;
    std::vector<std::string> asked = graphics.asked();
    EXPECT_EQ(asked.size(), 7u) << "each made once";
    EXPECT_EQ(asked.front(), "square.svg@80x80") << "the frame's own picture first";
}

TEST_F(StagePictures, SlicesPrepareTheSamePlanBetweenFrames) {
    stage->startPreparing(0, 64u << 20);
    stage->prepareAhead({"Next"});
    stage->drawList();
    EXPECT_EQ(graphics.asked().size(), 1u) << "the frame makes only its own picture";
    int calls = 0;
    while (stage->prepareNext()) ++calls;
    EXPECT_EQ(calls, 6);
    for (int side : {40, 41, 42, 43, 44, 45, 46})
        EXPECT_TRUE(stage->pictures().ready({"square.svg", side, side})) << side;
}

}  // namespace
}  // namespace qv
