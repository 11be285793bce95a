// The hotspot clips of room one as state displays: each shows its place as the flags call for
// (the furthest state first) and hides the pictures of items already taken. Frame 2 of each is
// its open close-up; the clue hotspot m1 records that its clue was seen there.
#include "play/item_use/state_display.h"
#include "rooms/room_one/room_one.h"
#include "play/play.h"

namespace qv {

using namespace item_use;

void bindRoomOneHotspots(Stage& stage, Play& play) {
    // m1: the clue of the luke lock of the upper view.
    bindStateDisplay(stage, play, {.className = "Symbol3copy2_141", .seen = &MyVar::luke_seen});

    // m2: the flower stand; 3 with all three flowers, 4 once solved, with the crown.
    bindStateDisplay(stage, play,
                     {.className = "Symbol5_159",
                      .closedLooks = {{&MyVar::flowers_used, 4}, {&MyVar::lotus_hitted, 3}},
                      .pictures = {{1,
                                    {frameWhen("b1", &MyVar::blue_hitted), frameWhen("b2", &MyVar::violet_hitted),
                                     frameWhen("b3", &MyVar::rose_hitted)}},
                                   {4, {hideWhen("sk", &MyVar::crown_taken)}}}});

    // m3: the wood board; 3 partly filled, each placed piece shown in its slot, 4 complete.
    // The two items in front of it are hidden once taken, on either look that shows them.
    const std::vector<ChildRule> frontItems = {hideWhen("sk", &MyVar::blue_taken), hideWhen("sk1", &MyVar::wood_taken1)};
    bindStateDisplay(
        stage, play,
        {.className = "Symbol1_90",
         .closedLooks = {{&MyVar::all_wood_hitted, 4},
                         {anyOf({&MyVar::wood_hitted1, &MyVar::wood_hitted2, &MyVar::wood_hitted3, &MyVar::wood_hitted4,
                                 &MyVar::wood_hitted5, &MyVar::wood_hitted6, &MyVar::wood_hitted7, &MyVar::wood_hitted8,
                                 &MyVar::wood_hitted9}),
                          3}},
         .pictures = {{1, frontItems},
                      {3, frontItems},
                      {3,
                       {shownWhen("c1", &MyVar::wood_hitted1), shownWhen("c2", &MyVar::wood_hitted4),
                        shownWhen("c3", &MyVar::wood_hitted7), shownWhen("c4", &MyVar::wood_hitted9),
                        shownWhen("c5", &MyVar::wood_hitted2), shownWhen("c6", &MyVar::wood_hitted3),
                        shownWhen("c7", &MyVar::wood_hitted5), shownWhen("c8", &MyVar::wood_hitted6),
                        shownWhen("c9", &MyVar::wood_hitted8)}}}});

    // The completed board glows once as it is seen complete, then rests on its last, clear frame.
    FramePlan glow("R1BoardGlow");
    glow.onBuilt([](Clip& self) { self.play(); }).stopAt("rest").bind(stage);

    // The picture of wood piece 7 in the board's closed looks.
    bindStateDisplay(stage, play, {.className = "sdgdgdfg_122", .pictures = {{1, {hideWhen("sk", &MyVar::wood_taken7)}}}});

    // m4: the hook place; 3 once the hook is in, its key hidden once taken.
    bindStateDisplay(stage, play,
                     {.className = "Symbol4_144",
                      .closedLooks = {{&MyVar::hook_hitted, 3}},
                      .pictures = {{3, {hideWhen("sk", &MyVar::key_taken)}}}});

    // m5: the bed; 3 dug, 4 sown, 5 covered, 6 watered with the flower. The flower is taken with
    // its pot, so the sill is bare once it is.
    bindStateDisplay(stage, play,
                     {.className = "Symbol132_184",
                      .closedLooks = {{&MyVar::liquid_hitted, 6},
                                      {&MyVar::shovel_hitted1, 5},
                                      {&MyVar::seed_hitted, 4},
                                      {&MyVar::shovel_hitted, 3}},
                      .pictures = {{1, {hideWhen("sk", &MyVar::wood_taken2), hideWhen("sk1", &MyVar::wood_taken6)}},
                                   {6,
                                    {hideWhen("sk2", &MyVar::flower_taken), hideWhen("pot", &MyVar::flower_taken),
                                     hideWhen("soil", &MyVar::flower_taken)}}}});

    // m6: four wood pieces lying on the shelf.
    bindStateDisplay(stage, play,
                     {.className = "Symbol158_201",
                      .pictures = {{1,
                                    {hideWhen("sk", &MyVar::wood_taken9), hideWhen("sk1", &MyVar::wood_taken5),
                                     hideWhen("sk2", &MyVar::wood_taken3), hideWhen("sk3", &MyVar::wood_taken4)}}}});

    // m7: the carrot patch; 3 once the carrot is given.
    bindStateDisplay(stage, play, {.className = "Symbol2_121", .closedLooks = {{&MyVar::carrot_hitted, 3}}});
}

}  // namespace qv
