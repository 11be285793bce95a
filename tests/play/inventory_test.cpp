// The inventory strip on the real root: consumption closes the strip up, a new item scrolls
// the strip back to its first page, the scroll bounds, and input during a flight.
#include <vector>

#include "play_fixture.h"

namespace qv::test {
namespace {

struct Inventory : PlayFixture {
    void SetUp() override {
        PlayFixture::SetUp();
        startInRoomOne();
    }
    Clip& md(int id) { return *ads->itemClip(id); }
    Clip& slot(int k) { return *ads->stripContent()->child("nn" + std::to_string(k)); }
    double contentY() { return ads->stripContent()->y(); }
};

TEST_F(Inventory, ConsumingTheMiddleItemClosesTheStripUp) {
    give({2, 3, 10});  // list 10, 3, 2
    run("select 3");
    ads->coomonremo();
    EXPECT_EQ(ads->array, (std::vector<int>{10, 2}));
    EXPECT_DOUBLE_EQ(md(2).y(), slot(1).y()) << "the item of slot 2 moved into slot 1";
    EXPECT_LT(md(3).x(), 0) << "the consumed item is out of view";
    EXPECT_EQ(md(3).currentFrame(), 1);
    EXPECT_TRUE(ads->root().childrenTouchable());
}

TEST_F(Inventory, RemovingAGivenItemNeedsNoSelection) {
    give({45, 2});
    ads->cam_used_fun();
    EXPECT_EQ(ads->array, (std::vector<int>{2}));
    EXPECT_DOUBLE_EQ(md(2).y(), slot(0).y());
}

TEST_F(Inventory, ScrollStopsAtBothEndsAndANewItemScrollsBackToTheFirstPage) {
    give({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    run("tap /pannals/Down_Arr\nwait 600");
    EXPECT_DOUBLE_EQ(contentY(), 0) << "Down does nothing at the first position";
    for (int i = 0; i < 6; ++i) run("tap /pannals/Up_Arr\nwait 600");
    EXPECT_DOUBLE_EQ(contentY(), -1625) << "Up stops at the sixth position (30 slots, five a page)";
    run("tap /pannals/Down_Arr\nwait 600\ntap /pannals/Down_Arr\nwait 600");
    EXPECT_DOUBLE_EQ(contentY(), -975) << "the fourth position";
    give({14});
    EXPECT_DOUBLE_EQ(contentY(), 0);
    EXPECT_DOUBLE_EQ(md(14).y(), slot(0).y());
}

TEST_F(Inventory, ATouchDuringAFlightDoesNothing) {
    give({2});
    ASSERT_EQ(hooks.give(3), "");
    stage.runFor(100);  // the flight takes 0.4 s
    EXPECT_FALSE(ads->root().childrenTouchable());
    const Point on2{46, 148};  // item 2, now in slot 1
    stage.queuePress(on2);
    stage.queueRelease(on2);
    stage.runFor(80);
    EXPECT_EQ(md(2).currentFrame(), 1);
    stage.runFor(400);
    EXPECT_TRUE(ads->root().childrenTouchable());
    run("select 2\nexpect /pannals/content/md2 frame 2");
}

TEST_F(Inventory, AMoveBetweenRoomsClearsTheSelection) {
    ads->var.all_wood_hitted = true;
    ads->setArrows();
    give({2});
    run("select 2\ntap /Right_btn\nexpect screen f1\nexpect /pannals/content/md2 frame 1");
}

// A counted item's badge sits inside its slot's frame (the slot's 2 px rim and rounded corner
// stay clear), so the count reads as part of the item rather than standing out of the strip.
TEST_F(Inventory, ACountBadgeStaysInsideItsSlot) {
    ads->var.ivory_taken1 = true;
    give({27});
    give({27});
    run("expect /pannals/content/md27/gtxt text \"2\"");
    Rect slotArea = slot(0).stageBounds();
    Rect inner{slotArea.x + 2, slotArea.y + 2, slotArea.w - 4, slotArea.h - 4};
    for (const char* part : {"badge", "gtxt"}) {
        Rect r = md(27).child(part)->stageBounds();
        EXPECT_GE(r.x, inner.x) << part;
        EXPECT_GE(r.y, inner.y) << part;
        EXPECT_LE(r.right(), inner.right()) << part;
        EXPECT_LE(r.bottom(), inner.bottom()) << part;
    }
}

}  // namespace
}  // namespace qv::test
