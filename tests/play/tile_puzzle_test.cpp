// The tile-puzzle form on a two-cell puzzle put into the room on the real root, touched
// through the hit test: what it keeps after a move, the clue that gates the solution, input
// while the cells move, and a puzzle solved already.
#include "play/item_use/tile_puzzle.h"

#include <gtest/gtest.h>

#include <vector>

#include "close_up_fixture.h"

namespace qv::test {
namespace {

using namespace item_use;

struct TilePuzzle : CloseUpFixture {
    TilePuzzle() : CloseUpFixture("tile_puzzle") {}

    std::vector<std::vector<int>> kept;  // the cells as `moved` saw them, one list per move

    void SetUp() override {
        PlayFixture::SetUp();
        FramePlan plan("TpPuzzle");
        addTilePuzzle(plan, ads->play(),
                      {.frame = 1,
                       .rules = [](const MyVar&) { return TileRules{.start = {2, 1}, .neighbours = {{2}, {1}}}; },
                       .solution = {1, 2},
                       .clue = &MyVar::flowers_seen,
                       .solved = &MyVar::flowers_used,
                       .solvedFrame = "s1",
                       .then = 2,
                       .inputOffWhileMoving = true,
                       .moved = [this](const TileExchange& t) { kept.push_back({t.picture(1), t.picture(2)}); }});
        plan.stopAt("s1");
        plan.bind(stage);
        startInRoomOne();
    }
    void exchange() { run("tap /holder/dor/cu/m1\ntap /holder/dor/cu/m2\nwait 450"); }
};

TEST_F(TilePuzzle, KeepsEveryMoveAndCountsTheSolutionOnlyWithItsClue) {
    put("TpPuzzle");
    exchange();
    ASSERT_EQ(kept, (std::vector<std::vector<int>>{{1, 2}})) << "kept once the pictures have traded";
    EXPECT_FALSE(ads->var.flowers_used) << "sorted, but the clue is not seen";
    run("expect /holder/dor/cu frame 1");
    exchange();
    ads->var.flowers_seen = true;
    exchange();
    EXPECT_EQ(kept.size(), 3u);
    EXPECT_TRUE(ads->var.flowers_used);
    run("wait 200\nexpect /holder/dor/cu label s1");
}

TEST_F(TilePuzzle, InputIsOffWhileTheCellsMove) {
    put("TpPuzzle");
    run("tap /holder/dor/cu/m1\ntap /holder/dor/cu/m2");
    stage.runFor(2 * Stage::kFrameMs);
    EXPECT_FALSE(inputOn());
    stage.runFor(450);
    EXPECT_TRUE(inputOn());
}

TEST_F(TilePuzzle, ASolvedPuzzleShowsItsSolvedFrameAndArmsNoCell) {
    ads->var.flowers_used = true;
    put("TpPuzzle");
    run("expect /holder/dor/cu label s1");
    EXPECT_TRUE(kept.empty());
}

}  // namespace
}  // namespace qv::test
