// The item catalogue against the record, the board, the pictures, and the order of play.
#include "play/item_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "platform/common/sdl_graphics.h"
#include "state/my_var.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

std::set<int> idsWhere(bool (*pred)(const ItemInfo&)) {
    std::set<int> ids;
    for (const ItemInfo& i : allItems())
        if (pred(i)) ids.insert(i.id);
    return ids;
}

// The Boolean fields of the game-state record: every flag the catalogue names must be one.
std::set<std::string> recordFlags() {
    std::set<std::string> flags;
    for (const MyVar::FieldInfo& f : MyVar::fields())
        if (f.kind == FieldKind::Bool) flags.insert(f.name);
    return flags;
}

TEST(ItemCatalogue, HoldsIdsOneToSixtyOneInOrderAndRefusesOthers) {
    ASSERT_EQ(allItems().size(), 61u);
    for (int id = 1; id <= 61; ++id) {
        EXPECT_EQ(allItems()[static_cast<size_t>(id - 1)].id, id);
        EXPECT_EQ(&item(id), &allItems()[static_cast<size_t>(id - 1)]);
        EXPECT_FALSE(item(id).name.empty()) << id;
    }
    for (int bad : {0, -1, 62, 1000}) EXPECT_THROW(item(bad), std::out_of_range) << bad;
}

TEST(ItemCatalogue, CountedItemsHaveTwoUnitsAndTheirCounter) {
    EXPECT_EQ(idsWhere([](const ItemInfo& i) { return i.counted; }), (std::set<int>{27, 36, 37}));
    const std::map<int, std::pair<std::string, std::string>> counters = {
        {27, {"IconCount", "ivory_used_fun"}},
        {36, {"IconCount1", "piece_used_fun"}},
        {37, {"IconCount2", "round_used_fun"}}};
    for (const ItemInfo& i : allItems()) {
        if (i.counted) {
            EXPECT_EQ(i.countField, counters.at(i.id).first);
            const MyVar::FieldInfo* count = MyVar::field(i.countField);
            ASSERT_NE(count, nullptr) << i.countField;
            EXPECT_EQ(count->kind, FieldKind::Number) << i.countField;
            EXPECT_EQ(i.removalOperation, counters.at(i.id).second);
            EXPECT_EQ(i.leaves, ItemLeaves::RemovedWhenCountReachesZero);
            EXPECT_EQ(i.pickupFlags.size(), 2u) << i.id;
            ASSERT_EQ(i.usedIn.size(), 1u) << i.id;
            EXPECT_EQ(i.usedIn[0].flags.size(), 2u) << i.id;
        } else {
            EXPECT_EQ(i.pickupFlags.size(), 1u) << i.id;
            EXPECT_TRUE(i.countField.empty()) << i.id;
            EXPECT_NE(i.leaves, ItemLeaves::RemovedWhenCountReachesZero) << i.id;
        }
    }
    // Items 27 and 37 come one unit from each of two places; both units of 36 lie in one.
    EXPECT_EQ(item(27).givenBy.size(), 2u);
    EXPECT_EQ(item(36).givenBy.size(), 1u);
    EXPECT_EQ(item(37).givenBy.size(), 2u);
}

TEST(ItemCatalogue, ExaminedItemsOpenTheirPanelPageAndLeaveByTheirOperation) {
    struct Case {
        int id, frame;
        const char *page, *operation;
    };
    const Case cases[] = {{45, 2, "Symbol194_232", "cam_used_fun"},
                          {52, 3, "Symbol195_234", "toolstick_used_fun"},
                          {48, 4, "Symbol196_239", "hookwood_used_fun"},
                          {19, 5, "Symbol197_244", "liquid_used_fun"},
                          {61, 6, "Symbol198_247", "paper_used_fun"},
                          {47, 7, "Symbol336_248", "book_used_fun"}};
    std::set<int> expected;
    for (const Case& c : cases) {
        expected.insert(c.id);
        const ItemInfo& i = item(c.id);
        EXPECT_EQ(i.panelFrame, c.frame) << c.id;
        EXPECT_EQ(i.examinePage, c.page) << c.id;
        EXPECT_EQ(i.removalOperation, c.operation) << c.id;
        EXPECT_EQ(i.leaves, ItemLeaves::RemovedByOperation) << c.id;
        EXPECT_FALSE(i.removedBy.empty()) << c.id;
        EXPECT_TRUE(i.usedIn.empty()) << c.id << ": examined items are tested by no target";
    }
    EXPECT_EQ(idsWhere([](const ItemInfo& i) { return i.examined; }), expected);
    for (const ItemInfo& i : allItems())
        if (!i.examined) {
            EXPECT_EQ(i.panelFrame, 0) << i.id;
            EXPECT_TRUE(i.examinePage.empty()) << i.id;
        }
}

