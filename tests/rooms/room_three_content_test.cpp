// Room three's code against the real content: the classes, frames, labels and children it
// relies on, where each close-up and part stands, and the cells of the sliding-tile box laid
// out as its neighbour table says.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/content.h"
#include "rooms/room_three/room_three.h"
#include "room_content.h"

namespace qv::test {
namespace {

TEST(RoomThreeContent, TheCodesExpectationsHold) { EXPECT_NO_THROW(content().check(roomThreeExpectations())); }

TEST(RoomThreeContent, EachHotspotOpensItsCloseUpOnFrameTwo) {
    struct Case { const char* hotspot; const char* cls; const char* closeUp; };
    const Case cases[] = {
        {"m1", "Symbol35_675", "R3DeskView"},     {"m2", "R3CupboardSpot", "Symbol68_565"},
        {"m3", "Symbol20_576", ""},               {"m4", "R3PotSpot", "Symbol84_571"},
        {"m5", "R3RadioSpot", "Symbol69_632"},    {"m6", "R3TripodSpot", "vySymbol70_672"},
        {"m7", "R3BookSpot", "Symbol81_617"},     {"m8", "Symbol21_579", ""},
        {"m9", "R3EaselSpot", "Symbol86_634"},    {"m10", "R3ChestSpot", "R3ChestView"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hotspot);
        auto m = placed("Symbol54_563", c.hotspot);
        ASSERT_EQ(m.size(), 1u);
        EXPECT_EQ(m[0]->className, c.cls);
        if (*c.closeUp) {
            EXPECT_TRUE(holds(c.cls, 2, c.closeUp));
        }
    }
}

// The parts that find the holder's back button up their parents, and the papers and the lock,
// which stand in the room view so that they stay within reach.
TEST(RoomThreeContent, ThePartsStandWhereThePlayReachesThem) {
    EXPECT_TRUE(holds("R3DeskView", 1, "Symbol67_676", "box"));
    EXPECT_TRUE(holds("R3DeskView", 1, "Symbol89_697", "wheel"));
    EXPECT_TRUE(holds("Symbol86_634", 1, "Symbol87_636"));
    EXPECT_TRUE(holds("R3ChestView", 1, "Symbol78_643"));
    EXPECT_TRUE(holds("R3ChestView", 1, "Symbol79_654"));
    for (const char* ham : {"Symbol225_645", "fsfg_649", "gdfgfdg_651", "ergdhf_650"})
        EXPECT_TRUE(holds("Symbol78_643", 1, ham)) << ham;
    for (const char* paper : {"Symbol348_686", "Symbol349_688", "Symbol351_690", "Symbol352_693", "Symbol353_695"})
        EXPECT_TRUE(holds("Symbol54_563", 1, paper)) << paper;
    EXPECT_TRUE(holds("Symbol54_563", 1, "Symbol190_716", "lock"));
    // The two zoomable parts offer their own back button while zoomed in.
    for (const char* part : {"Symbol87_636", "Symbol79_654"}) EXPECT_FALSE(placed(part, "dd").empty()) << part;
}

// Two cells of the box are neighbours in the code's table exactly when the content places them
// side by side or one above the other, except across the two walls the board draws between
// cells 1 and 2 and between cells 15 and 16.
TEST(RoomThreeContent, BoxCellsLieAsTheirNeighbourTableSays) {
    const std::vector<std::set<int>> table = {{3},       {4},          {1, 4, 6},     {2, 3, 7},     {6, 9},  {3, 5, 7, 10},
                                              {4, 6, 8, 11}, {7, 12},  {5, 10},       {6, 9, 11, 13}, {7, 10, 12, 14},
                                              {8, 11},   {10, 14, 15}, {11, 13, 16},  {13},          {14}};
    std::vector<const ChildDef*> cells;
    for (int k = 1; k <= 16; ++k) {
        auto c = placed("Symbol67_676", "m" + std::to_string(k));
        ASSERT_EQ(c.size(), 1u) << k;
        EXPECT_EQ(content().get(c[0]->className).frames, 13) << "twelve pictures and the empty cell";
        cells.push_back(c[0]);
    }
    const double pitch = std::abs(cells[3]->x - cells[2]->x);
    ASSERT_GT(pitch, 0);
    for (int a = 0; a < 16; ++a)
        for (int b = 0; b < 16; ++b) {
            if (a == b) continue;
            const double dx = std::abs(cells[a]->x - cells[b]->x), dy = std::abs(cells[a]->y - cells[b]->y);
            const bool walled = (a + 1) * (b + 1) == 2 || (a + 1) * (b + 1) == 240;
            const bool adjacent = !walled && ((dx == pitch && dy == 0) || (dx == 0 && dy == pitch));
            EXPECT_EQ(adjacent, table[a].count(b + 1) == 1) << "cells " << a + 1 << " and " << b + 1;
        }
}

TEST(RoomThreeContent, EachCloseUpHasTheHintButtonOfItsPage) {
    struct Case { const char* cls; const char* hint; };
    const Case cases[] = {
        {"Symbol67_676", "dfgdfgcopy30_684"},  {"Symbol68_565", "dfgdfgcopy29_567"}, {"Symbol84_571", "dfgdfgcopy28_574"},
        {"Symbol69_632", "dfgdfgcopy25_680"},  {"vySymbol70_672", "dfgdfgcopy45_673"}, {"Symbol86_634", "dfgdfgcopy35_668"},
        {"Symbol87_636", "dfgdfgcopy37_638"},  {"R3ChestView", "dfgdfgcopy36_652"},  {"Symbol54_563", "dfgdfgcopy27_711"},
    };
    for (const Case& c : cases) {
        auto hh = placed(c.cls, "hh");
        ASSERT_EQ(hh.size(), 1u) << c.cls;
        EXPECT_EQ(hh[0]->className, c.hint) << c.cls;
    }
}

// A stored layout is taken only when it is a rearrangement of the start; anything else (a new
// game, a store from another version, a hand-edited store) gives the start again.
TEST(SlidingBoxLayout, TakesOnlyARearrangementOfTheStart) {
    const std::vector<int>& start = slidingBoxStart();
    std::vector<int> moved = start;
    std::swap(moved[0], moved[2]);  // picture 3 slid up into the gap of cell 1
    std::vector<int> duplicate = start;
    duplicate[2] = 2;  // picture 2 twice, picture 3 lost
    std::vector<int> foreign = start;
    foreign[0] = 14;
    const struct { const char* what; std::vector<int> stored; std::vector<int> want; } cases[] = {
        {"none stored", {}, start},
        {"as left", moved, moved},
        {"too short", std::vector<int>(start.begin(), start.end() - 1), start},
        {"a picture twice", duplicate, start},
        {"a picture the box has not", foreign, start},
    };
    for (const auto& c : cases) EXPECT_EQ(slidingBoxLayout(c.stored), c.want) << c.what;
}

}  // namespace
}  // namespace qv::test
