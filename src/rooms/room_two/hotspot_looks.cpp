// The hotspot clips of room two as state displays: each shows its place as the flags call
// for and hides the pictures of rewards already taken. Frame 2 of each is its open close-up;
// the flower clue m5 records there that it was seen. The machine (m11) and the two staged
// close-ups (m9, m12) get their looks here too; their close-ups are bound elsewhere.
#include "play/item_use/state_display.h"
#include "rooms/room_two/room_two.h"
#include "play/play.h"

namespace qv {

using namespace item_use;

void bindRoomTwoHotspots(Stage& stage, Play& play) {
    // m1, m6, m10, m14: one closed look, the close-up on frame 2. The crown sits in the
    // cabinet's emblem once it is in its lock, the mouse peeks out of its hole until it has
    // had the sweet, and the towel lies on the sofa's arm until it is taken.
    bindStateDisplay(stage, play, {.className = "R2CrownSpot", .pictures = {{1, {shownWhen("cr", &MyVar::crown_hitted)}}}});
    bindStateDisplay(stage, play, {.className = "R2CupSpot"});
    bindStateDisplay(stage, play, {.className = "R2MouseSpot", .pictures = {{1, {hideWhen("ms", &MyVar::sweet_hitted)}}}});
    bindStateDisplay(stage, play, {.className = "R2TowelSpot", .pictures = {{1, {hideWhen("sk", &MyVar::towel_taken)}}}});

    // m2: the armchair, the shape's corner showing under the cushion until it is taken.
    bindStateDisplay(stage, play, {.className = "Symbol15_462", .closedLooks = {{&MyVar::shape_taken2, 3}}});
    // m3: the bird cage; 3 once fed, with the picture frame in the cage until taken.
    bindStateDisplay(stage, play,
                     {.className = "Symbol39_517",
                      .closedLooks = {{&MyVar::rice_hitted, 3}},
                      .pictures = {{3, {hideWhen("sk", &MyVar::frame_taken1)}}}});
    // m4: the parcel; 3 once cut open, with the ivory until taken.
    bindStateDisplay(stage, play,
                     {.className = "Symbol65_525",
                      .closedLooks = {{&MyVar::cutter_hitted, 3}},
                      .pictures = {{3, {hideWhen("pt", &MyVar::ivory_taken1)}}}});
    // m5: the vase of flowers, the clue of the tile puzzle of room one.
    bindStateDisplay(stage, play, {.className = "Symbol7_430", .seen = &MyVar::flowers_seen});
    // m7: the door; 3 open once the key has turned.
    bindStateDisplay(stage, play, {.className = "Symbol14_445", .closedLooks = {{&MyVar::key_hitted1, 3}}});
    // m8: the frosted window; 3 wiped clear, the key on the latch until taken.
    bindStateDisplay(stage, play,
                     {.className = "Symbol13_440",
                      .closedLooks = {{&MyVar::towel_hitted, 3}},
                      .pictures = {{3, {hideWhen("sk", &MyVar::key_taken1)}}}});
    // m9: the pot over the fire; 3 once the air has fanned the fire.
    bindStateDisplay(stage, play, {.className = "Symbol17_472", .closedLooks = {{&MyVar::air_hitted, 3}}});
    // m11: the machine; 3 with its missing part placed, 4 used, with the two pieces until taken.
    bindStateDisplay(stage, play,
                     {.className = "Symbol37_495",
                      .closedLooks = {{&MyVar::machine_hitted, 4}, {&MyVar::object_hit, 3}},
                      .pictures = {{4, {hideWhen("pt1", &MyVar::piece_taken1), hideWhen("pt2", &MyVar::piece_taken2)}}}});
    // m12: the nailed crate; 3 once the tool has opened it.
    bindStateDisplay(stage, play, {.className = "Symbol38_506", .closedLooks = {{&MyVar::tool_hitted, 3}}});
    // m13: the loose brick of the hearth; 3 knocked out.
    bindStateDisplay(stage, play, {.className = "Symbol36_490", .closedLooks = {{&MyVar::hammer_hitted, 3}}});
}

}  // namespace qv
