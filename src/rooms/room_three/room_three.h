#pragma once
// Room three, the library (screen "f2"): the room clip with its ten hotspots, the two items
// lying in the open, the five papers and the piece lock on the door; the close-ups behind the
// hotspots, the sliding-tile box and the picture frame, the carrot box and the paper box.
#include <vector>

#include "engine/content.h"

namespace qv {

class Ads;
class Stage;

// Binds every class of room three; called once from the game's room binding.
void bindRoomThree(Stage& stage, Ads& ads);

// What room three's code relies on in the content: classes, frame counts, labels, child names.
const std::vector<Expectation>& roomThreeExpectations();

// The starting pictures of the sliding-tile box, cell 1 to 16 (13 is the empty cell).
const std::vector<int>& slidingBoxStart();
// The box's cells as the record keeps them when they are a rearrangement of the start; the
// start otherwise (a new game, or a stored list that is not one).
std::vector<int> slidingBoxLayout(const std::vector<int>& stored);

// The parts, one per file.
void bindRoomThreeRoom(Stage& stage, Ads& ads);       // room_three.cpp
void bindRoomThreeHotspots(Stage& stage, Ads& ads);   // hotspot_looks.cpp
void bindRoomThreeCloseUps(Stage& stage, Ads& ads);   // small_close_ups.cpp
void bindSlidingBox(Stage& stage, Ads& ads);          // sliding_box.cpp
void bindPictureFrame(Stage& stage, Ads& ads);        // picture_frame.cpp
void bindCarrotAndPaperBoxes(Stage& stage, Ads& ads); // carrot_and_paper_boxes.cpp
void bindPieceLock(Stage& stage, Ads& ads);           // piece_lock.cpp

}  // namespace qv
