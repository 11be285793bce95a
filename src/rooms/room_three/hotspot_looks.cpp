// The hotspot clips of room three as state displays: each shows its place as the flags call
// for and hides the pictures of items already taken; frame 2 of each is its open close-up.
// Two are clue hotspots: the symbol chart m3 (its frame 2 is the close-up itself, with the
// liquid lying below it) and the radio behind m5.
#include "play/item_use/pickup.h"
#include "play/item_use/state_display.h"
#include "rooms/room_three/room_three.h"
#include "play/play.h"

namespace qv {

using namespace item_use;

void bindRoomThreeHotspots(Stage& stage, Play& play) {
    // m1: the desk; the box on it shows open once solved.
    bindStateDisplay(stage, play, {.className = "Symbol35_675", .closedLooks = {{&MyVar::symbols_used, 3}}});

    // m2: the desk cupboard; the handle stays in its socket once turned, the door stands open.
    bindStateDisplay(stage, play, {.className = "R3CupboardSpot", .closedLooks = {{&MyVar::handle_hitted, 3}}});

    // m3: the symbol chart; the close-up records the clue as seen and offers the liquid.
    FramePlan chart("Symbol20_576");
    addStateDisplay(chart, play, {.className = "Symbol20_576", .seen = &MyVar::symbols_seen});
    addPickups(chart, play, {.frame = 2, .pickups = {{"sk", 19, &MyVar::liquid_taken}}});
    chart.bind(stage);

    // m4: the fern pot, m5: the radio; their looks do not change.
    bindStateDisplay(stage, play, {.className = "R3PotSpot"});
    bindStateDisplay(stage, play, {.className = "R3RadioSpot"});

    // m6: the camera stand; 3 with the camera on it.
    bindStateDisplay(stage, play, {.className = "R3TripodSpot", .closedLooks = {{&MyVar::cam_hitted, 3}}});

    // m7: the locked book; 3 once the lock is open.
    bindStateDisplay(stage, play, {.className = "R3BookSpot", .closedLooks = {{&MyVar::book_used, 3}}});

    // m9: the picture frame on its easel; 3 with the picture in it, 4 once it is sorted.
    bindStateDisplay(stage, play,
                     {.className = "R3EaselSpot",
                      .closedLooks = {{&MyVar::frame_set, 4}, {&MyVar::pic_hitted, 3}},
                      .pictures = {{1, {hideWhen("stick", &MyVar::toolstick_taken)}},
                                   {3, {hideWhen("stick", &MyVar::toolstick_taken)}},
                                   {4, {hideWhen("stick", &MyVar::toolstick_taken)}}}});

    // m10: the chest; 3 with both boxes open.
    bindStateDisplay(stage, play,
                     {.className = "R3ChestSpot", .closedLooks = {{allOf({&MyVar::papers_set, &MyVar::ham_hitted1,
                                                                          &MyVar::ham_hitted2, &MyVar::ham_hitted3,
                                                                          &MyVar::ham_hitted4}),
                                                                   3}}});
}

}  // namespace qv
