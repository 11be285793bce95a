// The tile exchange on small puzzles of plain cells, touched through the stage's hit test:
// the exchange rule of the flower tiles and the picture frame, the slide rule of the box.
#include "play/tile_exchange.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content.h"
#include "engine/stage.h"

namespace qv::test {
namespace {

// A 2x2 puzzle of four-picture cells and a 4x4 box of cells with twelve pictures and a gap
// (13); cells are 40 px squares, 50 px apart.
std::string puzzleJson() {
    // Cells are numbered from 1 in reading order. With four in a row, cell 7 gets x = 6 % 4 * 50 =
    // 100 and y = 6 / 4 * 50 = 50, the division dropping the remainder.
    auto cells = [](int n, int perRow, const char* cls) {
        std::string s;
        for (int k = 1; k <= n; ++k) {
            int x = (k - 1) % perRow * 50, y = (k - 1) / perRow * 50;
            s += std::string(k > 1 ? "," : "") + R"({"name": "m)" + std::to_string(k) + R"(", "class": ")" + cls +
                 R"(", "x": )" + std::to_string(x) + R"(, "y": )" + std::to_string(y) + "}";
        }
        return s;
    };
    return R"({"classes": {
        "Cell4": {"frames": 4, "hit": {"rect": [0, 0, 40, 40]}},
        "Cell13": {"frames": 13, "hit": {"rect": [0, 0, 40, 40]}},
        "Frame": {"frames": 1, "children": [)" + cells(4, 2, "Cell4") + R"(]},
        "Box": {"frames": 1, "children": [)" + cells(16, 4, "Cell13") + R"(]}
    }})";
}

const ContentLibrary& content() {
    // The library is built once and outlives every test, so a Stage can be given it without any
    // test owning it.
    static ContentLibrary lib = [] {
        ContentLibrary l;
        l.addJson(puzzleJson(), "clips/puzzles.json");
        l.validate();
        return l;
    }();
    return lib;
}

// The outer list goes by cell, its first entry being cell 1, while the numbers inside are cell
// numbers counted from 1. The gap is left at its default, which gives the exchange rule.
TileRules ring(std::vector<int> start, std::vector<std::vector<int>> next) {
    TileRules r;
    r.start = std::move(start);
    r.neighbours = std::move(next);
    return r;
}

TileRules boxRules() {
    TileRules r;
    // The gaps start in cells 1, 2, 15 and 16. Neighbours come from the list and not from the
    // layout: cells 1 and 2 stand side by side in this test's grid, yet neither lists the other.
    // Links run both ways, so cell 3 lists 1, 6 and 4, and each of them lists 3.
    r.start = {13, 13, 3, 2, 4, 5, 6, 1, 7, 8, 9, 10, 11, 12, 13, 13};
    r.neighbours = {{3},        {4},         {1, 6, 4},   {3, 7, 2},   {6, 9},     {3, 5, 10, 7}, {4, 6, 11, 8}, {7, 12},
                    {5, 10},    {6, 9, 13, 11}, {7, 10, 14, 12}, {8, 11}, {10, 14, 15}, {11, 13, 16}, {13}, {14}};
    r.gap = 13;
    return r;
}

// The stage is declared before the tiles, so it is destroyed after them. The hooks only count,
// which lets a test see how often each was called.
struct TileExchangePuzzle : ::testing::Test {
    Stage stage{content(), nullptr};
    std::shared_ptr<TileExchange> tiles;
    int offs = 0, ons = 0, exchanges = 0;

