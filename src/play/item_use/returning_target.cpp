/*
 * Lends an item to a target: the click hides its strip clip and starts the animation, and the step
 * addAnimation puts on the inputOn frame gives it back. The flag is optional, so a target without
 * one can be used repeatedly.
 */
#include "play/item_use/returning_target.h"

#include "play/play.h"

namespace qv::item_use {

void addReturningTarget(FramePlan& plan, Play& play, const ReturningTargetRow& row) {
    plan.usesChild(row.target);
    plan.stopAt(1);
    plan.at(1, [&play, row](Clip& self) {
        if (row.used && play.var.*row.used && given(row.anim.end)) {
            self.showFrame(row.anim.end);
            return;
        }
        armClick(self, row.target, row.target + "_fun1", [&play, row](Clip& host) {
            if ((row.used && play.var.*row.used) || !wanted(play, row.item)) return;
            hideItemClip(play, row.item);
            if (row.used) play.var.*row.used = true;
            // Without inputOff, addAnimation plans no steps, so no later frame would give the item
            // back; it is shown and deselected here instead.
            if (!given(row.anim.inputOff)) {
                showItemClip(play, row.item);
                play.inventory.prev();
            }
            startAnimation(host, row.anim);
        });
    });
    addAnimation(plan, play, row.anim, row.item);
    if (row.backToStart && given(row.anim.inputOn)) plan.at(row.anim.inputOn, [](Clip& self) { self.showFrame(1); });
    // A target that goes back to frame 1 gets no reward frame, even if its row names a reward.
    if (!row.backToStart) addRewardFrame(plan, play, row.anim.end, row.reward);
}

void bindReturningTarget(Stage& stage, Play& play, const ReturningTargetRow& row) { bindForm(stage, play, row, &addReturningTarget); }

}  // namespace qv::item_use
