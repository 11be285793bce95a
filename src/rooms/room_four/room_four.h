#pragma once
// Room four, the attic under the snowed-in roof (screen "f3"): the room clip with its eight
// hotspots and two pickups, the small close-ups (the dresser with the stuck drawer, the
// sealed sack, the shelf, the dots picture, the mask cards), the key box with its keyhole,
// the ivory lock and the dots lock.
#include <vector>

#include "engine/content.h"
#include "play/item_use/dial_lock.h"
#include "play/item_use/two_piece_target.h"

namespace qv {

class Play;
class Stage;

// Binds every class of room four; called once from the game's room binding.
void bindRoomFour(Stage& stage, Play& play);

// What room four's code relies on in the content: classes, frame counts, labels, child names.
const std::vector<Expectation>& roomFourExpectations();

// The round slot of the dots lock by the two-piece rule; the chest's closed look in the room
// shows the same slot by the same flags.
const item_use::TwoPieceRow& roundSlotRow();

// The dots lock's five dials: their combination, clue and opening.
const item_use::DialLockRow& dotsLockRow();

// The parts, one per file.
void bindRoomFourRoom(Stage& stage, Play& play);       // room_four.cpp
void bindRoomFourHotspots(Stage& stage, Play& play);   // hotspot_looks.cpp
void bindRoomFourCloseUps(Stage& stage, Play& play);   // small_close_ups.cpp
void bindKeyBox(Stage& stage, Play& play);             // key_box.cpp
void bindIvoryLock(Stage& stage, Play& play);          // ivory_lock.cpp
void bindDotsLock(Stage& stage, Play& play);           // dots_lock.cpp

}  // namespace qv
