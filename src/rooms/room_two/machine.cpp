// The machine close-up `Symbol55_496`, behind hotspot m11 of room two: the gramophone on its
// side table. Its record lies on the floor (frame 1); dragged onto the turntable it opens the
// box on an empty motor bay (frame 2), which takes the motor (item 35); the record plays and
// the table's drawer slides out on the two pieces (item 36, counted: one strip clip with a
// count of two).
#include "play/item_use/drag_target.h"
#include "play/item_use/pickup.h"
#include "play/item_use/staged_close_up.h"
#include "rooms/room_two/room_two_machine.h"
#include "play/play.h"

namespace qv {

using namespace item_use;

void bindMachine(Stage& stage, Play& play) {
    FramePlan machine("Symbol55_496");
    // A used machine opens on its pieces; a placed record on the motor bay.
    addStagedCloseUp(machine, play,
                     {.stages = {{.rest = 2, .target = "w1", .item = 35, .done = &MyVar::machine_hitted, .start = 3,
                                  .inputOn = 36, .next = 37}}});
    addDragTarget(machine, play, {.frame = 1, .object = "m1", .place = "dd", .placed = &MyVar::object_hit,
                                 .whenPlaced = GoTo::show(2)});
    addPickups(machine, play, {.frame = 37, .pickups = {{"pt1", 36, &MyVar::piece_taken1, {}, true},
                                                       {"pt2", 36, &MyVar::piece_taken2, {}, true}}});
    machine.usesChild("hh");
    machine.bind(stage);
}

}  // namespace qv
