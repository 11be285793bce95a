// The escape wheel `Symbol89_697` on the desk behind room three's m1: touched, it zooms in on
// its two empty hubs (2), which take the wheels 29 and 60 in either order; with both on, its
// three dials show (3). Set to the shapes of the photo, it turns, the front door swings open
// onto the snow (4..65, input off until the final screen) and the ending starts. Entered once
// solved (a game continued after the escape), it leads straight on to the final screen (88).
#include "play/item_use/bare_touch.h"
#include "play/item_use/dial_lock.h"
#include "play/item_use/several_items_target.h"
#include "play/item_use/state_display.h"
#include "play/item_use/zoomable_part.h"
#include "rooms/upper_view/upper_view.h"
#include "play/play.h"

namespace qv {

using namespace item_use;

void bindEscapeWheel(Stage& stage, Play& play) {
    FramePlan wheel("Symbol89_697");
    addZoomablePart(wheel, play, {.zoomedIn = {2, 3}, .zoomedOut = {1, 88}});
    addBareTouch(wheel, play, {.then = GoTo::show(2), .resume = {{&MyVar::rotate_used, 88}}});
    addSeveralItemsTarget(wheel, play,
                          {.frame = 2,
                           .pieces = {{29, &MyVar::wheel_hitted, "b1"}, {60, &MyVar::wheel_hitted1, "b2"}},
                           .whenAllSet = GoTo::show(3),
                           .resume = {{allOf({&MyVar::wheel_hitted, &MyVar::wheel_hitted1}), 3}}});
    addDialLock(wheel, play, upperViewDialLocks()[3]);
    // Its dials wait for the photo's shapes: the hint button shows once that clue is seen.
    for (int frame : {2, 3}) addPictureRules(wheel, play, {frame, {shownWhen("hh", &MyVar::shape_seen)}});
    wheel.stopAt(65).at(65, [&play](Clip&) { startEnding(play); });
    wheel.stopAt(88).at(88, [&play](Clip&) {
        // After the room's scripts have run: the screen changes under them otherwise.
        play.stage().setTimeout(play.root(), 0, [&play] {
            if (play.var.rotate_used && play.escape.finished) play.escape.finished();
        });
    });
    wheel.bind(stage);
}

}  // namespace qv
