// Room one's code against the real content: the classes, frames, labels and children it
// relies on, the frames its labels stand on, and where the content places each clip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content.h"
#include "room_content.h"
#include "rooms/room_one/room_one.h"

namespace qv::test {
namespace {

// The list comes from the room's own code, so a class or label it newly relies on is checked here
// once it is added there. The test passes as long as the check does not throw.
TEST(RoomOneContent, TheCodesExpectationsHold) { EXPECT_NO_THROW(content().check(roomOneExpectations())); }

// Label numbers need not follow frame order: in jhjo_133, s3 stands on frame 15 and s2 after it on
// 16. Each label is therefore pinned to its own frame.
TEST(RoomOneContent, LabelsStandOnTheFramesThePlayNeeds) {
    struct Case { const char* cls; const char* label; int frame; };
    const Case cases[] = {
        {"jhjo_133", "s3", 15},      {"jhjo_133", "s2", 16},      {"Symbol43_167", "s1", 18},
        {"Symbol133_187", "s1", 29}, {"Symbol133_187", "s2", 30}, {"Symbol133_187", "s3", 40},
        {"Symbol133_187", "s4", 41}, {"Symbol133_187", "s5", 72}, {"Symbol133_187", "s6", 73},
        {"Symbol133_187", "s7", 155},
    };
    for (const Case& c : cases) EXPECT_EQ(content().get(c.cls).frameOf(c.label), c.frame) << c.cls << " " << c.label;
}

TEST(RoomOneContent, EachHotspotOpensItsCloseUpOnFrameTwo) {
    struct Case { const char* hotspot; const char* cls; const char* closeUp; };
    const Case cases[] = {
        {"m1", "Symbol3copy2_141", ""},         {"m2", "Symbol5_159", "Symbol43_167"},
        {"m3", "Symbol1_90", "Symbol48_95"},    {"m4", "Symbol4_144", "Symbol41_150"},
        {"m5", "Symbol132_184", "Symbol133_187"}, {"m6", "Symbol158_201", "Symbol159_207"},
        {"m7", "Symbol2_121", "jhgj_130"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hotspot);
        // Looks across all frames of the room view, so a hotspot placed twice under one name gives
        // two entries and fails the count below.
        auto m = placed("Symbol9_89", c.hotspot);
        // A failed ASSERT leaves the whole test, not just this case, which keeps m[0] from being
        // read on an empty list.
        ASSERT_EQ(m.size(), 1u);
        EXPECT_EQ(m[0]->className, c.cls);
        if (*c.closeUp) {
            EXPECT_TRUE(holds(c.cls, 2, c.closeUp));
        }
    }
    // The carrot chain: the close-up's own m2..m6 and their classes.
    const std::pair<const char*, const char*> chain[] = {
        {"m2", "fghfghj_132"}, {"m3", "fgjhjhgj_137"}, {"m4", "hgjjhg_127"}, {"m5", "fghgfj_131"}, {"m6", "jhjo_133"}};
    // Name and class must match on the same child: the right class under another name does not
    // count.
    for (auto [name, cls] : chain) EXPECT_TRUE(holds("Symbol2_121", 2, cls, name)) << name;
}

TEST(RoomOneContent, WoodPieceSevenAndTheJarAreWhereTheyCanBeReachedBeforeTheBoard) {
    EXPECT_TRUE(holds("Symbol48_95", 1, "sdgdgdfg_125"));
    EXPECT_TRUE(holds("Symbol48_95", 2, "sdgdgdfg_125"));
    // Frames 1 and 3 are asked about separately, so two placements may satisfy them, and frame 2
    // is not covered.
    EXPECT_TRUE(holds("Symbol1_90", 1, "sdgdgdfg_122"));
    EXPECT_TRUE(holds("Symbol1_90", 3, "sdgdgdfg_122"));
    EXPECT_TRUE(holds("Symbol9_89", 1, "Symbol64_209", "jar"));
}

TEST(RoomOneContent, TilesHaveFourPicturesAndSlotsAFilledLook) {
    for (int k = 1; k <= 4; ++k) {
        auto tile = placed("Symbol43_167", "m" + std::to_string(k));
        ASSERT_FALSE(tile.empty()) << k;
        // Only the first placement of each tile name is measured.
        EXPECT_EQ(content().get(tile[0]->className).frames, 4) << "tile m" << k;
    }
    const std::pair<const char*, int> slots[] = {{"Symbol48_95", 9}, {"Symbol43_167", 3}, {"Symbol5_159", 3}};
    // The number is the last slot, counted from 1: Symbol48_95 is checked from b1 to b9.
    for (auto [cls, n] : slots)
        for (int k = 1; k <= n; ++k) {
            auto b = placed(cls, "b" + std::to_string(k));
            ASSERT_FALSE(b.empty()) << cls << " b" << k;
            // A filled look needs a frame beyond the first, so two is the minimum and more are
            // accepted.
            EXPECT_GE(content().get(b[0]->className).frames, 2) << cls << " b" << k;
        }
}

TEST(RoomOneContent, EachCloseUpHasTheHintButtonOfItsPage) {
    struct Case { const char* cls; const char* hint; };
    const Case cases[] = {
        {"Symbol48_95", "dgdgfd_173"},       {"Symbol43_167", "dfgdfg_180"},     {"Symbol133_187", "dfgdfgcopy_153"},
        {"Symbol41_150", "dfgdfgcopy2_115"}, {"Symbol159_207", "dfgdfgcopy3_138"}, {"jhjo_133", "dfgdfgcopy4_190"},
        {"Symbol64_209", "dfgdfgcopy6_194"},
    };
    for (const Case& c : cases) {
        auto hh = placed(c.cls, "hh");
        // Exactly one across all frames: a second hh on another frame would fail too.
        ASSERT_EQ(hh.size(), 1u) << c.cls;
        EXPECT_EQ(hh[0]->className, c.hint) << c.cls;
    }
    // The clue view of m1 carries its own.
    EXPECT_TRUE(holds("Symbol3copy2_141", 2, "dfgdfgcopy5_192"));
}

}  // namespace
}  // namespace qv::test
