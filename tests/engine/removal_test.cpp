// A script may remove its own clip or an ancestor: nothing dangles, and what a removed clip
// owned (timers, tweens, listeners) never runs again. Run under the sanitizers too.
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace qv::test {
namespace {

using Removal = StageFixture;

// The tap lands on low, whose handler removes the pad above it while the touch is still being
// delivered. The pad's own click listener would come next on the way up, so its count shows
// whether delivery stops at a removed clip.
TEST_F(Removal, AClickHandlerRemovesItsOwnAncestor) {
    Clip& scene = root("Scene");
    Clip* pad = scene.child("pad");
    int ancestorCalls = 0;
    pad->on(TouchEvent::Click, "after", [&](Clip&, const Touch&) { ++ancestorCalls; });
    pad->child("low")->on(TouchEvent::Click, "remove", [&](Clip& self, const Touch&) {
        self.parent()->removeFromParent();  // the pad, and this clip with it
        EXPECT_EQ(self.name(), "low") << "the running handler's clip is still alive";
    });
    tap({105, 105});
    EXPECT_EQ(scene.child("pad"), nullptr);
    EXPECT_EQ(ancestorCalls, 0) << "a removed ancestor takes no more of the touch";
    tap({105, 105});  // nothing there any more
}

// Each kind of owned callback is registered on the pad or its child, so removing the pad must
// cancel those of its descendants as well.
TEST_F(Removal, TimersTweensAndListenersOfARemovedClipAreCancelled) {
    Clip& scene = root("Scene");
    Clip* pad = scene.child("pad");
    Clip* low = pad->child("low");
    int fired = 0;
    stage.setTimeout(low, 100, [&] { ++fired; });
    stage.setInterval(pad, 50, [&] { ++fired; });
    stage.tween(low, TweenTarget{.x = 300}, 500, Easing::Default, [&] { ++fired; });
    stage.onEachFrame(low, "f", [&] { ++fired; });
    stage.onStageRelease(pad, "r", [&](Point) { ++fired; });
    // No clip owns this timer, so the removal cannot cancel it. It falls due at 10 ms, before the
    // 50 ms interval, the 100 ms timeout and the end of the 500 ms tween.
    stage.setTimeout(nullptr, 10, [&] { scene.removeChild(pad); });
    stage.runFor(20);
    // Calls made before the removal are allowed; only later ones count as failures.
    int afterRemoval = fired;
    stage.queuePress({5, 5});
    stage.queueRelease({5, 5});
    stage.runFor(2000);
    EXPECT_EQ(fired, afterRemoval);
    EXPECT_FALSE(stage.animating());
}

TEST_F(Removal, AFrameScriptReplacesTheScreenThatRunsIt) {
    stage.bind("Button", [&](Clip& c) {
        c.setFrameScript(2, [&](Clip& self) {
            // The scene is fetched first, because the way to it leads through the parent that the
            // next line detaches.
            Clip* scene = self.parent()->parent();
            scene->removeChild(self.parent());
            scene->addChild(stage.build("Holder", "next"));
        });
    });
    Clip& scene = root("Scene");
    scene.child("pad")->child("high")->playFrom(1);
    frames(3);
    EXPECT_EQ(scene.child("pad"), nullptr);
    ASSERT_NE(scene.child("next"), nullptr);
}

TEST_F(Removal, ReplacingTheRootCancelsEverythingTheOldTreeOwned) {
    Clip& scene = root("Scene");
    int fired = 0;
    // Owned by a child rather than the root, so cancelling must reach down the whole old tree.
    stage.setInterval(scene.child("pad"), 40, [&] { ++fired; });
    stage.setRoot(stage.build("Holder", "root"));
    stage.runFor(1000);
    EXPECT_EQ(fired, 0);
}

}  // namespace
}  // namespace qv::test