    // With `inputOff` false that hook stays null, as for the box, whose slides leave input on.
    // Each call replaces the root, so one test can play several puzzles, but the counters run on.
    void make(const std::string& cls, TileRules rules, bool inputOff = true) {
        stage.setRoot(stage.build(cls, "root"));
        TileExchange::Hooks hooks{.inputOff = nullptr, .inputOn = [this] { ++ons; }, .exchanged = [this] { ++exchanges; }};
        if (inputOff) hooks.inputOff = [this] { ++offs; };
        tiles = TileExchange::attach(*stage.root(), std::move(rules), hooks);
        tiles->arm();
    }
    void tap(int k) {
        Clip* c = tiles->cell(k);
        // The point is the middle of the 40 px cell, worked out from where the cell is now, so a
        // tap also finds one that is sliding. Press and release each get a frame of their own.
        Point p = c->localToGlobal({20, 20});
        stage.queuePress(p);
        stage.runFor(Stage::kFrameMs);
        stage.queueRelease(p);
        stage.runFor(Stage::kFrameMs);
    }
    void exchange(int a, int b) {
        tap(a);
        tap(b);
        // This is longer than a slide, which is about half-way after 200 ms, so the pictures have
        // changed places when it returns.
        stage.runFor(500);
    }
    std::vector<int> pictures() const {
        std::vector<int> v;
        for (int k = 1; k <= tiles->cells(); ++k) v.push_back(tiles->picture(k));
        return v;
    }
    bool glows(int k) const { return !tiles->cell(k)->filters().empty(); }
};

TEST_F(TileExchangePuzzle, AnExchangeSlidesTheTwoAcrossThenTheyHoldEachOthersPictureAtHome) {
    make("Frame", ring({3, 1, 4, 2}, {{2, 3}, {1, 4}, {1, 4}, {3, 2}}));
    tap(1);
    EXPECT_EQ(tiles->selected(), 1);
    EXPECT_TRUE(glows(1));
    tap(2);
    EXPECT_TRUE(tiles->moving());
    EXPECT_EQ(offs, 1);
    EXPECT_TRUE(glows(2));
    stage.runFor(200);
    // Half-way: both are between their homes, still showing their own pictures.
    EXPECT_GT(tiles->cell(1)->x(), 0);
    EXPECT_LT(tiles->cell(2)->x(), 50);
    // The pictures change only when the slide ends. Then 3 and 1 swap to give 1, 3, 4, 2 and both
    // cells jump back to their homes, so it is the pictures that move for good and never the
    // cells.
    EXPECT_EQ(pictures(), (std::vector<int>{3, 1, 4, 2}));
    tap(3);  // touches while moving do nothing
    stage.runFor(300);
    EXPECT_FALSE(tiles->moving());
    EXPECT_EQ(pictures(), (std::vector<int>{1, 3, 4, 2}));
    EXPECT_EQ(tiles->cell(1)->x(), 0);
    EXPECT_EQ(tiles->cell(2)->x(), 50);
    EXPECT_FALSE(glows(1));
    EXPECT_FALSE(glows(2));
    EXPECT_EQ(tiles->selected(), 0);
    EXPECT_EQ(ons, 1);
    EXPECT_EQ(exchanges, 1);
}

TEST_F(TileExchangePuzzle, ASelectionIsNeverCancelledAndOnlyANeighbourCompletesIt) {
    make("Frame", ring({3, 1, 4, 2}, {{2, 3}, {1, 4}, {1, 4}, {3, 2}}));
    // Cell 1 lists only 2 and 3. The taps on 4 and on itself neither start a slide nor drop the
    // selection, so the later tap on 3 still completes it.
    tap(1);
    tap(4);  // opposite in the ring
    tap(1);  // itself
    EXPECT_EQ(tiles->selected(), 1);
    EXPECT_FALSE(tiles->moving());
    EXPECT_EQ(offs, 0);
    tap(3);
    EXPECT_TRUE(tiles->moving());
}

