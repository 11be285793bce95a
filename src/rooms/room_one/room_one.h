#pragma once
// Room one, the greenhouse workroom where play begins (screen "main"): the room clip with its
// seven hotspots and three pickups, the small close-ups, the wood board, the flower and tile
// puzzle, the planting bed and the jar under the tap.
#include <vector>

#include "engine/content.h"

namespace qv {

class Play;
class Clip;
class Stage;

// Binds every class of room one; called once from the root's class binding.
void bindRoomOne(Stage& stage, Play& play);

// The room's `calls`: the violet and the rose become takeable (the board has just completed).
void roomOneCalls(Clip& room, Play& play);

// What room one's code relies on in the content: classes, frame counts, labels, child names.
const std::vector<Expectation>& roomOneExpectations();

// The parts, one per file.
void bindRoomOneRoom(Stage& stage, Play& play);        // room_one.cpp
void bindRoomOneHotspots(Stage& stage, Play& play);    // hotspot_looks.cpp
void bindSmallCloseUps(Stage& stage, Play& play);      // small_close_ups.cpp
void bindCarrotChain(Stage& stage, Play& play);        // carrot_chain.cpp
void bindWoodBoard(Stage& stage, Play& play);          // wood_board.cpp
void bindFlowerTilePuzzle(Stage& stage, Play& play);   // flower_tile_puzzle.cpp
void bindPlanting(Stage& stage, Play& play);           // planting.cpp

}  // namespace qv
