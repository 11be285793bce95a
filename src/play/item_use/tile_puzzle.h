#pragma once
// A tile puzzle on one resting frame of a close-up, on the tile exchange: the frame stops;
// solved already, the clip shows its solved frame; else the cells are set out and armed.
// After every exchange `moved` runs (a puzzle that keeps its cells stores them there), then
// the solution is tested: the cells show the solution's pictures and the clue holds; then the
// flag is set, the cells take no more touches and the clip plays on from `then`.
#include <functional>
#include <vector>

#include "play/item_use/flag_rules.h"
#include "play/item_use/frame_plan.h"
#include "play/tile_exchange.h"

namespace qv::item_use {

struct TilePuzzleRow {
    FrameRef frame = 1;
    std::function<TileRules(const MyVar&)> rules = {};  // read each time the frame is entered
    std::vector<int> solution = {};                     // picture per cell; 0: any picture
    Cond clue = {};
    Flag solved = nullptr;
    FrameRef solvedFrame = 0;  // shown on entering the frame once solved
    FrameRef then = 0;         // played from when the solution is found
    bool inputOffWhileMoving = false;
    std::function<void(const TileExchange&)> moved = {};
};

void addTilePuzzle(FramePlan& plan, Play& play, const TilePuzzleRow& row);

}  // namespace qv::item_use
