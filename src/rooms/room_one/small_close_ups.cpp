// The small close-ups of room one: the hook place (hook in, key out), the four wood pieces on
// the shelf, wood piece 7 lying beside the board, and the jar under the tap (jar in, water
// out), which stands in the room view itself so that it stays reachable.
#include "play/item_use/pickup.h"
#include "play/item_use/plain_target.h"
#include "rooms/room_one/room_one.h"
#include "play/play.h"

namespace qv {

using namespace item_use;

void bindSmallCloseUps(Stage& stage, Play& play) {
    bindPlainTarget(stage, play,
                    {.className = "Symbol41_150", .item = 5, .used = &MyVar::hook_hitted, .anim = {2, 20, 21},
                     .reward = {"sk", 6, &MyVar::key_taken}});

    bindPickups(stage, play,
                {.className = "Symbol159_207",
                 .pickups = {{"sk", 11, &MyVar::wood_taken9},
                             {"sk1", 12, &MyVar::wood_taken5},
                             {"sk2", 13, &MyVar::wood_taken3},
                             {"sk3", 14, &MyVar::wood_taken4}}});

    bindPickups(stage, play, {.className = "sdgdgdfg_125", .pickups = {{"sk", 15, &MyVar::wood_taken7}}});

    bindPlainTarget(stage, play,
                    {.className = "Symbol64_209", .item = 17, .used = &MyVar::jar_hitted, .anim = {2, 14, 15},
                     .reward = {"sk", 41, &MyVar::water_taken}});
}

}  // namespace qv
