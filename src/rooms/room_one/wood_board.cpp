// The wood board `Symbol48_95`, behind hotspot m3 of room one. Frame 1: the blue flower and
// wood piece 1 lie in front of it; once both are taken the board itself (frame 2) takes the
// nine wood pieces, each into its own slot, in any order. The ninth plays the completion
// (frames 3..20, input off); frame 20 opens the way right, makes the room's two flowers
// takeable and closes the board through the room.
#include "play/hotspot_room.h"
#include "play/item_use/pickup.h"
#include "play/item_use/several_items_target.h"
#include "rooms/room_one/room_one.h"
#include "play/play.h"

namespace qv {

using namespace item_use;

void bindWoodBoard(Stage& stage, Play& play) {
    FramePlan board("Symbol48_95");
    addPickups(board, play,
               {.frame = 1, .pickups = {{"sk", 1, &MyVar::blue_taken}, {"sk1", 7, &MyVar::wood_taken1}}, .whenAllTaken = 2});

    // Each piece fills the slot of its own number (the number of its pickup's flag); the
    // order of this list is the order a click tests the selected item in.
    addSeveralItemsTarget(board, play,
                          {.frame = 2,
                           .pieces = {{7, &MyVar::wood_hitted1, "b1"},
                                      {8, &MyVar::wood_hitted2, "b2"},
                                      {13, &MyVar::wood_hitted3, "b3"},
                                      {14, &MyVar::wood_hitted4, "b4"},
                                      {12, &MyVar::wood_hitted5, "b5"},
                                      {9, &MyVar::wood_hitted6, "b6"},
                                      {15, &MyVar::wood_hitted7, "b7"},
                                      {10, &MyVar::wood_hitted8, "b8"},
                                      {11, &MyVar::wood_hitted9, "b9"}},
                           .allSet = &MyVar::all_wood_hitted,
                           .whenAllSet = GoTo::playFrom(2),  // plays on from the frame it rests on
                           .resume = {{&MyVar::all_wood_hitted, 21}},
                           .anim = {3, 20, 21},
                           .onPlace = [](Clip& slot) { slot.startIris(500, true, Easing::StrongEaseOut); }});

    board.at(20, [&play](Clip& self) {
        if (Clip* right = play.rootChild("Right_btn")) right->setVisible(true);
        HotspotRoom* room = HotspotRoom::of(self);
        if (!room) return;
        roomOneCalls(room->clip(), play);
        room->endFun();  // takes this close-up away
    });
    board.bind(stage);
}

}  // namespace qv
