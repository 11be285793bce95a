#include "game/rooms.h"

#include "rooms/room_one/room_one.h"
#include "rooms/room_three/room_three.h"

namespace qv {

void bindRooms(Stage& stage, Ads& ads) {
    bindRoomOne(stage, ads);
    bindRoomThree(stage, ads);
}

}  // namespace qv