TEST_F(TileExchangePuzzle, TheShortestSolutionsEndOnTheSolvedPictures) {
    struct Case {
        const char* name;
        TileRules rules;
        std::vector<std::pair<int, int>> moves;
    };
    // The flower tiles go 3 1 4 2, then 1 3 4 2, then 1 2 4 3, then 1 2 3 4. The picture frame
    // goes 3 4 2 1, then 4 3 2 1, then 1 3 2 4, then 1 2 3 4.
    const std::vector<Case> cases = {
        {"flower tiles", ring({3, 1, 4, 2}, {{2, 3}, {1, 4}, {1, 4}, {3, 2}}), {{1, 2}, {2, 4}, {3, 4}}},
        {"picture frame", ring({3, 4, 2, 1}, {{2, 4}, {1, 3}, {2, 4}, {3, 1}}), {{1, 2}, {1, 4}, {2, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make("Frame", c.rules);
        exchanges = 0;
        for (size_t i = 0; i < c.moves.size(); ++i) {
            // Asked before each move, this shows that the puzzle is not solved until the last one.
            EXPECT_FALSE(tiles->shows({1, 2, 3, 4}));
            exchange(c.moves[i].first, c.moves[i].second);
        }
        EXPECT_EQ(exchanges, 3);
        EXPECT_TRUE(tiles->shows({1, 2, 3, 4}));
    }
}

TEST_F(TileExchangePuzzle, ArmingAgainStartsFromTheStartingPicturesAndDisarmedCellsTakeNoTouches) {
    make("Frame", ring({3, 1, 4, 2}, {{2, 3}, {1, 4}, {1, 4}, {3, 2}}));
    exchange(1, 2);
    tiles->arm();
    // The exchange had left 1, 3, 4, 2, so arming puts the pictures back and does not merely
    // switch the touches on.
    EXPECT_EQ(pictures(), (std::vector<int>{3, 1, 4, 2}));
    tiles->disarm();
    tap(1);
    EXPECT_EQ(tiles->selected(), 0);
    EXPECT_FALSE(tiles->cell(1)->handCursor());
}

TEST_F(TileExchangePuzzle, InTheBoxAPictureMovesOnlyIntoAnEmptyNeighbour) {
    make("Box", boxRules(), false);
    // Cell 5 holds picture 4, and its neighbours 6 and 9 hold 5 and 7, so there is nowhere to move
    // it.
    tap(5);  // a picture with no empty neighbour: nothing
    EXPECT_EQ(tiles->selected(), 0);
    tap(1);  // a gap: nothing
    EXPECT_EQ(tiles->selected(), 0);
    tap(3);  // picture 3, next to the gap in cell 1
    EXPECT_EQ(tiles->selected(), 3);
    tap(2);  // a gap, but not a neighbour of cell 3: the selection stays
    EXPECT_EQ(tiles->selected(), 3);
    EXPECT_FALSE(tiles->moving());
    // Cell 4 is next to the gap in cell 2 and could be selected by a tap of its own. Here the tap
    // is spent on dropping cell 3, and a second one would be needed.
    tap(4);  // another picture: the selection is dropped, nothing selected
    EXPECT_EQ(tiles->selected(), 0);
    EXPECT_FALSE(glows(3));
    EXPECT_FALSE(glows(4));
    exchange(3, 1);
    EXPECT_EQ(tiles->picture(1), 3);
    EXPECT_EQ(tiles->picture(3), 13);
    EXPECT_EQ(offs, 0);  // the box keeps input on
    EXPECT_EQ(ons, 1);
    EXPECT_EQ(exchanges, 1);
}

TEST_F(TileExchangePuzzle, ThePuzzleTakenAwayWhileTheTilesMoveEndsNothing) {
    make("Frame", ring({3, 1, 4, 2}, {{2, 3}, {1, 4}, {1, 4}, {3, 2}}));
    tap(1);
    tap(2);
    // The root goes while the slide is running. Neither hook may fire afterwards, although input
    // was switched off when the slide began, so whoever takes a puzzle away cannot count on
    // inputOn being called.
    stage.setRoot(stage.makeEmpty("other"));
    tiles.reset();
    stage.runFor(500);
    EXPECT_EQ(exchanges, 0);
    EXPECT_EQ(ons, 0);
}

}  // namespace
}  // namespace qv::test
