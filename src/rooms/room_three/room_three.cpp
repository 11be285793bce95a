// Room three's clip `Symbol54_563`: the hotspot table and the two items lying in the room.
// m1 (the desk with the sliding-tile box and the escape wheel) is never done with; the five
// papers and the piece lock stand in the room view itself, so they stay within reach until
// they are used. The upper view behind m8 is armed only once its content has an open look.
#include "rooms/room_three/room_three.h"

#include "play/hotspot_room.h"
#include "play/item_use/pickup.h"
#include "play/play.h"
#include "rooms/room_three/book_lock.h"

namespace qv {

namespace {

// Whether a hotspot clip has an open look (frame 2) in the content.
bool opens(const Stage& stage, const std::string& className) {
    const ClassDef* c = stage.content().find(className);
    return c && c->frames >= 2;
}

}  // namespace

void bindRoomThreeRoom(Stage& stage, Play& play) {
    const bool upperViewOpens = opens(stage, "Symbol21_579");
    bindRoom(stage, play, RoomRow{
        "Symbol54_563",
        {
            {1, nullptr, nullptr},
            {2, [](const MyVar& v) { return v.round_taken2; }, nullptr},
            {3, [](const MyVar& v) { return v.symbols_used && v.liquid_taken; }, nullptr},
            {4, [](const MyVar& v) { return v.seed_taken; }, nullptr},
            {5, [](const MyVar& v) { return v.book_used; }, nullptr},
            {6, [](const MyVar& v) { return v.photo_taken; }, nullptr},
            {7, [](const MyVar& v) { return v.knife_taken; }, nullptr},
            {8, [](const MyVar& v) { return v.handle_taken && v.mushroom_taken && v.cam_taken; },
             [upperViewOpens](const MyVar&) { return upperViewOpens; }},
            {9, [](const MyVar& v) { return v.toolstick_taken && v.toolhook_taken; }, nullptr},
            {10, [](const MyVar& v) { return v.hammer_taken && v.carrot_taken; }, nullptr},
        },
        [](Clip& room, Play& play) {
            item_use::setUpPickup(play, room, {"sk", 35, &MyVar::machine_taken});
            item_use::setUpPickup(play, room, {"sk1", 46, &MyVar::rope_taken});
        },
    });
}

void bindRoomThree(Stage& stage, Play& play) {
    stage.content().check(roomThreeExpectations());
    bindRoomThreeRoom(stage, play);
    bindRoomThreeHotspots(stage, play);
    bindRoomThreeCloseUps(stage, play);
    bindSlidingBox(stage, play);
    bindPictureFrame(stage, play);
    bindCarrotAndPaperBoxes(stage, play);
    bindPieceLock(stage, play);
    bindBookLock(stage, play);
}

}  // namespace qv
