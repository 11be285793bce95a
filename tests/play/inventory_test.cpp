// The inventory strip on the real root: consumption closes the strip up, a new item scrolls
// the strip back to its first page, its pages end at the last item, its slots, and input
// during a flight.
#include <set>
#include <vector>

#include "play/item_catalogue.h"
#include "play_fixture.h"

namespace qv::test {
namespace {

struct Inventory : PlayFixture {
    void SetUp() override {
        PlayFixture::SetUp();
        startInRoomOne();
    }
    Clip& md(int id) { return *ads->play().inventory.itemClip(id); }
    Clip& slot(int k) { return *ads->play().inventory.stripContent()->child("nn" + std::to_string(k)); }
    double contentY() { return ads->play().inventory.stripContent()->y(); }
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

// Items 1 … n, taken in that order.
std::vector<int> firstItems(int n) {
    std::vector<int> ids;
    for (int i = 1; i <= n; ++i) ids.push_back(i);
    return ids;
}

TEST_F(Inventory, TheStripTurnsToThePageOfTheLastItemAndNoFurther) {
    struct Case { int items; double lastY; };
    // Five slots a page: a sixth item opens a second page, an eleventh a third.
    for (Case c : {Case{0, 0}, Case{5, 0}, Case{6, -325}, Case{10, -325}, Case{11, -650}}) {
        SCOPED_TRACE(c.items);
        ads->array.clear();
        ads->funloop();
        give(firstItems(c.items));
        run("tap /pannals/Down_Arr\nwait 600");
        EXPECT_DOUBLE_EQ(contentY(), 0) << "Down does nothing on the first page";
        for (int i = 0; i < 4; ++i) run("tap /pannals/Up_Arr\nwait 600");
        EXPECT_DOUBLE_EQ(contentY(), c.lastY);
        // An arrow with no page its way takes no touch.
        run("expect /pannals/Up_Arr touchable no");
        run(std::string("expect /pannals/Down_Arr touchable ") + (c.lastY < 0 ? "yes" : "no"));
        run("tap /pannals/Down_Arr\nwait 600\ntap /pannals/Down_Arr\nwait 600");
        EXPECT_DOUBLE_EQ(contentY(), 0);
    }
}

TEST_F(Inventory, UpMovesTheItemsUpAndANewItemTurnsBackToTheFirstPage) {
    give(firstItems(8));  // item 2 in slot 6, on the second page
    const double before = md(2).stageBounds().y;
    run("expect /pannals/content/md2 touchable no\ntap /pannals/Up_Arr\nwait 600");
    EXPECT_DOUBLE_EQ(md(2).stageBounds().y, before - 325) << "the items moved the way the arrow points";
    run("expect /pannals/content/md2 touchable yes\nexpect /pannals/content/md8 touchable no");
    give({14});
    EXPECT_DOUBLE_EQ(contentY(), 0);
    EXPECT_DOUBLE_EQ(md(14).y(), slot(0).y());
}

TEST_F(Inventory, AStripLeftOnAPageThatEmptiesTurnsBack) {
    give(firstItems(6));  // item 1 alone on the second page
    run("tap /pannals/Up_Arr\nwait 600");
    ASSERT_DOUBLE_EQ(contentY(), -325);
    ads->play().inventory.removeItem(1);
    stage.runFor(200);
    EXPECT_DOUBLE_EQ(contentY(), 0);
    run("expect /pannals/Up_Arr touchable no\nexpect /pannals/Down_Arr touchable no");
}

TEST_F(Inventory, TheStripHasWholePagesForTheMostItemsPlayHoldsAndPagesOnBeyond) {
    Clip& content = *ads->play().inventory.stripContent();
    auto slots = [&] {
        int n = 0;
        while (content.child("nn" + std::to_string(n))) ++n;
        return n;
    };
    EXPECT_GE(slots(), kMaxHeldItems);
    EXPECT_LT(slots(), kMaxHeldItems + 5) << "no page more than the most items play holds needs";
    EXPECT_EQ(slots() % 5, 0);
    // A list longer than play can make (set up by hand) goes on over further pages: every
    // item in a slot of its own, and the last one reached with the arrows.
    const int many = 40;
    give(firstItems(many));
    EXPECT_EQ(slots(), 40);
    std::set<double> ys;
    for (int id = 1; id <= many; ++id) ys.insert(md(id).y());
    EXPECT_EQ(ys.size(), static_cast<size_t>(many)) << "no two items share a slot";
    run("select 1\nexpect /pannals/content/md1 frame 2");
    EXPECT_DOUBLE_EQ(contentY(), -7 * 325);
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
