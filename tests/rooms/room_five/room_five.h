#pragma once
// A fifth room, made by a test as a room of the game is made: one folder of its own and one
// row of the room table. Its clip FxRoomFive holds one hotspot m1 whose close-up offers the
// water (item 41); the hotspot is done with once the water is taken.
namespace qv {

class Play;
class Stage;

void bindRoomFive(Stage& stage, Play& play);

}  // namespace qv
