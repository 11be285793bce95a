// Timers and tweens on the engine clock.
#include <string>
#include <vector>

#include "engine/easing.h"
#include "engine_fixture.h"

namespace qv::test {
namespace {

using Clock = StageFixture;

// Stopping at 99 ms and then adding one checks the due time to the millisecond: a timer fires when
// the clock reaches it, not before.
TEST_F(Clock, TimersFireInDueOrderOnTheVirtualClock) {
    root("Scene");
    std::vector<std::string> log;
    stage.setTimeout(nullptr, 100, [&] { log.push_back("b100"); });
    stage.setTimeout(nullptr, 50, [&] { log.push_back("a50"); });
    stage.setTimeout(nullptr, 100, [&] { log.push_back("c100"); });
    TimerId cancelled = stage.setTimeout(nullptr, 60, [&] { log.push_back("never"); });
    stage.clearTimer(cancelled);
    stage.runFor(99);
    EXPECT_EQ(log, (std::vector<std::string>{"a50"}));
    stage.runFor(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a50", "b100", "c100"})) << "ties fire in the order they were made";
}

// The calls come at 1000, 2000 and so on up to 61000, with the last instant of the run included,
// hence 61.
TEST_F(Clock, IntervalFiresOncePerPeriodAndStops) {
    root("Scene");
    int n = 0;
    TimerId id = stage.setInterval(nullptr, 1000, [&] { ++n; });
    stage.runFor(61000);
    EXPECT_EQ(n, 61);
    stage.clearTimer(id);
    stage.runFor(5000);
    EXPECT_EQ(n, 61);
}

TEST_F(Clock, ALateClockSkipsIntervalsInsteadOfBursting) {
    root("Scene");
    int n = 0;
    stage.setInterval(nullptr, 1000, [&] { ++n; });
    // Ten periods have passed but only one call is made. The tick at 10040 adds none, so the next
    // call must have been set from the late time on, not from the missed periods.
    stage.tick(10000);  // a window that slept for ten seconds
    stage.tick(10040);
    EXPECT_EQ(n, 1);
}

TEST_F(Clock, ATimerMadeByATimerWaitsForTheNextTick) {
    root("Scene");
    int inner = 0;
    // With no delay the inner timer is already due when made. Running it in the same tick would
    // let a timer that keeps remaking itself hold that tick forever.
    stage.setTimeout(nullptr, 0, [&] { stage.setTimeout(nullptr, 0, [&] { ++inner; }); });
    frames(1);
    EXPECT_EQ(inner, 0);
    frames(1);
    EXPECT_EQ(inner, 1);
}

TEST_F(Clock, TweenReachesItsTargetAndCallsBackOnce) {
    Clip& scene = root("Scene");
    Clip* pad = scene.child("pad");
    int done = 0;
    stage.tween(pad, TweenTarget{.x = 40, .y = 80, .alpha = 0.5}, 400, Easing::StrongEaseOut, [&] { ++done; });
    stage.runFor(200);
    EXPECT_GT(pad->x(), 40 + (100 - 40) * 0.0);
    EXPECT_LT(pad->x(), 100);
    EXPECT_EQ(done, 0);
    // Brings the total to 440 ms, one 40 ms frame past the tween's length, so the final step has
    // been applied. The end values must be exact, not merely close.
    stage.runFor(240);
    EXPECT_DOUBLE_EQ(pad->x(), 40);
    EXPECT_DOUBLE_EQ(pad->y(), 80);
    EXPECT_DOUBLE_EQ(pad->alpha(), 0.5);
    stage.runFor(1000);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(stage.tweening(pad));
}

TEST_F(Clock, ANewTweenTakesOverTheSharedPropertiesOnly) {
    Clip& scene = root("Scene");
    Clip* pad = scene.child("pad");
    bool firstDone = false;
    stage.tween(pad, TweenTarget{.x = 0, .y = 0}, 400, Easing::Linear, [&] { firstDone = true; });
    // Takes y from the first tween, which still carries x to 0 and reports its own end.
    stage.tween(pad, TweenTarget{.y = 300}, 400, Easing::Linear);
    stage.runFor(1000);
    EXPECT_DOUBLE_EQ(pad->x(), 0);
    EXPECT_DOUBLE_EQ(pad->y(), 300);
    EXPECT_TRUE(firstDone);
}

TEST(Easing, CurvesStartAtZeroEndAtOneAndBackOvershoots) {
    for (Easing e : {Easing::Default, Easing::Linear, Easing::StrongEaseOut, Easing::BackEaseOut}) {
        EXPECT_DOUBLE_EQ(ease(e, 0), 0);
        EXPECT_DOUBLE_EQ(ease(e, 1), 1);
    }
    EXPECT_GT(ease(Easing::StrongEaseOut, 0.3), ease(Easing::Default, 0.3)) << "strong ease-out runs ahead";
    double peak = 0;
    // Samples the inside of the curve for its highest point, which must pass the target by 5 to 15
    // percent before settling back.
    for (int i = 1; i < 100; ++i) peak = std::max(peak, ease(Easing::BackEaseOut, i / 100.0));
    EXPECT_GT(peak, 1.05);
    EXPECT_LT(peak, 1.15);
}

TEST_F(Clock, NothingPendingLetsTheLoopSleepUntilTheNextTimer) {
    root("Scene");
    stage.setAfterTick([] {});
    EXPECT_EQ(stage.nextWake(), INT64_MAX) << "the after-tick step wants no frames of its own";
    stage.setTimeout(nullptr, 1000, [] {});
    EXPECT_EQ(stage.nextWake(), 1000);
    stage.root()->child("pad")->child("high")->playFrom(1);
    // The wake time is the earliest need: the next frame comes before the timer at 1000.
    EXPECT_EQ(stage.nextWake(), stage.now() + Stage::kFrameMs) << "a playing clip needs every frame";
}

// A timer that falls between two frames fires on its own, as a window wakes for it with a
// tick of its own; the after-tick step follows it there too.
TEST_F(Clock, TheAfterTickStepFollowsATimerFiredBetweenFrames) {
    root("Scene");
    std::vector<std::string> log;
    stage.setAfterTick([&] { log.push_back("after@" + std::to_string(stage.now())); });
    stage.setTimeout(nullptr, 10, [&] { log.push_back("timer@" + std::to_string(stage.now())); });
    // One frame of 40 ms: the timer gets a tick at 10, then the frame's own tick at 40 runs only
    // the after-tick step.
    stage.runFor(Stage::kFrameMs);
    EXPECT_EQ(log, (std::vector<std::string>{"timer@10", "after@10", "after@40"}));
}

}  // namespace
}  // namespace qv::test
