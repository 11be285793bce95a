/*
 * Runs the book lock as one clip whose frames are its states: a touch on frame 1 plays to "s1", a
 * second shows the dials on "s2", and solving them plays from "s3" to "s4", where the knife is
 * offered. Progress is kept in `MyVar` flags, from which frame 1 picks the state to resume.
 */
#include "rooms/room_three/book_lock.h"

#include "play/item_use/bare_touch.h"
#include "play/item_use/state_display.h"
#include "play/play.h"

namespace qv {

using namespace item_use;

const std::vector<Expectation>& bookLockExpectations() {
    static const std::vector<Expectation> list = {
        {"Symbol81_617", 36, {"s1", "s2", "s3", "s4", "s5"}, {"w1", "w2", "d1", "d2", "d3", "d4", "hh", "sk"}},
    };
    return list;
}

// Taking the knife closes the book again.
const DialLockRow& bookLockRow() {
    static const DialLockRow row{.className = "Symbol81_617",
                                 .frame = "s2",
                                 .combination = {1, 2, 4, 3},
                                 .clues = {&MyVar::book_seen, &MyVar::radio_seen},
                                 .solved = &MyVar::book_used,
                                 .resume = {{&MyVar::book_used, "s4"}},
                                 .anim = {"s3", 27, "s4"},
                                 .rewards = {{"sk", 51, &MyVar::knife_taken}},
                                 .whenTaken = GoTo::playFrom("s5"),
                                 .keptIn = &MyVar::ClueCount};
    return row;
}

void bindBookLock(Stage& stage, Play& play) {
    stage.content().check(bookLockExpectations());
    FramePlan book("Symbol81_617");
    // Keep the resume list furthest state first: once the knife is taken, book_used is set as
    // well, and listed ahead of knife_taken it would lead back to "s4" instead of 36.
    addBareTouch(book, play,
                 {.frame = 1, .target = "w1", .clicked = &MyVar::mate_clicked, .then = GoTo::playFrom(2),
                  .resume = {{&MyVar::knife_taken, 36}, {&MyVar::book_used, "s4"}, {&MyVar::mate_clicked, "s1"}}});
    addAnimation(book, play, {2, 15, "s1"});
    addBareTouch(book, play, {.frame = "s1", .target = "w2", .then = GoTo::show("s2")});
    addDialLock(book, play, bookLockRow());
    // The closing played from "s5" ends here, on the frame where a book without its knife also
    // resumes.
    book.stopAt(36);
    book.bind(stage);
    bindStateDisplay(stage, play, {.className = "R3BookDial"});
}

}  // namespace qv
