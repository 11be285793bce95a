#pragma once
// The rooms of the game, bound onto the stage for the root: each room's folder under rooms/
// offers one bind function, and this is the only place that names them, so that the shell
// depends on no room.
namespace qv {

class Ads;
class Stage;

// Binds the classes of every room, the upper view and their close-ups; called once, before
// the root is built.
void bindRooms(Stage& stage, Ads& ads);

}  // namespace qv
