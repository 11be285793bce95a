// The planting close-up `Symbol133_187`, behind hotspot m5 of room one. Wood pieces 2 and 6
// lie in front of the bed (frame 1); once both are taken the bed is worked in four stages:
// dig with the shovel (it comes back), sow the seed, cover with the shovel (now used up) and
// water with the liquid; the flower that grows is the reward. Every opening resumes at the
// first unfinished stage.
#include "play/item_use/pickup.h"
#include "play/item_use/staged_close_up.h"
#include "rooms/room_one/room_one.h"
#include "play/play.h"

namespace qv {

using namespace item_use;

void bindPlanting(Stage& stage, Play& play) {
    FramePlan bed("Symbol133_187");
    addPickups(bed, play,
               {.frame = 1, .pickups = {{"sk", 8, &MyVar::wood_taken2}, {"sk1", 9, &MyVar::wood_taken6}}, .whenAllTaken = 2});
    addStagedCloseUp(bed, play,
                     {.stages = {{.rest = 2, .target = "w1", .item = 16, .fate = ItemFate::ComesBack,
                                  .done = &MyVar::shovel_hitted, .start = 3, .inputOn = 28, .next = "s1"},
                                 {.rest = "s1", .target = "w2", .item = 18, .done = &MyVar::seed_hitted, .start = "s2",
                                  .inputOn = 39, .next = "s3"},
                                 {.rest = "s3", .target = "w3", .item = 16, .done = &MyVar::shovel_hitted1,
                                  .start = "s4", .inputOn = 71, .next = "s5"},
                                 {.rest = "s5", .target = "w4", .item = 59, .done = &MyVar::liquid_hitted,
                                  .start = "s6", .inputOn = 154, .next = "s7"}},
                      .end = "s7",
                      .reward = {"sk2", 22, &MyVar::flower_taken}});
    bed.bind(stage);
}

}  // namespace qv
