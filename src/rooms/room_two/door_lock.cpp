// The door lock `Symbol61_446`, behind hotspot m7. A click opens its cover (not kept) to the
// two shape slots; the shapes go in in either order, item 23 into b2 and item 24 into b1.
// With both in, the plate turns aside (3..16) to the keyhole ("s1"); the key turns it and
// the door swings open (18..36). A click on the open door leaves for room three, with no
// close-up recorded as open.
#include "play/item_use/bare_touch.h"
#include "play/item_use/several_items_target.h"
#include "play/item_use/staged_close_up.h"
#include "play/item_use/state_display.h"
#include "rooms/room_two/room_two.h"
#include "play/play.h"

namespace qv {

using namespace item_use;

void bindDoorLock(Stage& stage, Play& play) {
    const Cond bothShapes = allOf({&MyVar::shape_hitted1, &MyVar::shape_hitted2});
    FramePlan door("Symbol61_446");
    // The key stage first: with the key turned, frame 1 goes straight to the open door.
    addStagedCloseUp(door, play,
                     {.stages = {{.rest = "s1", .target = "w3", .item = 30, .done = &MyVar::key_hitted1, .start = "s2",
                                  .inputOn = 36, .next = 37}},
                      .end = 37});
    addBareTouch(door, play, {.frame = 1, .target = "w1", .then = GoTo::show(2), .resume = {{bothShapes, "s1"}}});
    addSeveralItemsTarget(door, play,
                          {.frame = 2,
                           .target = "w2",
                           .pieces = {{23, &MyVar::shape_hitted1, "b2"}, {24, &MyVar::shape_hitted2, "b1"}},
                           .whenAllSet = GoTo::playFrom(3),
                           .resume = {{bothShapes, "s1"}},
                           .anim = {3, 16, "s1"}});
    // The slots are built anew on the keyhole's frame when the lock reopens there.
    addPictureRules(door, play, {"s1", {frameWhen("b1", &MyVar::shape_hitted2), frameWhen("b2", &MyVar::shape_hitted1)}});
    door.usesChild("ww");
    door.at(37, [&play](Clip& self) {
        armClick(self, "ww", "ww_clk", [&play](Clip& host) {
            disarm(host.child("ww"), TouchEvent::Click, "ww_clk");
            play.var.TopCount = 0;
            play.navigation.showNext();  // the opened door leads straight on
        });
    });
    door.bind(stage);
}

}  // namespace qv
