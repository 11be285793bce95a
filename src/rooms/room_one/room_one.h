#pragma once
// Room one, the greenhouse workroom where play begins (screen "main"): the room clip with its
// seven hotspots and three pickups, the small close-ups, the wood board, the flower and tile
// puzzle, the planting bed and the jar under the tap.
#include <vector>

#include "engine/content.h"

namespace qv {

class Ads;
class Clip;
class Stage;

// Binds every class of room one; called once from the root's class binding.
void bindRoomOne(Stage& stage, Ads& ads);

// The room's `calls`: the violet and the rose become takeable (the board has just completed).
void roomOneCalls(Clip& room, Ads& ads);

// What room one's code relies on in the content: classes, frame counts, labels, child names.
const std::vector<Expectation>& roomOneExpectations();

// The parts, one per file.
void bindRoomOneRoom(Stage& stage, Ads& ads);        // room_one.cpp
void bindRoomOneHotspots(Stage& stage, Ads& ads);    // hotspot_looks.cpp
void bindSmallCloseUps(Stage& stage, Ads& ads);      // small_close_ups.cpp
void bindCarrotChain(Stage& stage, Ads& ads);        // carrot_chain.cpp
void bindWoodBoard(Stage& stage, Ads& ads);          // wood_board.cpp
void bindFlowerTilePuzzle(Stage& stage, Ads& ads);   // flower_tile_puzzle.cpp
void bindPlanting(Stage& stage, Ads& ads);           // planting.cpp

}  // namespace qv
