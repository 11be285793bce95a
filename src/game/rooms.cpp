#include "game/rooms.h"

#include "rooms/room_one/room_one.h"

namespace qv {

void bindRooms(Stage& stage, Ads& ads) {
    bindRoomOne(stage, ads);
}

}  // namespace qv
