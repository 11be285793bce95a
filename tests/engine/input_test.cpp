// Touch dispatch: the topmost touchable clip takes the touch, it bubbles to the ancestors,
// the two touch switches, clicks, stage-wide release, listeners under keys, the hand cursor.
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace qv::test {
namespace {

struct Input : StageFixture {
    std::vector<std::string> log;
    // Logs "what self<target": first the clip whose handler runs, then the clip that took the
    // touch. "press pad<low" is thus a press on low that has bubbled up to pad.
    void record(Clip& c, TouchEvent ev, const std::string& what) {
        c.on(ev, "log", [this, what](Clip& self, const Touch& t) { log.push_back(what + " " + self.name() + "<" + t.target->name()); });
    }
};

TEST_F(Input, TopmostClipTakesTheTouchAndItBubbles) {
    Clip& scene = root("Scene");
    Clip* pad = scene.child("pad");
    record(*pad->child("low"), TouchEvent::Press, "press");
    record(*pad->child("high"), TouchEvent::Press, "press");
    record(*pad, TouchEvent::Press, "press");
    struct Case { Point p; std::vector<std::string> expect; };
    // The order within each list matters: the clip that was hit comes first, then its parent.
    const std::vector<Case> cases = {
        {{105, 105}, {"press low<low", "press pad<low"}},
        {{125, 125}, {"press high<high", "press pad<high"}},  // both overlap here: high is on top
        {{190, 190}, {"press pad<pad"}},                      // only the pad's own area
        {{300, 300}, {}},
    };
    for (auto& c : cases) {
        log.clear();
        stage.queuePress(c.p);
        // Press and release wait in the queue and are both handled by the one tick, so no press is
        // still held when the next case starts.
        stage.queueRelease(c.p);
        frames(1);
        EXPECT_EQ(log, c.expect) << "at " << c.p.x << "," << c.p.y;
    }
}

TEST_F(Input, TouchSwitches) {
    Clip& scene = root("Scene");
    Clip* pad = scene.child("pad");
    Clip* high = pad->child("high");
    struct Case { const char* name; bool padSelf, padChildren, highSelf; Point p; const char* target; };
    // Each case sets all three switches, so nothing carries over from the one before. An empty
    // target means that no clip is hit. The last two cases show the difference between the pad's
    // switches: turning off the pad itself leaves its children reachable, while turning off both
    // shuts out high as well, although its own switch is on.
    const std::vector<Case> cases = {
        {"all on", true, true, true, {145, 145}, "high"},
        {"high off: the touch falls through to the pad", true, true, false, {145, 145}, "pad"},
        {"children off: the pad takes its children's touches", true, false, true, {145, 145}, "pad"},
        {"pad fully off: nothing below takes it", false, false, true, {145, 145}, ""},
        {"pad itself off, children on", false, true, true, {145, 145}, "high"},
    };
    for (auto& c : cases) {
        pad->setTouchable(c.padSelf);
        pad->setChildrenTouchable(c.padChildren);
        high->setTouchable(c.highSelf);
        Clip* t = stage.hitTest(c.p);
        EXPECT_EQ(t ? t->name() : "", c.target) << c.name;
    }
}

TEST_F(Input, DecorationClipsAreTransparent) {
    Clip& scene = root("Scene");
    // The decor sits on top of the pad's "high" button but takes no touches.
    Clip* t = stage.hitTest({130, 130});
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name(), "high");
    // The test never sets this switch; the clip is already untouchable when the scene is built.
    EXPECT_FALSE(scene.child("decor")->touchable());
}

TEST_F(Input, ClickNeedsPressAndReleaseOnTheSameClip) {
    Clip& scene = root("Scene");
    Clip* pad = scene.child("pad");
    record(*pad->child("low"), TouchEvent::Click, "click");
    record(*pad->child("high"), TouchEvent::Click, "click");
    stage.queuePress({105, 105});
    // The release lands on high. Both buttons are recorded, so a click wrongly given to either the
    // pressed or the released clip would show in the log.
    stage.queueRelease({145, 145});
    frames(1);
    EXPECT_TRUE(log.empty()) << "released over another clip";
    stage.queuePress({105, 105});
    // The pointer moves by a pixel but stays on low, and that still counts as a click.
    stage.queueRelease({106, 106});
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"click low<low"}));
}

