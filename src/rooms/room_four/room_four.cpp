// Room four's clip `Symbol101_723`: the hotspot table and the two items lying on the floor.
// A clue hotspot stays open until the lock that needs its clue is solved; the shelf stays
// open until both its items are taken and the book lock of room three is solved.
#include "rooms/room_four/room_four.h"

#include "play/hotspot_room.h"
#include "play/item_use/pickup.h"
#include "play/play.h"

namespace qv {

namespace {

const RoomRow kRoomFour{
    "Symbol101_723",
    {
        {1, [](const MyVar& v) { return v.sweet_taken && v.cup_taken; }, nullptr},
        {2, [](const MyVar& v) { return v.rice_taken; }, nullptr},
        {3, [](const MyVar& v) { return v.wheel_taken1; }, nullptr},
        {4, [](const MyVar& v) { return v.dots_used; }, nullptr},
        {5, [](const MyVar& v) { return v.book_taken && v.hookwood_taken && v.book_used; }, nullptr},
        {6, [](const MyVar& v) { return v.mask_used; }, nullptr},
        {7, [](const MyVar& v) { return v.paper_taken; }, nullptr},
        {8, [](const MyVar& v) { return v.crowbar_taken && v.air_taken; }, nullptr},
    },
    [](Clip& room, Play& play) {
        item_use::setUpPickup(play, room, {"sk", 16, &MyVar::shovel_taken});
        item_use::setUpPickup(play, room, {"sk1", 17, &MyVar::jar_taken});
    },
};

}  // namespace

void bindRoomFourRoom(Stage& stage, Play& play) { bindRoom(stage, play, kRoomFour); }

void bindRoomFour(Stage& stage, Play& play) {
    stage.content().check(roomFourExpectations());
    bindRoomFourRoom(stage, play);
    bindRoomFourHotspots(stage, play);
    bindRoomFourCloseUps(stage, play);
    bindKeyBox(stage, play);
    bindIvoryLock(stage, play);
    bindDotsLock(stage, play);
}

}  // namespace qv
