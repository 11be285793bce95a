// The carrot close-up of hotspot m7: an approach through the leaves, a lead-in clip and four
// steps (the close-up's own children m2..m5), each starting the next near its end, and then
// the carrot clip m6, where the carrot is given and the tool handed over. The chain keeps
// input on: the player may close it while it runs, and the next opening starts it again.
// Once the carrot is given nothing plays and the carrot clip shows its last frame.
#include "play/item_use/chain.h"
#include "play/item_use/frame_plan.h"
#include "play/item_use/staged_close_up.h"
#include "rooms/room_one/room_one.h"
#include "play/play.h"

namespace qv {

using namespace item_use;

void bindCarrotChain(Stage& stage, Play& play) {
    FramePlan leadIn("jhgj_130");
    leadIn.at(1, [&play](Clip& self) {
        self.stop();
        if (!play.var.carrot_hitted) self.play();
    });
    leadIn.at(53, siblingsPlayFrom({"m2"}, 2));
    leadIn.stopAt(54);
    leadIn.bind(stage);

    // Each step waits on frame 1 until started, starts the next on frame 35, stops on 36.
    const std::pair<const char*, const char*> steps[] = {
        {"fghfghj_132", "m3"}, {"fgjhjhgj_137", "m4"}, {"hgjjhg_127", "m5"}, {"fghgfj_131", "m6"}};
    for (auto [cls, next] : steps)
        bindChainLink(stage, play, {.className = cls, .handOff = 35, .next = siblingsPlayFrom({next}, 2), .end = 36});

    // The carrot: started from frame 2 it arrives and rests on "s3" (15) with its target; the
    // carrot (item 20) plays the hand-over from "s2" (16) with input off until 47; frame 48
    // offers the tool (item 21).
    bindStagedCloseUp(stage, play,
                      {.className = "jhjo_133",
                       .stages = {{.rest = "s3", .target = "w1", .item = 20, .done = &MyVar::carrot_hitted,
                                   .start = "s2", .inputOn = 47, .next = 48}},
                       .end = 48,
                       .reward = {"sk", 21, &MyVar::tool_taken}});
}

}  // namespace qv