TEST(ItemCatalogue, EveryItemThatIsNotExaminedIsUsedOnATargetThatSetsAFlag) {
    for (const ItemInfo& i : allItems()) {
        if (i.examined) continue;
        bool setsFlag = std::any_of(i.usedIn.begin(), i.usedIn.end(),
                                    [](const ItemUse& u) { return !u.flags.empty(); });
        EXPECT_TRUE(setsFlag) << i.id << " " << i.name;
        // Only the counted items leave through an operation rather than by being consumed.
        if (!i.counted) {
            EXPECT_TRUE(i.removalOperation.empty()) << i.id;
        }
    }
    // Several uses, consumed at the last: the shovel, the crowbar, the ham.
    EXPECT_EQ(idsWhere([](const ItemInfo& i) { return i.leaves == ItemLeaves::ConsumedAtLast; }),
              (std::set<int>{16, 38, 42}));
    EXPECT_EQ(item(42).usedIn.size(), 4u);
}

TEST(ItemCatalogue, EveryFlagIsAFieldOfTheRecordAndEachPickupFlagBelongsToOneItem) {
    const std::set<std::string> fields = recordFlags();
    std::map<std::string, int> pickupOwner;
    std::map<std::string, int> useOwner;
    for (const ItemInfo& i : allItems()) {
        for (const std::string& f : i.pickupFlags) {
            EXPECT_TRUE(fields.count(f)) << i.id << ": " << f;
            EXPECT_TRUE(pickupOwner.emplace(f, i.id).second)
                << f << " is the pickup flag of items " << pickupOwner[f] << " and " << i.id;
            EXPECT_NE(f.find("_taken"), std::string::npos) << i.id << ": " << f;
        }
        for (const ItemUse& u : i.usedIn)
            for (const std::string& f : u.flags) {
                EXPECT_TRUE(fields.count(f)) << i.id << ": " << f;
                EXPECT_TRUE(useOwner.emplace(f, i.id).second)
                    << f << " is set by items " << useOwner[f] << " and " << i.id;
            }
        const std::set<std::string> rooms = {"one", "two", "three", "four", "panel"};
        for (const ItemPlace& p : i.givenBy) EXPECT_TRUE(rooms.count(p.room)) << i.id;
        for (const ItemUse& u : i.usedIn) EXPECT_TRUE(rooms.count(u.room)) << i.id;
        EXPECT_FALSE(i.givenBy.empty()) << i.id;
    }
}

TEST(ItemCatalogue, WoodPiecesFillTheBoardSlotOfTheirPickupNumber) {
    // Board test order: item, slot.
    const std::pair<int, int> pieces[] = {{7, 1},  {8, 2},  {13, 3}, {14, 4}, {12, 5},
                                          {9, 6},  {15, 7}, {10, 8}, {11, 9}};
    for (auto [id, slot] : pieces) {
        const ItemInfo& i = item(id);
        std::string n = std::to_string(slot);
        EXPECT_EQ(i.name, "wood piece");
        EXPECT_EQ(i.pickupFlags, std::vector<std::string>{"wood_taken" + n}) << id;
        ASSERT_EQ(i.usedIn.size(), 1u) << id;
        EXPECT_EQ(i.usedIn[0].className, "Symbol48_95") << id;
        EXPECT_EQ(i.usedIn[0].flags, std::vector<std::string>{"wood_hitted" + n}) << id;
    }
}

// Pictures, as the game loads them from the content folder.
TEST(ItemCatalogue, EveryPictureIsASmallFlatSvgThatDrawsSomething) {
    platform::SdlGraphics gfx;
    std::set<std::string> seen;
    for (const ItemInfo& i : allItems()) {
        char expected[32];
        std::snprintf(expected, sizeof expected, "items/item%02d.svg", i.id);
        EXPECT_EQ(i.picture, expected);
        EXPECT_TRUE(seen.insert(i.picture).second) << i.picture;

        fs::path file = fs::path(QV_CONTENT_DIR) / "pictures" / i.picture;
        ASSERT_TRUE(fs::exists(file)) << file;
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        std::string svg = text.str();
        EXPECT_LE(svg.size(), 8192u) << file;
        EXPECT_NE(svg.find("viewBox=\"0 0 96 96\""), std::string::npos) << file;
        // Elements the rasteriser does not draw, or draws differently from a browser.
        for (const char* banned : {"<filter", "<mask", "<clipPath", "<style", "<text", "style="})
            EXPECT_EQ(svg.find(banned), std::string::npos) << file << " uses " << banned;

        std::string error;
        ImagePtr img = gfx.rasterizeSvg(file.string(), 56, 56, &error);
        ASSERT_TRUE(img) << file << ": " << error;
        int opaque = 0;
        for (uint32_t px : img->px) opaque += (px >> 24) > 200;
        // The object fills a fair part of the slot; the corners stay transparent.
        EXPECT_GT(opaque, 56 * 56 / 8) << file;
        for (auto [x, y] : {std::pair{0, 0}, {55, 0}, {0, 55}, {55, 55}})
            EXPECT_EQ(img->alphaAt(x, y), 0) << file << " corner " << x << "," << y;
    }
}

