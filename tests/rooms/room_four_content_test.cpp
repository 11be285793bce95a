// Room four's code against the real content: the classes, frames, labels and children it
// relies on, where each hotspot's close-up stands, and the hint buttons of its close-ups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content.h"
#include "room_content.h"
#include "rooms/room_four/room_four.h"
#include "rooms/room_three/book_lock.h"

namespace qv::test {
namespace {

TEST(RoomFourContent, TheCodesExpectationsHold) {
    EXPECT_NO_THROW(content().check(roomFourExpectations()));
    EXPECT_NO_THROW(content().check(bookLockExpectations()));
}

TEST(RoomFourContent, LabelsStandOnTheFramesThePlayNeeds) {
    struct Case { const char* cls; const char* label; int frame; };
    const Case cases[] = {
        {"Symbol97_725", "s1", 34}, {"Symbol99_750", "s1", 19}, {"Symbol81_617", "s1", 16}, {"Symbol81_617", "s2", 17},
        {"Symbol81_617", "s3", 18}, {"Symbol81_617", "s4", 28}, {"Symbol81_617", "s5", 29},
    };
    for (const Case& c : cases) EXPECT_EQ(content().get(c.cls).frameOf(c.label), c.frame) << c.cls << " " << c.label;
}

TEST(RoomFourContent, EachHotspotOpensItsCloseUpOnFrameTwo) {
    struct Case { const char* hotspot; const char* cls; const char* closeUp; };
    const Case cases[] = {
        {"m1", "R4DresserSpot", "Symbol91_779"}, {"m2", "R4SackSpot", "Symbol93_771"},
        {"m3", "Symbol27_724", "Symbol97_725"},  {"m4", "Symbol28_730", ""},
        {"m5", "Symbol34_794", "Symbol95_796"},  {"m6", "R4CardsSpot", ""},
        {"m7", "Symbol29_733", "Symbol98_734"},  {"m8", "R4ChestSpot", "Symbol99_750"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hotspot);
        EXPECT_TRUE(holds("Symbol101_723", 1, c.cls, c.hotspot));
        if (*c.closeUp) {
            EXPECT_TRUE(holds(c.cls, 2, c.closeUp));
        }
    }
    // The four mask cards lie in m6's close-up, the false keyhole in the dresser's, the
    // keyhole on the key box's near look.
    for (const char* card : {"Symbol108_788", "Symbol110_790", "Symbol106_784", "Symbol103_792"})
        EXPECT_TRUE(holds("R4CardsSpot", 2, card)) << card;
    EXPECT_TRUE(holds("Symbol91_779", 1, "Symbol403_736"));
    EXPECT_TRUE(holds("Symbol98_734", 2, "Symbol402_742"));
}

TEST(RoomFourContent, EachCloseUpHasTheHintButtonOfItsPage) {
    struct Case { const char* cls; int frame; const char* hint; };
    const Case cases[] = {
        {"Symbol93_771", 1, "dfgdfgcopy38_773"}, {"Symbol97_725", 1, "dfgdfgcopy39_728"},
        {"Symbol98_734", 2, "dfgdfgcopy40_745"}, {"Symbol99_750", 3, "dfgdfgcopy41_762"},
        {"R4CardsSpot", 2, "dfgdfgcopy42_766"},  {"Symbol81_617", 17, "dfgdfgcopy31_623"},
    };
    for (const Case& c : cases) EXPECT_TRUE(holds(c.cls, c.frame, c.hint, "hh")) << c.cls;
}

}  // namespace
}  // namespace qv::test
