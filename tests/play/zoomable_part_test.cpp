// The zoomable part on the real root: a part of a close-up, four levels below the room
// holder, that hides the holder's back button while zoomed in and offers its own.
#include <gtest/gtest.h>

#include "close_up_fixture.h"
#include "play/hotspot_room.h"
#include "play/item_use/bare_touch.h"
#include "play/item_use/state_display.h"
#include "play/item_use/zoomable_part.h"

namespace qv::test {
namespace {

using namespace item_use;

const RoomRow kRoom{"FzRoom", {{1, nullptr, nullptr}}, nullptr};

struct Zoomable : CloseUpFixture {
    Zoomable() : CloseUpFixture("forms") {}

    void SetUp() override {
        PlayFixture::SetUp();
        bindRoom(stage, ads->play(), kRoom);
        bindStateDisplay(stage, ads->play(), {.className = "FzZoomSpot"});
        // Zoomed in on frames 2 and 3 (a touch on w2 leads from one to the next); a touch on
        // the slot on frame 3 ends on "s1", shown in place.
        FramePlan part("FzZoomPart");
        addZoomablePart(part, ads->play(), {.zoomedIn = {2, 3}, .zoomedOut = {1, "s1"}});
        addBareTouch(part, ads->play(), {.then = GoTo::show(2)});
        addBareTouch(part, ads->play(), {.frame = 2, .target = "w2", .then = GoTo::show(3)});
        addBareTouch(part, ads->play(), {.frame = 3, .target = "bb", .then = GoTo::show("s1")});
        part.stopAt("s1");
        part.bind(stage);
        startInRoomOne();
        putRoom("FzRoom");
    }
};

TEST_F(Zoomable, ZoomedInItHidesTheHoldersBackButtonAndItsOwnLeadsBack) {
    run("tap /holder/dor/m1\nwait 20\nexpect /holder/dor/m1 frame 2\nexpect /holder/Down_btn visible yes");
    Clip* part = stage.find("/holder/dor/m1/cu/zp");
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(holderButton(*part), stage.find("/holder/Down_btn")) << "found four parents up";

    const char* zp = "/holder/dor/m1/cu/zp";
    run(std::string("tap ") + zp + "/w1\nexpect " + zp + " frame 2\nexpect /holder/Down_btn visible no\n"
        "expect " + zp + "/dd hand yes\n"
        "tap " + zp + "/dd\nexpect " + zp + " frame 1\nexpect /holder/Down_btn visible yes\n"
        // Deeper in: the second zoomed frame keeps the button hidden and its own back button.
        "tap " + zp + "/w1\ntap " + zp + "/w2\nexpect " + zp + " frame 3\nexpect /holder/Down_btn visible no\n"
        "tap " + zp + "/dd\nexpect " + zp + " frame 1\nexpect /holder/Down_btn visible yes\n"
        // Finished in place: zoomed out, and the close-up closes with the holder's button.
        "tap " + zp + "/w1\ntap " + zp + "/w2\ntap " + zp + "/bb\nexpect " + zp + " label s1\n"
        "expect /holder/Down_btn visible yes\ntap /holder/Down_btn\nexpect /holder/dor/m1 frame 1");
}

}  // namespace
}  // namespace qv::test
