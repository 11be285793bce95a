// The picture-frame puzzle `Symbol87_636` on the easel behind m9, a part of that close-up that
// the player zooms into. Frame 1: the frame in place, one touch zooms in. Frame 2: the empty
// frame takes the picture (item 33). Frame 3: the picture in four quarters, scrambled
// 3, 4, 2, 1 at every zoom; two neighbouring quarters of the ring 1-2-3-4 trade places, with
// input off while they move. Sorted, the solved animation (4..15) ends in place on "s1",
// where the tool hook hangs from the frame.
#include "play/item_use/bare_touch.h"
#include "play/item_use/several_items_target.h"
#include "play/item_use/state_display.h"
#include "play/item_use/tile_puzzle.h"
#include "play/item_use/zoomable_part.h"
#include "rooms/room_three/room_three.h"
#include "play/play.h"

namespace qv {

using namespace item_use;


void bindPictureFrame(Stage& stage, Play& play) {
    FramePlan frame("Symbol87_636");
    addZoomablePart(frame, play, {.zoomedIn = {2, 3}, .zoomedOut = {1, "s1"}});
    addBareTouch(frame, play, {.frame = 1, .then = GoTo::show(2), .resume = {{&MyVar::frame_set, "s1"}}});
    addPictureRules(frame, play, {1, {shownWhen("pic", &MyVar::pic_hitted)}});
    addSeveralItemsTarget(frame, play,
                          {.frame = 2,
                           .pieces = {{33, &MyVar::pic_hitted, ""}},
                           .whenAllSet = GoTo::show(3),
                           .resume = {{&MyVar::pic_hitted, 3}}});
    addTilePuzzle(frame, play,
                  {.frame = 3,
                   .rules = [](const MyVar&) {
                       return TileRules{.start = {3, 4, 2, 1}, .neighbours = {{2, 4}, {1, 3}, {2, 4}, {3, 1}}};
                   },
                   .solution = {1, 2, 3, 4},
                   .solved = &MyVar::frame_set,
                   .solvedFrame = "s1",
                   .then = 4,
                   .inputOffWhileMoving = true});
    addAnimation(frame, play, {4, 15, "s1"});
    addRewardFrame(frame, play, "s1", {"sk", 58, &MyVar::toolhook_taken});
    frame.bind(stage);
}

}  // namespace qv
