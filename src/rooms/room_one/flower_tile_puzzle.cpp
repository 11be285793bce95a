// The flower and tile puzzle `Symbol43_167`, behind hotspot m2 of room one. Stage 1 (frame 1):
// the blue flower, the violet and the rose go on the stand, in any order. Stage 2 (frame 2):
// four picture tiles in the ring m1-m2-m4-m3, scrambled 3, 1, 4, 2 at every opening, sorted
// by exchanging ring neighbours; the order is accepted only once the flower clue of room two
// has been seen. The solved animation (3..17, input off) ends on "s1" with the crown.
#include "play/item_use/pickup.h"
#include "play/item_use/several_items_target.h"
#include "play/item_use/state_display.h"
#include "play/item_use/tile_puzzle.h"
#include "rooms/room_one/room_one.h"
#include "play/play.h"

namespace qv {

using namespace item_use;

void bindFlowerTilePuzzle(Stage& stage, Play& play) {
    FramePlan puzzle("Symbol43_167");
    addSeveralItemsTarget(puzzle, play,
                          {.frame = 1,
                           .pieces = {{1, &MyVar::blue_hitted, "b1"}, {2, &MyVar::violet_hitted, "b2"}, {3, &MyVar::rose_hitted, "b3"}},
                           .allSet = &MyVar::lotus_hitted,
                           .whenAllSet = GoTo::show(2),
                           .resume = {{&MyVar::flowers_used, "s1"}, {&MyVar::lotus_hitted, 2}}});
    // The tile stage: the hint only with the clue; the tiles in the ring m1-m2-m4-m3, each
    // to show its own picture, accepted once the clue has been seen.
    addPictureRules(puzzle, play, {2, {shownWhen("hh", &MyVar::flowers_seen)}});
    addTilePuzzle(puzzle, play,
                  {.frame = 2,
                   .rules = [](const MyVar&) {
                       return TileRules{.start = {3, 1, 4, 2}, .neighbours = {{2, 3}, {1, 4}, {1, 4}, {3, 2}}};
                   },
                   .solution = {1, 2, 3, 4},
                   .clue = &MyVar::flowers_seen,
                   .solved = &MyVar::flowers_used,
                   .solvedFrame = "s1",
                   .then = 3,
                   .inputOffWhileMoving = true});
    addAnimation(puzzle, play, {3, 17, "s1"});
    addRewardFrame(puzzle, play, "s1", {"sk", 4, &MyVar::crown_taken});
    puzzle.bind(stage);
}

}  // namespace qv
