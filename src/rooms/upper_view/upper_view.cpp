#include "rooms/upper_view/upper_view.h"

#include "play/play.h"

namespace qv {

using namespace item_use;

const std::vector<DialLockRow>& upperViewDialLocks() {
    // The chests open on their clues: the four mask cards of the attic, the shape photo, and
    // the wall marks of the workroom read with the folded paper. Each chest's opening runs
    // 3..17 with input off; the opened chest rests in the view on 18 with its reward.
    static const std::vector<DialLockRow> rows = {
        {.className = "Symbol72_593", .frame = 2, .combination = {2, 6, 8, 9},
         .clues = {&MyVar::mask_seen1, &MyVar::mask_seen2, &MyVar::mask_seen3, &MyVar::mask_seen4},
         .solved = &MyVar::mask_used, .anim = {3, 17, 18}, .rewards = {{"sk", 40, &MyVar::mushroom_taken}}},
        {.className = "Symbol74_605", .frame = 2, .combination = {8, 7, 6, 2}, .clues = {&MyVar::shape_seen},
         .solved = &MyVar::shape_used, .anim = {3, 17, 18}, .rewards = {{"sk", 43, &MyVar::handle_taken}}},
        {.className = "Symbol73_581", .frame = 2, .combination = {10, 4, 2, 9},
         .clues = {&MyVar::luke_seen, &MyVar::luke_seen1}, .solved = &MyVar::luke_used, .anim = {3, 17, 18},
         .rewards = {{"sk", 44, &MyVar::cam_taken}}},
        // The wheel: the first dial stays on its first picture; no hint rule of its own (the
        // wheel's hint button stands on its slots and its dials alike).
        {.className = "Symbol89_697", .frame = 3, .combination = {1, 2, 3}, .clues = {&MyVar::shape_seen},
         .solved = &MyVar::rotate_used, .hint = "", .anim = {4, 0, 0}},
    };
    return rows;
}

void bindUpperView(Stage& stage, Play& play) {
    stage.content().check(upperViewExpectations());
    bindLoft(stage, play);
    bindEscapeWheel(stage, play);
    bindEnding(stage, play);
}

}  // namespace qv
