#pragma once
// The rooms of the game, bound onto the stage for the play: each room's folder under rooms/
// offers one bind function, and this is the only place that names them, so that neither the
// play nor the shell depends on any room.
#include <vector>

#include "engine/content.h"
#include "play/navigation.h"

namespace qv {

class Play;
class Stage;

// The room table: the rooms from left to right, each a frame of the root with its label, its
// room clip and the flag that opens the way on.
const std::vector<RoomPlace>& roomTable();
// The root frames of the room table, in its order.
std::vector<int> roomFrames();

// Throws ContentError unless the root has each room's label on its frame and each room class
// is defined.
void checkRooms(const ContentLibrary& content, const std::vector<RoomPlace>& rooms);

// Binds the classes of every room of a room table, the upper view and their close-ups, and
// gives the play the table; called once, before the root is built.
void bindRooms(Stage& stage, Play& play, const std::vector<RoomPlace>& rooms = roomTable());
// bindRooms in its two steps: the table checked and given to the play (before the root is
// built), and the rooms' classes bound (before a room is first built).
void placeRooms(Stage& stage, Play& play, const std::vector<RoomPlace>& rooms = roomTable());
void bindRoomClasses(Stage& stage, Play& play, const std::vector<RoomPlace>& rooms = roomTable());

}  // namespace qv
