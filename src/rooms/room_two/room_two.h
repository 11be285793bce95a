#pragma once
// Room two, the fireside room (screen "f1"): the room clip with its fourteen hotspots, their
// closed looks, the flower clue, the small close-ups with their rewards, the crown lock and
// the door lock whose open door leads on to room three.
#include <vector>

#include "engine/content.h"

namespace qv {

class Play;
class Stage;

// Binds every class of room two that this folder owns; called once from the rooms' binding.
void bindRoomTwo(Stage& stage, Play& play);

// What room two's code relies on in the content: classes, frame counts, labels, child names.
const std::vector<Expectation>& roomTwoExpectations();

// The parts, one per file.
void bindRoomTwoRoom(Stage& stage, Play& play);       // room_two.cpp
void bindRoomTwoHotspots(Stage& stage, Play& play);   // hotspot_looks.cpp
void bindRoomTwoCloseUps(Stage& stage, Play& play);   // small_close_ups.cpp
void bindCrownLock(Stage& stage, Play& play);         // crown_lock.cpp
void bindDoorLock(Stage& stage, Play& play);          // door_lock.cpp

}  // namespace qv
