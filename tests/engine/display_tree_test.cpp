// Timeline semantics of the display tree: children built and removed by frame runs, scripts
// on entry, playing and wrapping, and the order of one tick.
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace qv::test {
namespace {

using DisplayTree = StageFixture;

// Names come in the order children() gives them, so comparing these lists checks the children's
// order as well as which ones are there.
std::vector<std::string> childNames(const Clip& c) {
    std::vector<std::string> v;
    for (auto& ch : c.children()) v.push_back(ch->name());
    return v;
}

TEST_F(DisplayTree, FrameRunsBuildAndRemoveChildren) {
    Clip& h = root("Holder");
    struct Case { FrameRef frame; std::vector<std::string> children; };
    // On frame 2 b comes in between a and box, not at the end, so a late child takes its own place
    // in the order. The last case jumps back from 5 to 1, past the end of a's run, and needs a
    // built anew.
    const std::vector<Case> cases = {
        {1, {"a", "box", "mover"}},
        {2, {"a", "b", "box", "mover"}},
        {"mid", {"b", "box", "mover"}},
        {5, {"box", "mover"}},
        {1, {"a", "box", "mover"}},
    };
    for (auto& c : cases) {
        h.showFrame(c.frame);
        EXPECT_EQ(childNames(h), c.children) << "at frame " << h.currentFrame();
    }
}

TEST_F(DisplayTree, ChildKeepsItsStateWithinItsRunAndStartsAgainAfter) {
    Clip& h = root("Holder");
    Clip* a = h.child("a");
    // Frame 3 marks this clip: a newly built one would stand on frame 1, so the later checks can
    // tell a kept child from a rebuilt one.
    a->showFrame(3);
    h.showFrame(2);
    EXPECT_EQ(h.child("a"), a) << "a child within its run is the same clip";
    EXPECT_EQ(a->currentFrame(), 3);
    // Frame 3 is past a's run and the child goes; after this the old pointer must not be used, so
    // a is looked up by name again.
    h.showFrame(3);
    h.showFrame(1);
    ASSERT_NE(h.child("a"), nullptr);
    EXPECT_EQ(h.child("a")->currentFrame(), 1) << "coming back into the run builds a new child";
}

TEST_F(DisplayTree, ScriptsRunOnEntryAndShowingTheShownFrameDoesNothing) {
    std::vector<std::string> log;
    // Bound before root() builds the Holder, because building it already enters frame 1 and runs
    // that frame's script.
    stage.bind("Holder", [&](Clip& c) {
        c.setFrameScript(1, [&](Clip&) { log.push_back("1"); });
        c.setFrameScript("mid", [&](Clip& self) {
            log.push_back("mid:" + std::to_string(self.child("b") != nullptr) + std::to_string(self.child("a") != nullptr));
        });
    });
    Clip& h = root("Holder");
    h.showFrame(1);
    h.showFrame(3);
    h.showFrame(3);
    h.playFrom(3);
    // root() logs the "1" and showFrame(1) adds nothing. Entering frame 3 logs "mid:10": b is
    // there, a is gone. The second showFrame(3) and playFrom(3) run no script, though playFrom
    // still sets the clip playing.
    EXPECT_EQ(log, (std::vector<std::string>{"1", "mid:10"})) << "children exist before the frame's script runs";
    EXPECT_TRUE(h.isPlaying());
}

TEST_F(DisplayTree, ChildScriptsRunBeforeTheParentsScript) {
    std::vector<std::string> log;
    stage.bind("Spinner", [&](Clip& c) { c.setFrameScript(1, [&](Clip& self) { log.push_back("spinner " + self.name()); }); });
    stage.bind("Holder", [&](Clip& c) { c.setFrameScript(1, [&](Clip&) { log.push_back("holder"); }); });
    root("Holder");
    EXPECT_EQ(log, (std::vector<std::string>{"spinner a", "spinner mover", "holder"}));
}

TEST_F(DisplayTree, PlayingAdvancesOneFramePerTickAndWraps) {
    Clip& h = root("Holder");
    h.playFrom(4);
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        frames(1);
        seen.push_back(h.currentFrame());
    }
    EXPECT_EQ(seen, (std::vector<int>{5, 1, 2, 3}));
    h.stop();
    frames(2);
    EXPECT_EQ(h.currentFrame(), 3);
}

TEST_F(DisplayTree, AScriptThatStopsOnTheLastFrameHoldsIt) {
    stage.bind("Holder", [](Clip& c) { c.setFrameScript("end", [](Clip& self) { self.stop(); }); });
    Clip& h = root("Holder");
    // Four ticks reach frame 5 and the other six must leave it there. Without the stop, ten ticks
    // over five frames would end on 1 again, so wrapping cannot give the expected 5.
    h.playFrom(1);
    frames(10);
    EXPECT_EQ(h.currentFrame(), 5);
    EXPECT_FALSE(h.isPlaying());
}

TEST_F(DisplayTree, KeyFramesInterpolateBetweenKeys) {
    Clip& h = root("Holder");
    struct Case { int frame; double x, alpha; bool visible; };
    // Frame 3 is midway between 1 and 5, and so are its x (20 of 40) and alpha (0.5). Visibility
    // is not blended: it holds at 3 and is off at 5.
    for (Case c : {Case{1, 0, 1, true}, Case{3, 20, 0.5, true}, Case{5, 40, 0, false}}) {
        h.showFrame(c.frame);
        Clip* m = h.child("mover");
        EXPECT_DOUBLE_EQ(m->x(), c.x) << "frame " << c.frame;
        EXPECT_DOUBLE_EQ(m->alpha(), c.alpha) << "frame " << c.frame;
        EXPECT_EQ(m->visible(), c.visible) << "frame " << c.frame;
    }
}

TEST_F(DisplayTree, AChildRemovedByAScriptStaysAwayUntilItsRunIsLeft) {
    Clip& h = root("Holder");
    h.showFrame(2);
    // b's run covers 2 to 4, so showing 3 must not bring it back. Frame 5 leaves the run, and 4
    // then enters it afresh from behind.
    h.removeChild(h.child("b"));
    h.showFrame(3);
    EXPECT_EQ(h.child("b"), nullptr);
    h.showFrame(5);
    h.showFrame(4);
    EXPECT_NE(h.child("b"), nullptr);
}

TEST_F(DisplayTree, PathsFindClipsByNameAndClass) {
    Clip& h = root("Holder");
    h.showFrame(2);
    EXPECT_EQ(stage.find("/b"), h.child("b"));
    EXPECT_EQ(stage.find("/@Spinner"), h.child("a")) << "the first of the class, depth-first";
    EXPECT_EQ(stage.find("/"), &h);
    EXPECT_EQ(stage.find("/nope"), nullptr);
    EXPECT_EQ(h.child("b")->path(), "/b");
}

// The order of one tick: timers, input, per-frame listeners, clips advancing, tweens, the
// after-tick step.
TEST_F(DisplayTree, OneTickRunsItsStepsInOrder) {
    std::vector<std::string> log;
    stage.bind("Button", [&](Clip& c) {
        c.setFrameScript(2, [&](Clip&) { log.push_back("advance"); });
        c.on(TouchEvent::Press, "log", [&](Clip&, const Touch&) { log.push_back("input"); });
    });
    Clip& pad = root("Pad");
    Clip* high = pad.child("high");
    high->play();
    // Zero delay and zero duration make the timer and the tween fall due in the single tick below.
    // The steps are set up in another order than they are logged, so the log shows the tick's own
    // order.
    stage.setTimeout(nullptr, 0, [&] { log.push_back("timer"); });
    stage.onEachFrame(nullptr, "frame", [&] { log.push_back("frame"); });
    stage.tween(high, TweenTarget{.x = 80}, 0, Easing::Linear, [&] { log.push_back("tween"); });
    stage.setAfterTick([&] { log.push_back("after"); });
    stage.queuePress({30, 30});
    stage.tick(Stage::kFrameMs);
    EXPECT_EQ(log, (std::vector<std::string>{"timer", "input", "frame", "advance", "tween", "after"}));
}

TEST_F(DisplayTree, AClipBuiltDuringATickDoesNotAdvanceInIt) {
    Clip& h = root("Holder");
    h.playFrom(1);  // frame 2 builds b, which starts playing at once
    stage.bind("Spinner", [](Clip& c) { c.play(); });
    frames(1);
    ASSERT_EQ(h.currentFrame(), 2);
    EXPECT_EQ(h.child("b")->currentFrame(), 1) << "built in this tick: no advance yet";
    // The Holder moves on to 3, still within b's run, so the same b is there to make its first
    // advance.
    frames(1);
    EXPECT_EQ(h.child("b")->currentFrame(), 2);
}

}  // namespace
}  // namespace qv::test
