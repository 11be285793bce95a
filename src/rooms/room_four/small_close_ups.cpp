// The small close-ups of room four: the dresser (the sweet jar and the cup, and the drawer
// whose keyhole is a false one: the key turns half-way, sticks and comes back), the sealed
// sack that the knife opens for the rice, the shelf that shows the book clue and offers the
// book and the hook wood, and the four mask cards that turn over to show their numbers.
#include "play/item_use/bare_touch.h"
#include "play/item_use/pickup.h"
#include "play/item_use/plain_target.h"
#include "play/item_use/returning_target.h"
#include "rooms/room_four/room_four.h"
#include "play/play.h"

namespace qv {

using namespace item_use;

namespace {

// A mask card: a touch on its face turns it to its back, which records the card as seen; a
// touch on the back turns it face up again. The flag stays set.
void bindMaskCard(Stage& stage, Play& play, const std::string& cls, Flag seen) {
    FramePlan card(cls);
    addBareTouch(card, play, {.frame = 1, .target = "w1", .then = GoTo::show(2)});
    addBareTouch(card, play, {.frame = 2, .target = "w2", .then = GoTo::show(1)});
    card.at(2, setsFlag(play, seen));
    card.bind(stage);
}

}  // namespace

void bindRoomFourCloseUps(Stage& stage, Play& play) {
    bindPickups(stage, play,
                {.className = "Symbol91_779", .pickups = {{"sk", 34, &MyVar::sweet_taken}, {"sk1", 49, &MyVar::cup_taken}}});

    // The false keyhole in the dresser's drawer takes the key on every visit and gives it back.
    bindReturningTarget(stage, play,
                        {.className = "Symbol403_736", .item = 6, .anim = {2, 14, 15}, .backToStart = true});

    bindPlainTarget(stage, play,
                    {.className = "Symbol93_771", .item = 51, .used = &MyVar::knife_hitted, .anim = {2, 23, 24},
                     .reward = {"sk", 25, &MyVar::rice_taken}});

    FramePlan shelf("Symbol95_796");
    shelf.at(1, setsFlag(play, &MyVar::book_seen));
    addPickups(shelf, play, {.frame = 1, .pickups = {{"sk", 47, &MyVar::book_taken}, {"sk1", 48, &MyVar::hookwood_taken}}});
    shelf.bind(stage);

    bindMaskCard(stage, play, "Symbol108_788", &MyVar::mask_seen1);
    bindMaskCard(stage, play, "Symbol110_790", &MyVar::mask_seen2);
    bindMaskCard(stage, play, "Symbol106_784", &MyVar::mask_seen3);
    bindMaskCard(stage, play, "Symbol103_792", &MyVar::mask_seen4);
}

}  // namespace qv
