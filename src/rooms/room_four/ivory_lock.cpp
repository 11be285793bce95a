// The ivory lock `Symbol97_725` behind hotspot m3: a panel with two ivory slots that takes
// the two ivory pieces of room two, one per touch, by the two-piece rule. The second piece
// slides the panel open (2..33, input off) and the wheel inside is offered on "s1".
#include "play/item_use/state_display.h"
#include "play/item_use/two_piece_target.h"
#include "rooms/room_four/room_four.h"
#include "play/play.h"

namespace qv {

using namespace item_use;

void bindIvoryLock(Stage& stage, Play& play) {
    bindTwoPieceTarget(stage, play,
                      {.className = "Symbol97_725",
                       .item = 27,
                       .first = &MyVar::ivory_hitted1,
                       .second = &MyVar::ivory_hitted2,
                       .resume = {{&MyVar::ivory_hitted2, "s1"}},
                       .whenComplete = GoTo::playFrom(2),
                       .anim = {2, 33, "s1"},
                       .reward = {"sk", 60, &MyVar::wheel_taken1}});

    // The slot display of the ivory panel: 1 empty, 2 one piece, 3 both (it rests on each).
    bindStateDisplay(stage, play, {.className = "R4IvorySlots"});
}

}  // namespace qv
