// Room two's clip `Symbol11_429`: the hotspot table. Every hotspot is done with once its
// last reward is taken (or its puzzle solved); the door lock m7 stays inert until the towel
// has cleared the window in m8. No items lie in the room itself.
#include "rooms/room_two/room_two.h"

#include "play/hotspot_room.h"
#include "play/play.h"
#include "rooms/room_two/room_two_machine.h"

namespace qv {

namespace {

const RoomRow kRoomTwo{
    "Symbol11_429",
    {
        {1, [](const MyVar& v) { return v.shape_taken1; }, nullptr},
        {2, [](const MyVar& v) { return v.shape_taken2; }, nullptr},
        {3, [](const MyVar& v) { return v.frame_taken1; }, nullptr},
        {4, [](const MyVar& v) { return v.ivory_taken1; }, nullptr},
        {5, [](const MyVar& v) { return v.flowers_used; }, nullptr},
        {6, [](const MyVar& v) { return v.wheel_taken; }, nullptr},
        {7, [](const MyVar& v) { return v.key_hitted1; }, [](const MyVar& v) { return v.towel_hitted; }},
        {8, [](const MyVar& v) { return v.key_taken1; }, nullptr},
        {9, [](const MyVar& v) { return v.cup_taken1; }, nullptr},
        {10, [](const MyVar& v) { return v.round_taken1; }, nullptr},
        {11, [](const MyVar& v) { return v.piece_taken1 && v.piece_taken2; }, nullptr},
        {12, [](const MyVar& v) { return v.ivory_taken2; }, nullptr},
        {13, [](const MyVar& v) { return v.pic_taken; }, nullptr},
        {14, [](const MyVar& v) { return v.towel_taken; }, nullptr},
    },
    nullptr,
};

}  // namespace

void bindRoomTwoRoom(Stage& stage, Play& play) { bindRoom(stage, play, kRoomTwo); }

void bindRoomTwo(Stage& stage, Play& play) {
    stage.content().check(roomTwoExpectations());
    bindRoomTwoRoom(stage, play);
    bindRoomTwoHotspots(stage, play);
    bindRoomTwoCloseUps(stage, play);
    bindCrownLock(stage, play);
    bindDoorLock(stage, play);
    bindRoomTwoMachine(stage, play);
}

}  // namespace qv
