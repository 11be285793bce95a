// The piece lock `Symbol190_716` on the door of room three, in the room view itself: the two
// halves of the arch (item 36, a counted item) go in one per touch. The second opens the way
// to room four at once: the arrows are set again (Right now shows) and the lock shows its
// open look. Standing in the room view, it is never reached while a close-up is open, so the
// way on never shows over an open close-up and no close-up is left recorded as open.
#include "play/item_use/two_piece_target.h"
#include "rooms/room_three/room_three.h"
#include "play/play.h"

namespace qv {

using namespace item_use;

void bindPieceLock(Stage& stage, Play& play) {
    FramePlan lock("Symbol190_716");
    addTwoPieceTarget(lock, play,
                     {.item = 36,
                      .first = &MyVar::piece_hitted1,
                      .second = &MyVar::piece_hitted2,
                      .resume = {{&MyVar::piece_hitted2, 2}},
                      .whenComplete = GoTo::show(2),
                      .beforeComplete = [&play](Clip&) { play.navigation.setArrows(); }});
    lock.stopAt(2);
    lock.bind(stage);
}

}  // namespace qv
