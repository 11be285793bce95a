// The small close-ups of room two: six places that each take one item and give one reward
// (two of them a counted item, the ivory and the round piece), and the two pickups, the
// second shape under the cushion and the towel on the armchair.
#include "play/item_use/pickup.h"
#include "play/item_use/plain_target.h"
#include "rooms/room_two/room_two.h"
#include "play/play.h"

namespace qv {

using namespace item_use;

void bindRoomTwoCloseUps(Stage& stage, Play& play) {
    const PlainTargetRow uses[] = {
        // m3: rice for the bird, which drops the picture frame from its nest.
        {.className = "Symbol50_518", .item = 25, .used = &MyVar::rice_hitted, .anim = {2, 36, 37},
         .reward = {"sk", 26, &MyVar::frame_taken1}},
        // m4: the cutter through the parcel's string; the first ivory.
        {.className = "Symbol66_526", .item = 28, .used = &MyVar::cutter_hitted, .anim = {2, 23, 24},
         .reward = {"pt", 27, &MyVar::ivory_taken1, {}, true}},
        // m6: the cup on the shelf's saucer opens the drawer with the wheel.
        {.className = "Symbol52_433", .item = 50, .used = &MyVar::cup_hitted1, .anim = {2, 64, 65},
         .reward = {"sk", 29, &MyVar::wheel_taken}},
        // m8: the towel wipes the frosted window; the key hangs on the latch.
        {.className = "Symbol53_441", .item = 31, .used = &MyVar::towel_hitted, .anim = {2, 48, 49},
         .reward = {"sk", 30, &MyVar::key_taken1}},
        // m10: the sweet draws the mouse out, which leaves the round piece.
        {.className = "Symbol59_466", .item = 34, .used = &MyVar::sweet_hitted, .anim = {2, 86, 87},
         .reward = {"pt", 37, &MyVar::round_taken1, {}, true}},
        // m13: the hammer knocks the loose brick out; the picture lies behind it.
        {.className = "Symbol57_491", .item = 32, .used = &MyVar::hammer_hitted, .anim = {2, 20, 21},
         .reward = {"sk", 33, &MyVar::pic_taken}},
    };
    for (const PlainTargetRow& row : uses) bindPlainTarget(stage, play, row);

    bindPickups(stage, play, {.className = "Symbol60_464", .pickups = {{"sk", 24, &MyVar::shape_taken2}}});
    bindPickups(stage, play, {.className = "Symbol56_524", .pickups = {{"sk", 31, &MyVar::towel_taken}}});
}

}  // namespace qv
