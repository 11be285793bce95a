/*
 * Hands the same stage and Ads to each place's bind function in turn; a place left out of the list
 * would have its clips built without their behaviour.
 */
#include "game/rooms.h"

#include "rooms/room_four/room_four.h"
#include "rooms/room_one/room_one.h"
#include "rooms/room_three/book_lock.h"
#include "rooms/room_three/room_three.h"
#include "rooms/room_two/room_two.h"
#include "rooms/room_two/room_two_machine.h"
#include "rooms/upper_view/upper_view.h"

namespace qv {

void bindRooms(Stage& stage, Ads& ads) {
    bindRoomOne(stage, ads);
    bindRoomTwo(stage, ads);
    bindRoomTwoMachine(stage, ads);
    bindRoomThree(stage, ads);
    bindBookLock(stage, ads);
    bindRoomFour(stage, ads);
    bindUpperView(stage, ads);
}

}  // namespace qv