// Play as a partial order: each step lists the steps that must have happened before it.
// "+N" is a pickup of item N ("+27a" and "+27b" the two places of a counted item), "-N" item N
// leaving the strip; other names are milestones. Only what gates a step is listed, so any
// order of play that respects these lists is possible.
const std::map<std::string, std::vector<std::string>>& playOrder() {
    static const std::map<std::string, std::vector<std::string>> steps = {
        // Room one; the board opens once items 1 and 7 are taken.
        {"board", {"+1", "+7"}},
        {"+1", {}}, {"+7", {}}, {"+8", {}}, {"+9", {}}, {"+10", {}}, {"+11", {}}, {"+12", {}},
        {"+13", {}}, {"+14", {}}, {"+15", {}},
        {"-7", {"board"}}, {"-8", {"board", "+8"}}, {"-9", {"board", "+9"}},
        {"-10", {"board", "+10"}}, {"-11", {"board", "+11"}}, {"-12", {"board", "+12"}},
        {"-13", {"board", "+13"}}, {"-14", {"board", "+14"}}, {"-15", {"board", "+15"}},
        {"room two", {"-7", "-8", "-9", "-10", "-11", "-12", "-13", "-14", "-15"}},
        {"-1", {"room two"}}, {"+2", {"room two"}}, {"-2", {"+2"}}, {"+3", {"room two"}},
        {"-3", {"+3"}}, {"+4", {"-1", "-2", "-3"}}, {"-4", {"+4"}},
        // Room two's way out: towel, key, both shapes.
        {"+23", {"-4"}}, {"+24", {"room two"}}, {"+31", {"room two"}}, {"-31", {"+31"}},
        {"+30", {"-31"}}, {"-23", {"+23", "-31"}}, {"-24", {"+24", "-31"}},
        {"-30", {"+30", "-23", "-24"}}, {"room three", {"-30"}},
        {"+35", {"room three"}}, {"-35", {"+35"}}, {"+36", {"-35"}}, {"-36", {"+36"}},
        {"room four", {"-36"}},
        // The hook wood, the rope, the hook and the key box.
        {"+46", {"room three"}}, {"+48", {"room four"}}, {"-46", {"+46", "+48"}},
        {"-48", {"-46"}}, {"+5", {"-48"}}, {"-5", {"+5"}}, {"+6", {"-5"}}, {"-6", {"+6"}},
        {"+61", {"-6"}}, {"-61", {"+61", "room three"}}, {"+44", {"-61"}}, {"-44", {"+44"}},
        {"+45", {"-44"}}, {"-45", {"+45"}}, {"+43", {"-45"}}, {"-43", {"+43"}},
        // Planting: dig, sow (the seed waits for the book), cover, water.
        {"+16", {"room four"}}, {"dug", {"+16", "+8", "+9"}}, {"+47", {"room four"}},
        {"+18", {"room three", "+47"}}, {"-18", {"+18", "dug"}}, {"-16", {"-18"}},
        {"+19", {"room three"}}, {"-19", {"+19"}}, {"+59", {"-19"}}, {"-59", {"+59", "-16"}},
        {"+22", {"-59"}},
        // Knife, rice, frame, ham, carrot, tool.
        {"+51", {"room four"}}, {"-51", {"+51"}}, {"+25", {"-51"}}, {"-25", {"+25"}},
        {"+26", {"-25"}}, {"-26", {"+26"}}, {"+42", {"-26"}}, {"-42", {"+42"}},
        {"+20", {"-42"}}, {"-20", {"+20"}}, {"+21", {"-20"}},
        // Papers, hammer, picture, tool hook, tool stick, cutter, first ivory.
        {"+53", {"room three"}}, {"+54", {"room three"}}, {"+55", {"room three"}},
        {"+56", {"room three"}}, {"+57", {"room three"}}, {"-53", {"+53"}}, {"-54", {"+54"}},
        {"-55", {"+55"}}, {"-56", {"+56"}}, {"-57", {"+57"}},
        {"+32", {"-53", "-54", "-55", "-56", "-57"}}, {"-32", {"+32"}}, {"+33", {"-32"}},
        {"-33", {"+33"}}, {"+58", {"-33"}}, {"+52", {"room three"}}, {"-58", {"+58", "+52"}},
        {"-52", {"-58"}}, {"+28", {"-52"}}, {"-28", {"+28"}}, {"+27a", {"-28"}},
        // Round pieces, dots lock, crowbar and air, second ivory, second wheel.
        {"+34", {"room four"}}, {"-34", {"+34"}}, {"+37a", {"-34"}}, {"+37b", {"-43"}},
        {"-37", {"+37a", "+37b"}}, {"+38", {"-37"}}, {"+39", {"-37"}}, {"-38", {"+38"}},
        {"-21", {"+21", "-38"}}, {"+27b", {"-21"}}, {"-27", {"+27a", "+27b"}},
        {"+60", {"-27"}}, {"-60", {"+60"}},
        // The five-stage close-up: air, mushroom (after the book's last page), flower, water
        // (which also takes the book), cup; then the first wheel.
        {"+40", {"room three", "room four"}}, {"-39", {"+39"}},
        {"-40", {"+40", "-39", "+47", "-59"}}, {"-22", {"+22", "-40"}}, {"+17", {"room four"}},
        {"-17", {"+17"}}, {"+41", {"-17"}}, {"-41", {"+41", "-22"}}, {"-47", {"-41"}},
        {"+49", {"room four"}}, {"-49", {"+49", "-41"}}, {"+50", {"-49"}}, {"-50", {"+50"}},
        {"+29", {"-50"}}, {"-29", {"+29"}},
    };
    return steps;
}