TEST_F(Input, StageReleaseReachesADragThatLeftItsClip) {
    Clip& scene = root("Scene");
    Clip* low = scene.child("pad")->child("low");
    std::vector<Point> released;
    low->on(TouchEvent::Press, "drag", [&](Clip& self, const Touch&) {
        // The listener is added while the press is being handled, and the release waits in the
        // same queue. Events must therefore be handled one after another for the listener to be in
        // place in time. It hears the release although (700, 400) is far outside low.
        stage.onStageRelease(&self, "drop", [&](Point p) { released.push_back(p); });
    });
    stage.queuePress({105, 105});
    stage.queueMove({400, 300});
    stage.queueRelease({700, 400});
    frames(1);
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0].x, 700);
    EXPECT_EQ(stage.pointer().x, 700);
}

TEST_F(Input, ArmingAKeyTwiceKeepsOneHandlerAndDisarmingRemovesExactlyIt) {
    Clip& scene = root("Scene");
    Clip* low = scene.child("pad")->child("low");
    int a = 0, b = 0;
    low->on(TouchEvent::Press, "a", [&](Clip&, const Touch&) { ++a; });
    // The amounts tell which handler ran: 1 for the first alone, 100 for the second alone, 101 for
    // both. The expected 1 means that arming a key already in use leaves the first handler in
    // place.
    low->on(TouchEvent::Press, "a", [&](Clip&, const Touch&) { a += 100; });
    low->on(TouchEvent::Press, "b", [&](Clip&, const Touch&) { ++b; });
    tap({105, 105});
    low->off(TouchEvent::Press, "a");
    tap({105, 105});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
}

TEST_F(Input, AHandlerThatDisarmsAnotherStopsItInTheSameTouch) {
    Clip& scene = root("Scene");
    Clip* low = scene.child("pad")->child("low");
    int second = 0;
    // The list of handlers changes while the press is still being given out, so a handler must be
    // checked again just before it is called; one removed in the meantime must not run.
    low->on(TouchEvent::Press, "first", [&](Clip& self, const Touch&) { self.off(TouchEvent::Press, "second"); });
    low->on(TouchEvent::Press, "second", [&](Clip&, const Touch&) { ++second; });
    tap({105, 105});
    EXPECT_EQ(second, 0);
}

TEST_F(Input, HandCursorFollowsTheClipUnderThePointer) {
    Clip& scene = root("Scene");
    Clip* pad = scene.child("pad");
    pad->child("high")->setHandCursor(true);
    EXPECT_TRUE(stage.handAt({145, 145}));
    EXPECT_FALSE(stage.handAt({105, 105}));
    // The pad now takes the touch at this point itself, and it has no hand cursor of its own.
    pad->setChildrenTouchable(false);
    EXPECT_FALSE(stage.handAt({145, 145})) << "with input off on the pad, its children show no hand";
}

