// Room two's code against the real content: the classes, frames, labels and children it
// relies on, which close-up each hotspot opens, the crown lock's parts, and the hint buttons
// of pages 10 to 27 that room two carries.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/content.h"
#include "room_content.h"
#include "rooms/room_two/room_two.h"

namespace qv::test {
namespace {

// Every class that a clip of `cls` can show, itself included.
void reachable(const std::string& cls, std::set<std::string>& seen) {
    if (!seen.insert(cls).second) return;
    for (const ChildDef& c : content().get(cls).children)
        if (!c.className.empty()) reachable(c.className, seen);
}

TEST(RoomTwoContent, TheCodesExpectationsHold) { EXPECT_NO_THROW(content().check(roomTwoExpectations())); }

TEST(RoomTwoContent, LabelsStandOnTheFramesThePlayNeeds) {
    struct Case { const char* cls; const char* label; int frame; };
    const Case cases[] = {
        {"OGHJOSymbol64_531", "s1", 2}, {"OGHJOSymbol64_531", "s2", 34}, {"OGHJOKPKP_549", "s2", 18},
        {"OGHJOKPKP_549", "s3", 40},    {"Symbol61_446", "s1", 17},      {"Symbol61_446", "s2", 18},
    };
    for (const Case& c : cases) EXPECT_EQ(content().get(c.cls).frameOf(c.label), c.frame) << c.cls << " " << c.label;
}

TEST(RoomTwoContent, EachHotspotOpensItsCloseUpOnFrameTwo) {
    struct Case { const char* hotspot; const char* cls; int frames; const char* closeUp; };
    const Case cases[] = {
        {"m1", "R2CrownSpot", 2, "OGHJOSymbol64_531"}, {"m2", "Symbol15_462", 3, "Symbol60_464"},
        {"m3", "Symbol39_517", 3, "Symbol50_518"},     {"m4", "Symbol65_525", 3, "Symbol66_526"},
        {"m5", "Symbol7_430", 3, "R2FlowerClue"},      {"m6", "R2CupSpot", 2, "Symbol52_433"},
        {"m7", "Symbol14_445", 3, "Symbol61_446"},     {"m8", "Symbol13_440", 3, "Symbol53_441"},
        {"m9", "Symbol17_472", 3, "gfSymbol54_473"},   {"m10", "R2MouseSpot", 2, "Symbol59_466"},
        {"m11", "Symbol37_495", 4, "Symbol55_496"},    {"m12", "Symbol38_506", 3, "Symbol58_507"},
        {"m13", "Symbol36_490", 3, "Symbol57_491"},    {"m14", "R2TowelSpot", 2, "Symbol56_524"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hotspot);
        auto m = placed("Symbol11_429", c.hotspot);
        ASSERT_EQ(m.size(), 1u);
        EXPECT_EQ(m[0]->className, c.cls);
        EXPECT_EQ(content().get(c.cls).frames, c.frames);
        EXPECT_TRUE(holds(c.cls, 2, c.closeUp));
        // The closed looks take the touch that opens the close-up.
        for (int f = 1; f <= c.frames; ++f) {
            if (f == 2) continue;
            bool touchable = false;
            for (const ChildDef& ch : content().get(c.cls).children)
                if (ch.from <= f && f <= ch.to && ch.hit.kind != HitArea::Kind::None) touchable = true;
            EXPECT_TRUE(touchable) << "frame " << f;
        }
    }
}

TEST(RoomTwoContent, OneCrownPartStartsTheRevealAndAllSixRestTogether) {
    int triggers = 0;
    for (int k = 1; k <= 6; ++k) {
        auto b = placed("OGHJOSymbol64_531", "b" + std::to_string(k));
        ASSERT_EQ(b.size(), 1u) << k;
        EXPECT_EQ(content().get(b[0]->className).frames, 35) << k;
        EXPECT_EQ(b[0]->to, 34) << k;
        if (b[0]->className == "OGHJOSymbol6_541") ++triggers;
    }
    EXPECT_EQ(triggers, 1);
    EXPECT_TRUE(holds("OGHJOSymbol64_531", 1, "OGHJOKPKP_549"));
    EXPECT_TRUE(holds("OGHJOSymbol64_531", 34, "OGHJOKPKP_549"));
    // The door's slots live from the shapes' frame to the open door, so the keyhole keeps them.
    for (const char* b : {"b1", "b2"}) {
        auto slot = placed("Symbol61_446", b);
        ASSERT_EQ(slot.size(), 1u) << b;
        EXPECT_EQ(slot[0]->from, 2) << b;
        EXPECT_EQ(slot[0]->to, 37) << b;
        EXPECT_EQ(content().get(slot[0]->className).frames, 2) << b;
    }
}

TEST(RoomTwoContent, RoomTwoCarriesTheHintButtonsOfItsPages) {
    std::set<std::string> shown;
    reachable("Symbol11_429", shown);
    // Pages 10 to 27; three of them belong to the machine and the staged close-ups.
    const char* const pages[] = {"dfgdfgcopy7_521",  "dfgdfgcopy8_528",  "dfgdfgcopy9_438",  "dfgdfgcopy10_555",
                                 "dfgdfgcopy11_443", "dfgdfgcopy12_453", "dfgdfgcopy13_458", "dfgdfgcopy15_480",
                                 "dfgdfgcopy16_482", "dfgdfgcopy17_484", "dfgdfgcopy18_487", "dfgdfgcopy20_502",
                                 "dfgdfgcopy21_470", "dfgdfgcopy22_492", "dfgdfgcopy24_512"};
    for (const char* p : pages) {
        EXPECT_TRUE(shown.count(p)) << p;
        EXPECT_FALSE(placed(p, "HintMc").empty()) << p;
    }
    // Every close-up of this room's own has its hint button.
    for (const char* cls : {"OGHJOSymbol64_531", "Symbol61_446", "Symbol50_518", "Symbol66_526", "Symbol52_433",
                            "Symbol53_441", "Symbol59_466", "Symbol57_491", "Symbol60_464", "Symbol56_524"})
        EXPECT_FALSE(placed(cls, "hh").empty()) << cls;
    EXPECT_TRUE(holds("Symbol7_430", 2, "dfgdfgcopy21_470"));
}

}  // namespace
}  // namespace qv::test