// Every step that must happen before `step`, itself included.
std::set<std::string> before(const std::string& step) {
    std::set<std::string> seen;
    std::vector<std::string> todo = {step};
    while (!todo.empty()) {
        std::string s = todo.back();
        todo.pop_back();
        if (!seen.insert(s).second) continue;
        for (const std::string& p : playOrder().at(s)) todo.push_back(p);
    }
    return seen;
}

// The largest set of items that some order of play holds at one moment. A set can be held
// together exactly when no member must leave before another is picked up; a counted item is
// one slot from either of its pickups on.
int mostItemsHeldAtOnce() {
    struct Holding {
        int id;
        std::set<std::string> untilPickup;  // what has happened by the pickup
    };
    std::vector<Holding> holdings;
    for (const ItemInfo& i : allItems()) {
        if (i.givenBy.size() == 2) {
            holdings.push_back({i.id, before("+" + std::to_string(i.id) + "a")});
            holdings.push_back({i.id, before("+" + std::to_string(i.id) + "b")});
        } else {
            holdings.push_back({i.id, before("+" + std::to_string(i.id))});
        }
    }
    size_t n = holdings.size();
    std::vector<std::vector<bool>> together(n, std::vector<bool>(n, false));
    for (size_t a = 0; a < n; ++a)
        for (size_t b = 0; b < n; ++b) {
            const Holding& x = holdings[a];
            const Holding& y = holdings[b];
            together[a][b] = x.id != y.id &&
                             !y.untilPickup.count("-" + std::to_string(x.id)) &&
                             !x.untilPickup.count("-" + std::to_string(y.id));
        }
    // Largest clique, by growing sets in index order.
    int best = 0;
    std::vector<size_t> chosen;
    auto grow = [&](auto&& self, size_t from) -> void {
        best = std::max(best, static_cast<int>(chosen.size()));
        for (size_t c = from; c < n; ++c) {
            if (chosen.size() + (n - c) <= static_cast<size_t>(best)) return;
            if (!std::all_of(chosen.begin(), chosen.end(), [&](size_t k) { return together[k][c]; }))
                continue;
            chosen.push_back(c);
            self(self, c + 1);
            chosen.pop_back();
        }
    };
    grow(grow, 0);
    return best;
}

TEST(ItemCatalogue, StripHasASlotForTheMostItemsPlayCanHold) {
    // The order of play covers every item's pickup and leaving.
    for (const ItemInfo& i : allItems()) {
        std::string id = std::to_string(i.id);
        if (i.givenBy.size() == 2) {
            EXPECT_TRUE(playOrder().count("+" + id + "a") && playOrder().count("+" + id + "b")) << id;
        } else {
            EXPECT_TRUE(playOrder().count("+" + id)) << id;
        }
        EXPECT_TRUE(playOrder().count("-" + id)) << id;
    }
    for (const auto& [step, after] : playOrder())
        for (const std::string& p : after) EXPECT_TRUE(playOrder().count(p)) << step << " after " << p;

    // The strip builds its slots for this many (the inventory tests hold it to them).
    EXPECT_EQ(kMaxHeldItems, mostItemsHeldAtOnce());
}

}  // namespace
}  // namespace qv
