// The hotspot protocol on a fixture room of three hotspots: m1 always open, m2 done with once
// `key_taken` is set, m3 armed only once `all_wood_hitted` is set.
#include "play/hotspot_room.h"

#include "play_fixture.h"

namespace qv::test {
namespace {

const RoomRow kTestRoom{"TestRoom",
                        {{1, nullptr, nullptr},
                         {2, [](const MyVar& v) { return v.key_taken; }, nullptr},
                         {3, nullptr, [](const MyVar& v) { return v.all_wood_hitted; }}},
                        nullptr};

struct Hotspots : PlayFixture {
    void SetUp() override {
        PlayFixture::SetUp();
        bindRoom(stage, ads->play(), kTestRoom);
        startInRoomOne();
        putRoom("TestRoom");
    }
};

TEST_F(Hotspots, OpeningShowsTheCloseUpAfter10MsAndTheBackButtonClosesIt) {
    run("expect /holder/dor/m1 hand yes\n"
        "tap /holder/dor/m1\n"
        "wait 20\n"
        "expect var HitClip true\n"
        "expect /holder/Down_btn visible yes\n"
        "expect /holder/dor/m1 frame 2\n"
        "expect var TopCount 1\n"
        "expect /Right_btn visible no\n"
        "tap /holder/Down_btn\n"
        "expect var TopCount 0\n"
        "expect var HitClip false\n"
        "expect /holder/Down_btn visible no\n"
        "expect /holder/dor/m1 frame 1\n"
        "expect /holder/dor/m1 hand yes\n");
    // The hotspot went back to the depth the room was built with.
    Clip& room = *stage.find("/holder/dor");
    EXPECT_EQ(room.childIndex(room.child("m1")), 0);
}

// An item selected while a close-up is open must not stay selected in the room view, where
// a target (the jar under the tap) would take it at once.
TEST_F(Hotspots, ClosingACloseUpDropsTheSelection) {
    give({5});
    run("tap /holder/dor/m1\n"
        "wait 20\n"
        "select 5\n"
        "expect /pannals/content/md5 frame 2\n"
        "tap /holder/Down_btn\n"
        "expect /pannals/content/md5 frame 1\n");
}

TEST_F(Hotspots, TwoQuickTouchesOpenItOnce) {
    int opened = 0;
    stage.find("/holder/dor/m1")->setFrameScript(2, [&](Clip&) { ++opened; });
    stage.queuePress({160, 110});
    stage.queueRelease({160, 110});
    stage.queuePress({160, 110});
    stage.queueRelease({160, 110});
    stage.runFor(200);
    EXPECT_EQ(opened, 1);
}

TEST_F(Hotspots, AGateThatHoldsLeavesTheHotspotInertAlsoRightAfterItsCloseUpClosedIt) {
    run("tap /holder/dor/m2\n"
        "wait 20\n"
        "expect /holder/dor/m2 frame 2\n"
        "set key_taken true\n"
        "tap /holder/Down_btn\n"
        "expect /holder/dor/m2 hand no\n"
        "tap /holder/dor/m2\n"
        "wait 100\n"
        "expect /holder/dor/m2 frame 1\n"
        "expect var TopCount 0\n");
}

TEST_F(Hotspots, AFurtherConditionKeepsAHotspotInertUntilItHolds) {
    run("expect /holder/dor/m3 hand no\n"
        "tap /holder/dor/m3\n"
        "wait 100\n"
        "expect /holder/dor/m3 frame 1\n"
        "set all_wood_hitted true\n"
        "tap /holder/dor/m1\n"
        "wait 20\n"
        "tap /holder/Down_btn\n"
        "expect /holder/dor/m3 hand yes\n"
        "tap /holder/dor/m3\n"
        "wait 20\n"
        "expect /holder/dor/m3 frame 2\n");
}

TEST_F(Hotspots, ARecordedCloseUpOpensAgainWhenTheRoomIsBuilt) {
    ads->var.TopCount = 2;
    putRoom("TestRoom");
    run("expect /holder/dor/m2 frame 2\n"
        "expect /holder/Down_btn visible yes\n"
        "expect /Left_btn visible no\n"
        "expect /Right_btn visible no\n"
        "expect var HitClip true\n"
        "expect /holder/dor/m1 hand no\n");
    Clip& room = *stage.find("/holder/dor");
    EXPECT_EQ(room.childIndex(room.child("m2")), 2) << "raised above the other hotspots";
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

// A view inside a close-up (as the upper view sits inside room three's hotspot): its own
// close-ups use its holder's back button in place of the room's.
const RoomRow kOuterRoom{"TestRoomWithView", {{1, nullptr, nullptr}}, nullptr};
const RoomRow kInnerView{"TestView", {{1, nullptr, nullptr}, {2, [](const MyVar& v) { return v.key_taken; }, nullptr}}, nullptr, true};

struct InnerView : PlayFixture {
    void SetUp() override {
        PlayFixture::SetUp();
        bindRoom(stage, ads->play(), kOuterRoom);
        bindRoom(stage, ads->play(), kInnerView);
        bindInnerHolder(stage, ads->play(), "TestViewHolder");
        startInRoomOne();
        putRoom("TestRoomWithView");
    }
};

TEST_F(InnerView, ItsCloseUpsSwapTheBackButtonsAndCloseBackIntoTheView) {
    run("tap /holder/dor/m1\n"
        "wait 20\n"
        "expect /holder/Down_btn visible yes\n"
        "expect /holder/dor/m1/upper/dd_btn visible no\n"
        "tap /holder/dor/m1/upper/view/m1\n"
        "wait 20\n"
        "expect /holder/dor/m1/upper/view/m1 frame 2\n"
        "expect var TopCount 1\n"
        "expect /holder/Down_btn visible no\n"
        "expect /holder/dor/m1/upper/dd_btn visible yes\n"
        "tap /holder/dor/m1/upper/dd_btn\n"
        "expect /holder/dor/m1/upper/view/m1 frame 1\n"
        "expect /holder/Down_btn visible yes\n"
        "expect /holder/dor/m1/upper/dd_btn visible no\n"
        "expect /Right_btn visible no\n"
        "expect /holder/dor/m1 frame 2\n"
        "tap /holder/Down_btn\n"
        "expect /holder/dor/m1 frame 1\n");
}

// The record names the room's hotspot that holds the view all the while one of the view's own
// is open, so that a stored game reopens the view, not a hotspot of the room with the view's
// number; closing the view's close-up leaves the room's recorded as open.
TEST_F(InnerView, TheRecordKeepsNamingTheRoomsHotspotWhileTheViewsAreOpen) {
    run("tap /holder/dor/m1\nwait 20\nexpect var TopCount 1\n"
        "tap /holder/dor/m1/upper/view/m2\nwait 20\n"
        "expect /holder/dor/m1/upper/view/m2 frame 2\nexpect var TopCount 1\nexpect var HitClip true\n"
        "tap /holder/dor/m1/upper/dd_btn\nexpect var TopCount 1\nexpect var HitClip true\n"
        "tap /holder/Down_btn\nexpect var TopCount 0\nexpect var HitClip false");
}

TEST_F(InnerView, AViewNeverReopensARecordedNumber) {
    // TopCount is one field for the rooms and the view: the view only arms its hotspots.
    run("tap /holder/dor/m1\nwait 20\nexpect /holder/dor/m1/upper/view/m1 hand yes\nexpect /holder/dor/m1/upper/view/m1 frame 1");
}

}  // namespace
}  // namespace qv::test
