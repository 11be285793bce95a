// The key box `Symbol98_734` behind hotspot m7: a touch brings the box's lock near (frame 2),
// where the keyhole `Symbol402_742` takes the key from room one. The key turns (keyhole
// 2..39, input off) and the keyhole starts the box's opening (3..10); the open box offers
// the folded paper.
#include "play/item_use/bare_touch.h"
#include "play/item_use/plain_target.h"
#include "rooms/room_four/room_four.h"
#include "play/play.h"

namespace qv {

using namespace item_use;

void bindKeyBox(Stage& stage, Play& play) {
    FramePlan box("Symbol98_734");
    addBareTouch(box, play,
                 {.frame = 1, .target = "w1", .then = GoTo::show(2), .resume = {{&MyVar::key_hitted, 11}}});
    box.stopAt(2).at(2, [&play](Clip& self) {
        if (play.var.key_hitted) self.showFrame(11);
    });
    addAnimation(box, play, {3, 10, 11});
    addRewardFrame(box, play, 11, {"sk", 61, &MyVar::paper_taken});
    box.bind(stage);

    FramePlan keyhole("Symbol402_742");
    addPlainTarget(keyhole, play, {.item = 6, .used = &MyVar::key_hitted, .anim = {2, 39, 40}});
    keyhole.at(39, [](Clip& self) {
        if (Clip* box = self.parent()) box->playFrom(3);
    });
    keyhole.bind(stage);
}

}  // namespace qv
