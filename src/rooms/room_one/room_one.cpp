// Room one's clip `Symbol9_89`: the hotspot table (gates and arming conditions) and the three
// items lying in the room. Until the wood board is complete, m1, m2 and m4 and the two
// flowers stay inert; the board's completion arms the flowers at once through `calls`.
#include "rooms/room_one/room_one.h"

#include "play/hotspot_room.h"
#include "play/item_use/pickup.h"
#include "play/play.h"

namespace qv {

namespace {

using item_use::PickupRow;

bool boardDone(const MyVar& v) { return v.all_wood_hitted; }

const RoomRow kRoomOne{
    "Symbol9_89",
    {
        {1, [](const MyVar& v) { return v.luke_used; }, boardDone},
        {2, [](const MyVar& v) { return v.crown_taken; }, boardDone},
        {3, [](const MyVar& v) { return v.all_wood_hitted; }, nullptr},
        {4, [](const MyVar& v) { return v.key_taken; }, boardDone},
        {5, [](const MyVar& v) { return v.flower_taken; }, nullptr},
        {6, [](const MyVar& v) { return v.wood_taken3 && v.wood_taken4 && v.wood_taken5 && v.wood_taken9; }, nullptr},
        {7, [](const MyVar& v) { return v.tool_taken; }, nullptr},
    },
    [](Clip& room, Play& play) {
        item_use::setUpPickup(play, room, {"sk", 2, &MyVar::violet_taken, &MyVar::all_wood_hitted});
        item_use::setUpPickup(play, room, {"sk1", 3, &MyVar::rose_taken, &MyVar::all_wood_hitted});
        item_use::setUpPickup(play, room, {"sk2", 10, &MyVar::wood_taken8});
    },
};

}  // namespace

void roomOneCalls(Clip& room, Play& play) {
    item_use::setUpPickup(play, room, {"sk", 2, &MyVar::violet_taken});
    item_use::setUpPickup(play, room, {"sk1", 3, &MyVar::rose_taken});
}

void bindRoomOneRoom(Stage& stage, Play& play) { bindRoom(stage, play, kRoomOne); }

void bindRoomOne(Stage& stage, Play& play) {
    stage.content().check(roomOneExpectations());
    bindRoomOneRoom(stage, play);
    bindRoomOneHotspots(stage, play);
    bindSmallCloseUps(stage, play);
    bindCarrotChain(stage, play);
    bindWoodBoard(stage, play);
    bindFlowerTilePuzzle(stage, play);
    bindPlanting(stage, play);
}

}  // namespace qv
