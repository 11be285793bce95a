// The dots lock `Symbol99_750` behind hotspot m8: a chest whose lid has a round slot. A
// touch brings the slot near (frame 2), where the two round pieces go in by the two-piece
// rule; with both in, the five dials of dots show (frame 3). The dots picture of this room
// tells their numbers; the right ones open the chest (4..18, input off) and "s1" offers the
// crowbar and the air pump.
#include "play/item_use/bare_touch.h"
#include "play/item_use/dial_lock.h"
#include "play/item_use/pickup.h"
#include "play/item_use/state_display.h"
#include "play/item_use/two_piece_target.h"
#include "rooms/room_four/room_four.h"
#include "play/play.h"

namespace qv {

using namespace item_use;

const TwoPieceRow& roundSlotRow() {
    static const TwoPieceRow row{.className = "Symbol99_750",
                                 .frame = 2,
                                 .item = 37,
                                 .first = &MyVar::round_hitted1,
                                 .second = &MyVar::round_hitted2,
                                 .resume = {{&MyVar::round_hitted2, 3}},
                                 .whenComplete = GoTo::show(3)};
    return row;
}

const DialLockRow& dotsLockRow() {
    static const DialLockRow row{.className = "Symbol99_750",
                                 .frame = 3,
                                 .combination = {1, 2, 4, 5, 3},
                                 .clues = {&MyVar::dots_seen},
                                 .solved = &MyVar::dots_used,
                                 .resume = {{&MyVar::dots_used, "s1"}},
                                 .anim = {4, 18, "s1"},
                                 .rewards = {{"sk", 38, &MyVar::crowbar_taken}, {"sk1", 39, &MyVar::air_taken}},
                                 .keptIn = &MyVar::ClueCount};
    return row;
}

void bindDotsLock(Stage& stage, Play& play) {
    const TwoPieceRow& roundSlot = roundSlotRow();
    FramePlan lock("Symbol99_750");
    addPictureRules(lock, play, twoPieceSlotLook(roundSlot, 1));
    addBareTouch(lock, play, {.frame = 1, .target = "w1", .then = GoTo::show(2), .resume = {{&MyVar::dots_used, "s1"}}});
    addTwoPieceTarget(lock, play, roundSlot);
    addDialLock(lock, play, dotsLockRow());
    lock.bind(stage);

    // The round slot (1 empty, 2 one piece, 3 both) and the dials rest on each frame.
    bindStateDisplay(stage, play, {.className = "R4RoundSlot"});
    bindStateDisplay(stage, play, {.className = "R4DotsDial"});
}

}  // namespace qv