TEST_F(Input, HiddenClipsTakeNoTouches) {
    Clip& scene = root("Scene");
    Clip* pad = scene.child("pad");
    pad->child("high")->setVisible(false);
    Clip* t = stage.hitTest({145, 145});
    ASSERT_NE(t, nullptr);
    // A hidden clip does not block the touch; what lies beneath it takes it. Hiding the pad then
    // takes its whole subtree out of reach.
    EXPECT_EQ(t->name(), "pad");
    pad->setVisible(false);
    EXPECT_EQ(stage.hitTest({145, 145}), nullptr);
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

// A window onto scrolled content: what lies outside it is neither drawn nor touched.
TEST_F(Input, AClipRectCutsDrawingAndTouchesToItsWindow) {
    Clip& scene = root("Scene");
    Clip* pad = scene.child("pad");
    // high covers 120 to 160 in the scene, so the window from 100 to 130 cuts through it: 125 is
    // on the visible part, 145 on the part cut off.
    pad->setClipRect(Rect{100, 100, 30, 30});  // in the scene's coordinates: the pad moves, the window stays
    Clip* t = stage.hitTest({125, 125});
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name(), "high") << "inside the window";
    EXPECT_EQ(stage.hitTest({145, 145}), nullptr) << "high still lies there, but outside the window";
    auto img = std::make_shared<Image>(40, 40, 0xFFFFFFFF);
    // Gives high something to draw, so that the list has an item to look at. The picture is opaque
    // all over and fills high's area, so touches there are not lost to clear pixels.
    pad->child("high")->setImage(img);
    const DrawList& list = stage.drawList();
    ASSERT_FALSE(list.items.empty());
    // The picture was set on the child, yet its item carries the window of the pad above it.
    const DrawItem& item = list.items.back();
    EXPECT_TRUE(item.clipped);
    EXPECT_DOUBLE_EQ(item.clip.x, 100);
    EXPECT_DOUBLE_EQ(item.clip.right(), 130);
    pad->setPosition(80, 80);  // scrolled: high now lies at 100..140, cut at 130
    EXPECT_NE(stage.hitTest({125, 125}), nullptr);
    // After the move the pad itself covers this point; only the window, which has stayed at 100,
    // keeps the touch out.
    EXPECT_EQ(stage.hitTest({95, 95}), nullptr) << "outside the window";
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

// A picture of 20 x 20 whose left half is opaque and right half clear.
ImagePtr halfOpaque() {
    auto img = std::make_shared<Image>(20, 20, 0);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 10; ++x) img->at(x, y) = 0xFF00FF00;
    return img;
}

TEST_F(Input, PicturesTakeTouchesOnTheirOpaquePixelsOnly) {
    Clip& scene = root("Scene");
    ClipPtr pic = stage.makeEmpty("pic");
    pic->setImage(halfOpaque());
    pic->setPosition(600, 300);
    scene.addChild(pic);
    // Local x is 5, in the opaque half; the second touch, at 615, has local x 15, in the clear
    // half.
    Clip* t = stage.hitTest({605, 310});
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name(), "pic");
    EXPECT_NE(stage.hitTest({615, 310}), pic.get()) << "the clear half lets the touch through";
}

TEST_F(Input, ShapesOverlapByTheirVisiblePixelsNotTheirBoxes) {
    Clip& scene = root("Scene");
    ClipPtr a = stage.makeEmpty("a"), b = stage.makeEmpty("b");
    a->setImage(halfOpaque());
    b->setImage(halfOpaque());
    scene.addChild(a);
    scene.addChild(b);
    struct Case { double bx; bool overlap; };
    // b's opaque half starts at bx; a's opaque half covers 0..10.
    for (Case c : {Case{5, true}, Case{12, false}, Case{-8, true}, Case{-15, false}}) {
        b->setPosition(c.bx, 0);
        EXPECT_EQ(stage.shapesOverlap(*a, *b), c.overlap) << "b at " << c.bx;
    }
    // Back where the shapes did overlap, so only the hiding can change the answer.
    b->setPosition(5, 0);
    b->setVisible(false);
    EXPECT_FALSE(stage.shapesOverlap(*a, *b)) << "a hidden shape overlaps nothing";
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

TEST_F(Input, AnArmedPictureTakesItsOwnTouches) {
    Clip& scene = root("Scene");
    Clip* pic = scene.child("picture");  // square.svg at 400,0; no graphics here, so its box counts
    ASSERT_NE(pic, nullptr);
    Clip* t = stage.hitTest({405, 5});
    EXPECT_EQ(t, &scene) << "a bare picture is part of its parent";
    int taken = 0;
    // Arming a handler is what makes the picture a target of its own: the same point hit the scene
    // just before, and no switch was changed in between.
    pic->on(TouchEvent::Press, "take", [&](Clip&, const Touch&) { ++taken; });
    EXPECT_EQ(stage.hitTest({405, 5}), pic);
    tap({405, 5});
    EXPECT_EQ(taken, 1);
}

}  // namespace
}  // namespace qv::test
