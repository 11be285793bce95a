// The drag-to-place form on a fixture: a disc dragged onto a ring. The ring's hole shows the
// test is of shapes, not boxes: a disc dropped in the hole lies inside the ring's box but
// touches none of its pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "play/hotspot_room.h"
#include "play/item_use/drag_target.h"
#include "play_fixture.h"

namespace qv::test {
namespace {

using namespace item_use;

const RoomRow kRoom{"FxDragRoom", {{1, nullptr, nullptr}}, nullptr};

struct DragTarget : PlayFixture {
    DragTarget() : PlayFixture("drag") {}

    void SetUp() override {
        PlayFixture::SetUp();
        bindRoom(stage, ads->play(), kRoom);
        bindDragTarget(stage, ads->play(), {.className = "FxDrag", .object = "m1", .place = "dd",
                                     .placed = &MyVar::object_hit, .whenPlaced = GoTo::show(2)});
        startInRoomOne();
        putRoom("FxDragRoom");
        run("tap /holder/dor/m1\nwait 20\nexpect /holder/dor/m1/cu frame 1\nexpect /holder/dor/m1/cu/m1 hand yes");
    }
    Clip& cu() {
        Clip* c = stage.find("/holder/dor/m1/cu");
        if (!c) throw std::runtime_error("the close-up is not open");
        return *c;
    }
    Clip& disc() { return *cu().child("m1"); }
    void expectHome() {
        EXPECT_DOUBLE_EQ(disc().x(), 200);
        EXPECT_DOUBLE_EQ(disc().y(), 200);
    }
};

TEST_F(DragTarget, ReleasesThatMissTheShapeSendTheObjectHomeAndChangeNothing) {
    struct Case {
        const char* to;
        int ms;
        const char* why;
    };
    const Case cases[] = {
        {"away", 600, "released far from the place"},
        {"band", 40, "a quick release leaves the trailing disc short of the ring"},
        {"hole", 2400, "inside the ring's box but on none of its pixels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        run(std::string("drag /holder/dor/m1/cu/m1 to /holder/dor/m1/cu/") + c.to + " " + std::to_string(c.ms));
        stage.runFor(Stage::kFrameMs * 3);  // no trailing after the release
        ASSERT_EQ(cu().currentFrame(), 1);
        expectHome();
        EXPECT_FALSE(ads->var.object_hit);
        EXPECT_EQ(cu().currentFrame(), 1);
        EXPECT_TRUE(disc().handCursor());
    }
}

TEST_F(DragTarget, ObjectTrailsThePointerByAShareOfTheDistanceEachFrame) {
    const Point start = disc().localToGlobal({0, 0});
    stage.queuePress(start);
    stage.runFor(Stage::kFrameMs);
    const Point to{start.x + 100, start.y - 50};
    stage.queueMove(to);
    double x = 200, y = 200;
    for (int f = 0; f < 4; ++f) {
        stage.runFor(Stage::kFrameMs);
        x += (300 - x) * 0.3;
        y += (150 - y) * 0.3;
        EXPECT_DOUBLE_EQ(disc().x(), std::round(x)) << "frame " << f;
        EXPECT_DOUBLE_EQ(disc().y(), std::round(y)) << "frame " << f;
    }
    // Resting on the pointer, it closes in on it.
    stage.runFor(Stage::kFrameMs * 60);
    EXPECT_DOUBLE_EQ(disc().x(), 300);
    EXPECT_DOUBLE_EQ(disc().y(), 150);
    stage.queueRelease(to);
    stage.runFor(Stage::kFrameMs);
    expectHome();
}

TEST_F(DragTarget, DropOnTheShapePlacesTheObjectOnceAndForAll) {
    run("drag /holder/dor/m1/cu/m1 to /holder/dor/m1/cu/band 1200\nexpect var object_hit true\n"
        "expect /holder/dor/m1/cu frame 2");
    // The stage listeners went with the placement: further presses and moves do nothing.
    stage.queuePress({220, 220});
    stage.queueMove({300, 300});
    stage.runFor(Stage::kFrameMs * 3);
    stage.queueRelease({300, 300});
    stage.runFor(Stage::kFrameMs);
    EXPECT_EQ(cu().currentFrame(), 2);
    // Reopened: placed already, so it goes on at once.
    run("tap /holder/Down_btn\ntap /holder/dor/m1\nwait 20\nexpect /holder/dor/m1/cu frame 2");
}

TEST_F(DragTarget, ClosingDuringADragTakesItsListenersAlongAndReopeningStartsAfresh) {
    const Point start = disc().localToGlobal({0, 0});
    stage.queuePress(start);
    stage.runFor(Stage::kFrameMs);
    stage.queueMove({start.x + 200, start.y});
    stage.runFor(Stage::kFrameMs * 5);
    EXPECT_GT(disc().x(), 250);
    // The close-up goes while the finger is still down (as the back key would close it).
    HotspotRoom::of(*stage.find("/holder/dor"))->endFun();
    stage.queueRelease({start.x + 200, start.y});
    stage.runFor(Stage::kFrameMs * 2);
    EXPECT_FALSE(ads->var.object_hit);
    run("tap /holder/dor/m1\nwait 20\nexpect /holder/dor/m1/cu frame 1");
    expectHome();
    run("drag /holder/dor/m1/cu/m1 to /holder/dor/m1/cu/band 1200\nexpect var object_hit true");
}

}  // namespace
}  // namespace qv::test
