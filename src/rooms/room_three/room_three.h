#pragma once
// Room three, the library (screen "f2"): the room clip with its ten hotspots, the two items
// lying in the open, the five papers and the piece lock on the door; the close-ups behind the
// hotspots, the sliding-tile box and the picture frame, the carrot box and the paper box.
#include <vector>

#include "engine/content.h"

namespace qv {

class Play;
class Stage;

// Binds every class of room three; called once from the game's room binding.
void bindRoomThree(Stage& stage, Play& play);

// What room three's code relies on in the content: classes, frame counts, labels, child names.
const std::vector<Expectation>& roomThreeExpectations();

// The starting pictures of the sliding-tile box, cell 1 to 16 (13 is the empty cell).
const std::vector<int>& slidingBoxStart();
// The box's cells as the record keeps them when they are a rearrangement of the start; the
// start otherwise (a new game, or a stored list that is not one).
std::vector<int> slidingBoxLayout(const std::vector<int>& stored);

// The parts, one per file.
void bindRoomThreeRoom(Stage& stage, Play& play);       // room_three.cpp
void bindRoomThreeHotspots(Stage& stage, Play& play);   // hotspot_looks.cpp
void bindRoomThreeCloseUps(Stage& stage, Play& play);   // small_close_ups.cpp
void bindSlidingBox(Stage& stage, Play& play);          // sliding_box.cpp
void bindPictureFrame(Stage& stage, Play& play);        // picture_frame.cpp
void bindCarrotAndPaperBoxes(Stage& stage, Play& play); // carrot_and_paper_boxes.cpp
void bindPieceLock(Stage& stage, Play& play);           // piece_lock.cpp

}  // namespace qv
