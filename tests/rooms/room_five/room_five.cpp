/*
 * Binds the room and its hotspot's clip separately; both use the water_taken flag.
 */
#include "room_five.h"

#include "play/hotspot_room.h"
#include "play/item_use/pickup.h"
#include "play/play.h"

namespace qv {

void bindRoomFive(Stage& stage, Play& play) {
    bindRoom(stage, play, RoomRow{"FxRoomFive", {{1, [](const MyVar& v) { return v.water_taken; }, nullptr}}, nullptr});
    item_use::FramePlan spot("FxFiveSpot");
    // Keeps the clip from playing on past frame 2, where the pickup waits.
    spot.stopOnEveryFrame();
    item_use::addPickups(spot, play, {.frame = 2, .pickups = {{"sk", 41, &MyVar::water_taken}}});
    spot.bind(stage);
}

}  // namespace qv
