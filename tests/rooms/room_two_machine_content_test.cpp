// The machine's, the staged close-ups' and the examine pages' code against the real
// content: what the code relies on, the frames the labels stand on, the targets living on
// their resting frames, the hint buttons and the panel's pages.
#include <gtest/gtest.h>

#include <string>

#include "engine/content.h"
#include "play/examine_pages.h"
#include "room_content.h"
#include "rooms/room_two/room_two_machine.h"

namespace qv::test {
namespace {

// Whether `cls` places a child named `name`, of any kind, on `frame`.
bool lives(const std::string& cls, int frame, const std::string& name) {
    // Both ends of the span count, and a name may be placed in several spans, so the first one
    // that covers the frame is enough. Only the placement is looked at: a child that lives here
    // may still be hidden or take no touch.
    for (const ChildDef& c : content().get(cls).children)
        if (c.name == name && c.from <= frame && frame <= c.to) return true;
    return false;
}

TEST(RoomTwoMachineContent, TheCodesExpectationsHold) {
    // A throw here is recorded as a failure and the test goes on, so the examine pages are still
    // checked when the machine's expectations do not hold.
    EXPECT_NO_THROW(content().check(roomTwoMachineExpectations()));
    EXPECT_NO_THROW(content().check(examinePageExpectations()));
}

TEST(RoomTwoMachineContent, LabelsStandOnTheFramesThePlayNeeds) {
    struct Case { const char* cls; const char* label; int frame; };
    // The cauldron's odd labels are where its stages come to rest, and the even ones stand one
    // frame later: s1 on 19 and s2 on 20, s3 on 32 and s4 on 33. Moving one label of a pair
    // without the other breaks that step.
    const Case cases[] = {
        {"Symbol58_507", "s1", 29},   {"Symbol58_507", "s2", 30},   {"Symbol58_507", "s3", 55},
        {"Symbol58_507", "s4", 56},   {"Symbol58_507", "s6", 57},   {"gfSymbol54_473", "s1", 19},
        {"gfSymbol54_473", "s2", 20}, {"gfSymbol54_473", "s3", 32}, {"gfSymbol54_473", "s4", 33},
        {"gfSymbol54_473", "s5", 42}, {"gfSymbol54_473", "s6", 43}, {"gfSymbol54_473", "s7", 114},
        {"gfSymbol54_473", "s8", 115}, {"gfSymbol54_473", "s9", 129}, {"Symbol196_239", "s1", 14},
    };
    for (const Case& c : cases) EXPECT_EQ(content().get(c.cls).frameOf(c.label), c.frame) << c.cls << " " << c.label;
}

TEST(RoomTwoMachineContent, EachTargetAndRewardLivesOnItsRestingFrame) {
    struct Case { const char* cls; const char* child; int frame; };
    // The frames are those where play waits for a touch. In Symbol58_507 they are frame 1, then
    // 29, 55 and 56 (s1, s3 and s4), then 90, which has no label. A target absent from its resting
    // frame would leave the player nothing to tap, and the room could not be finished.
    const Case cases[] = {
        {"Symbol55_496", "m1", 1},    {"Symbol55_496", "dd", 1},     {"Symbol55_496", "w1", 2},
        {"Symbol55_496", "pt1", 37},  {"Symbol55_496", "pt2", 37},   {"Symbol58_507", "w1", 1},
        {"Symbol58_507", "w3", 29},   {"Symbol58_507", "w4", 55},    {"Symbol58_507", "w5", 56},
        {"Symbol58_507", "pt", 90},   {"gfSymbol54_473", "w1", 1},   {"gfSymbol54_473", "w2", 19},
        {"gfSymbol54_473", "w3", 32}, {"gfSymbol54_473", "w4", 42},  {"gfSymbol54_473", "w5", 114},
        {"gfSymbol54_473", "sk", 129}, {"Symbol195_234", "w1", 1},   {"Symbol195_234", "sk", 2},
        {"Symbol196_239", "w1", 1},   {"Symbol196_239", "sk", 14},   {"Symbol197_244", "w1", 1},
        {"Symbol197_244", "sk", 27},  {"Symbol336_248", "w1", 1},    {"Symbol336_248", "w2", 2},
    };
    for (const Case& c : cases) EXPECT_TRUE(lives(c.cls, c.frame, c.child)) << c.cls << " " << c.child << " on " << c.frame;
}

TEST(RoomTwoMachineContent, EachCloseUpAndPageHasTheHintButtonOfItsPage) {
    struct Case { const char* cls; int frame; const char* hint; };
    const Case cases[] = {
        {"Symbol55_496", 1, "dfgdfgcopy19_499"},   {"Symbol55_496", 37, "dfgdfgcopy19_499"},
        {"Symbol58_507", 1, "dfgdfgcopy23_510"},   {"Symbol58_507", 90, "dfgdfgcopy23_510"},
        {"gfSymbol54_473", 1, "dfgdfgcopy14_476"}, {"gfSymbol54_473", 19, "dfgdfgcopy14_476"},
        {"gfSymbol54_473", 129, "dfgdfgcopy14_476"}, {"Symbol195_234", 1, "dfgdfgcopy43_236"},
        {"Symbol196_239", 1, "dfgdfgcopy44_240"},
    };
    for (const Case& c : cases) EXPECT_TRUE(holds(c.cls, c.frame, c.hint, "hh")) << c.cls << " on " << c.frame;
    // The loop above ties each close-up to its hint class; this one goes a level deeper and asks
    // that the class itself holds the face under the name HintMc.
    for (const char* hint : {"dfgdfgcopy14_476", "dfgdfgcopy19_499", "dfgdfgcopy23_510", "dfgdfgcopy43_236", "dfgdfgcopy44_240"})
        EXPECT_TRUE(holds(hint, 1, "R1HintFace", "HintMc")) << hint;
}

TEST(RoomTwoMachineContent, ThePanelShowsEachPageOnItsItemsFrame) {
    struct Case { int frame; const char* page; };
    // Every page goes by the same child name, so only the panel's frame decides which class is
    // found there. Frame 6 is not checked here.
    for (const Case& c : {Case{3, "Symbol195_234"}, Case{4, "Symbol196_239"}, Case{5, "Symbol197_244"}, Case{7, "Symbol336_248"}})
        EXPECT_TRUE(holds("ExaminePanel", c.frame, c.page, "page")) << c.page;
}

}  // namespace
}  // namespace qv::test
