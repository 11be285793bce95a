// The hotspot clips of room four as state displays: each shows its place as the flags call
// for (the furthest state first) and hides the pictures of items already taken. Frame 2 of
// each is its open close-up; the dots picture records its clue as seen there.
#include "play/item_use/state_display.h"
#include "rooms/room_four/room_four.h"
#include "play/play.h"

namespace qv {

using namespace item_use;

void bindRoomFourHotspots(Stage& stage, Play& play) {
    // m1: the dresser; the sweet jar and the cup stand on it until taken.
    bindStateDisplay(stage, play,
                     {.className = "R4DresserSpot",
                      .pictures = {{1, {hideWhen("sk", &MyVar::sweet_taken), hideWhen("sk1", &MyVar::cup_taken)}}}});

    // m2: the sealed sack; 3 once the knife has cut its cord.
    bindStateDisplay(stage, play, {.className = "R4SackSpot", .closedLooks = {{&MyVar::knife_hitted, 3}}});

    // m3: the ivory lock; 3 with one piece in, 4 with both, its wheel hidden once taken.
    bindStateDisplay(stage, play,
                     {.className = "Symbol27_724",
                      .closedLooks = {{&MyVar::ivory_hitted2, 4}, {&MyVar::ivory_hitted1, 3}},
                      .pictures = {{4, {hideWhen("sk", &MyVar::wheel_taken1)}}}});

    // m4: the picture of dots, the clue of the dots lock.
    bindStateDisplay(stage, play, {.className = "Symbol28_730", .seen = &MyVar::dots_seen});

    // m5: the shelf; the book and the hook wood lie there until taken.
    bindStateDisplay(stage, play,
                     {.className = "Symbol34_794",
                      .pictures = {{1, {hideWhen("sk", &MyVar::book_taken), hideWhen("sk1", &MyVar::hookwood_taken)}}}});

    // m6: the pin board with the four mask cards.
    bindStateDisplay(stage, play, {.className = "R4CardsSpot"});

    // m7: the key box; 3 open, its paper hidden once taken.
    bindStateDisplay(stage, play,
                     {.className = "Symbol29_733",
                      .closedLooks = {{&MyVar::key_hitted, 3}},
                      .pictures = {{3, {hideWhen("sk", &MyVar::paper_taken)}}}});

    // m8: the chest of the dots lock; its round slot shows the pieces placed, 3 once open.
    bindStateDisplay(stage, play,
                     {.className = "R4ChestSpot",
                      .closedLooks = {{&MyVar::dots_used, 3}},
                      .pictures = {twoPieceSlotLook(roundSlotRow(), 1)}});
}

}  // namespace qv
