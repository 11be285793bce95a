// The one touch route every backend uses: what reaches the stage and the watcher, with and
// without an overlay that takes presses or blocks the game.
#include "platform/touch_route.h"

#include <algorithm>
#include <string>
#include <vector>

#include "../engine/engine_fixture.h"
#include "platform/input_watcher.h"
#include "platform/overlay.h"

namespace qv::test {
namespace {

// Takes presses inside one rectangle, or everywhere while blocking; by default it takes none.
// press() and takesPress() give the same answer, so the results do not depend on which one the
// route asks.
struct FakeOverlay : platform::Overlay {
    Rect takes{0, 0, 0, 0};   // presses here are the overlay's
    bool blocking = false;    // a full-screen advert
    void draw(DrawList&) override {}
    bool press(Point p) override { return blocking || takes.contains(p); }
    bool takesPress(Point p) const override { return blocking || takes.contains(p); }
    bool blocksInput() const override { return blocking; }
    bool changed() const override { return false; }
};

// Writes to a log owned by the fixture, the one the stage's handlers use too, so the order between
// watcher and stage can be compared.
struct Watcher : platform::InputWatcher {
    std::vector<std::string>& log;
    explicit Watcher(std::vector<std::string>& l) : log(l) {}
    void pressed(Point, int64_t) override { log.push_back("watch press"); }
    void moved(Point, int64_t) override { log.push_back("watch move"); }
    void released(Point, int64_t) override { log.push_back("watch release"); }
    void key(platform::DeviceKey, int64_t) override {}
    void activated(bool, int64_t) override {}
    void closeRequested() override {}
};

// Members are destroyed in reverse order, so the route, which is given pointers to the overlay and
// the watcher, must stay below both. It takes its time from the stage, not from the system clock.
struct Route : StageFixture {
    std::vector<std::string> log;
    FakeOverlay overlay;
    Watcher watcher{log};
    platform::TouchRoute route{stage, &overlay, [this] { return stage.now(); }};

    void SetUp() override {
        Clip& scene = root("Scene");
        Clip* pad = scene.child("pad");
        // The pad has to lie under (105, 105), the point the tests press, or no stage lines would
        // appear in the log.
        pad->on(TouchEvent::Press, "log", [this](Clip&, const Touch&) { log.push_back("stage press"); });
        pad->on(TouchEvent::Release, "log", [this](Clip&, const Touch&) { log.push_back("stage release"); });
        stage.onEachFrame(nullptr, "moves", [this] { moves.push_back(stage.pointer()); });
        route.setWatcher(&watcher);
    }
    void tick() {
        // Comes before the frame, so that the frame already sees this tick's touches.
        route.flush();
        frames(1);
    }
    std::vector<Point> moves;
};

TEST_F(Route, APressAndItsReleaseReachTheStageAndTheWatcher) {
    route.press({105, 105});
    route.release({105, 105});
    tick();
    // Both watcher lines come first: the watcher is told during the call itself, the stage not
    // before the tick.
    EXPECT_EQ(log, (std::vector<std::string>{"watch press", "watch release", "stage press", "stage release"}));
}

TEST_F(Route, WhatTheOverlayTakesNeverReachesTheGame) {
    struct Case { const char* name; Rect takes; bool blocking; bool blockAfterPress; std::vector<std::string> expect; };
    const std::vector<Case> cases = {
        {"a press on the banner, and its release", {100, 100, 20, 20}, false, false, {}},
        {"a full-screen advert", {0, 0, 0, 0}, true, false, {}},
        // The press went to the game: its release follows it there, whatever came up meanwhile.
        {"an advert shown between press and release", {0, 0, 0, 0}, false, true,
         {"watch press", "watch release", "stage press", "stage release"}},
    };
    for (const Case& c : cases) {
        log.clear();
        overlay.takes = c.takes;
        overlay.blocking = c.blocking;
        // The banner spans 100 to 120 both ways, so this point is on it; the other cases have an
        // empty rectangle.
        route.press({105, 105});
        if (c.blockAfterPress) overlay.blocking = true;
        route.release({105, 105});
        tick();
        EXPECT_EQ(log, c.expect) << c.name;
        overlay.blocking = false;
    }
}

TEST_F(Route, AReleaseWithoutItsPressIsDropped) {
    // Refused at the call, before any tick, and the watcher does not hear of it either.
    EXPECT_FALSE(route.release({105, 105}));
    tick();
    EXPECT_TRUE(log.empty());
}

TEST_F(Route, MovesAreFoldedIntoOnePerTickAndToldOnlyDuringAPress) {
    route.move({10, 10});
    route.move({20, 20});
    tick();
    EXPECT_TRUE(log.empty());  // no press: the watcher hears of no move
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back().x, 20);
    route.press({105, 105});
    route.move({120, 120});
    route.move({130, 130});
    tick();
    // Folding applies to the stage alone: the watcher gets both moves, while the pointer is last
    // seen at 130.
    EXPECT_EQ(std::count(log.begin(), log.end(), "watch move"), 2);
    EXPECT_EQ(moves.back().x, 130);
    overlay.blocking = true;
    EXPECT_FALSE(route.move({140, 140}));  // a full-screen advert: the finger moves over it
    tick();
    // The press is still held, yet the blocked move to 140 must not shift the pointer.
    EXPECT_EQ(moves.back().x, 130);
}

}  // namespace
}  // namespace qv::test
