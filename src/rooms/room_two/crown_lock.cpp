// The crown lock `OGHJOSymbol64_531`, behind hotspot m1. Its lock clip `OGHJOKPKP_549` rests
// with the cover closed; a click opens it (not kept: every visit opens it again) to the
// crown's place. The crown set in, the lock starts the six parts b1..b6 around it; the last,
// `OGHJOSymbol6_541`, starts the close-up's reveal on its frame 34, which ends on "s2" with
// the first shape. Once the crown is in, every opening shows the lock, the parts and the
// close-up at their ends at once.
#include "play/item_use/bare_touch.h"
#include "play/item_use/chain.h"
#include "play/item_use/pickup.h"
#include "play/item_use/staged_close_up.h"
#include "rooms/room_two/room_two.h"
#include "play/play.h"

namespace qv {

using namespace item_use;

void bindCrownLock(Stage& stage, Play& play) {
    FramePlan lock("OGHJOKPKP_549");
    // The crown stage comes first: with the crown in, frame 1 goes straight to "s3".
    addStagedCloseUp(lock, play,
                     {.stages = {{.rest = 17, .target = "w2", .item = 4, .done = &MyVar::crown_hitted, .start = "s2",
                                  .inputOn = 39, .next = "s3"}},
                      .end = "s3"});
    addBareTouch(lock, play, {.frame = 1, .target = "w1", .then = GoTo::playFrom(2), .anim = {2, 16, 17}});
    lock.at(39, siblingsPlayFrom({"b1", "b2", "b3", "b4", "b5", "b6"}, 2));
    lock.bind(stage);

    const std::vector<Jump> partsDone = {{&MyVar::crown_hitted, 35}};
    bindChainLink(stage, play, {.className = "R2CrownPart", .end = 35, .resume = partsDone});
    bindChainLink(stage, play,
                  {.className = "OGHJOSymbol6_541", .handOff = 34, .next = parentPlaysFrom("s1"), .end = 35, .resume = partsDone});

    FramePlan closeUp("OGHJOSymbol64_531");
    for (const char* b : {"b1", "b2", "b3", "b4", "b5", "b6"}) closeUp.usesChild(b);
    closeUp.stopAt(1).at(1, [&play](Clip& self) { takeJump(self, play.var, {{&MyVar::crown_hitted, "s2"}}); });
    addAnimation(closeUp, play, {"s1", 33, "s2"});
    addRewardFrame(closeUp, play, "s2", {"sk", 23, &MyVar::shape_taken1});
    closeUp.bind(stage);
}

}  // namespace qv
