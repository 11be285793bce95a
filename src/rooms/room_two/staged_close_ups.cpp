// Room two's two staged close-ups. Behind m12 the nailed crate: the crowbar levers the lid up
// (and comes back), then prises it off (used up), the wrench loosens the bolt of the iron box
// inside, a touch lifts its lid and the second ivory lies there. Behind m9 the cauldron over
// the fire: air fans the embers, then the mushroom (only once the book's last page has been
// read), the flower and the water (the book is put away with it) go into the brew, and the
// cup dipped in it comes out golden.
#include "play/item_use/staged_close_up.h"
#include "play/item_use/state_display.h"
#include "rooms/room_two/room_two_machine.h"
#include "play/play.h"

namespace qv {

using namespace item_use;

void bindStagedCloseUps(Stage& stage, Play& play) {
    FramePlan crate("Symbol58_507");
    addStagedCloseUp(crate, play,
                     {.stages = {{.rest = 1, .target = "w1", .item = 38, .fate = ItemFate::ComesBack,
                                  .done = &MyVar::crowbar_hitted, .start = 2, .inputOn = 28, .next = "s1"},
                                 {.rest = "s1", .target = "w3", .item = 38, .done = &MyVar::crowbar_hitted1, .start = "s2",
                                  .inputOn = 54, .next = "s3"},
                                 {.rest = "s3", .target = "w4", .item = 21, .done = &MyVar::tool_hitted, .next = "s4"},
                                 {.rest = "s4", .target = "w5", .done = &MyVar::tool_clicked, .start = "s6", .inputOn = 89,
                                  .next = 90}},
                      .end = 90,
                      .reward = {"pt", 27, &MyVar::ivory_taken2, {}, true}});
    crate.usesChild("hh");
    crate.bind(stage);

    FramePlan cauldron("gfSymbol54_473");
    addStagedCloseUp(cauldron, play,
                     {.stages = {{.rest = 1, .target = "w1", .item = 39, .done = &MyVar::air_hitted, .start = 2,
                                  .inputOn = 18, .next = "s1"},
                                 {.rest = "s1", .target = "w2", .item = 40, .done = &MyVar::mushroom_hitted, .start = "s2",
                                  .inputOn = 31, .next = "s3", .also = &MyVar::book_seen2},
                                 {.rest = "s3", .target = "w3", .item = 22, .done = &MyVar::flower_hitted, .start = "s4",
                                  .inputOn = 41, .next = "s5"},
                                 {.rest = "s5", .target = "w4", .item = 41, .done = &MyVar::water_hitted, .start = "s6",
                                  .inputOn = 113, .next = "s7", .onUse = [&play] { play.inventory.removeItem(47); }},
                                 {.rest = "s7", .target = "w5", .item = 49, .done = &MyVar::cup_hitted, .start = "s8",
                                  .inputOn = 128, .next = "s9"}},
                      .end = "s9",
                      .reward = {"sk", 50, &MyVar::cup_taken1}});
    // The mushroom stage's hint shows only once the clue it needs has been read.
    addPictureRules(cauldron, play, {"s1", {shownWhen("hh", &MyVar::book_seen2)}});
    cauldron.bind(stage);
}

}  // namespace qv
