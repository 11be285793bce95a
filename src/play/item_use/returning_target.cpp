/*
 * Uses an item on a target without consuming it: its strip clip is hidden during the animation. A
 * row without a flag can be used again and again, while a set flag blocks further uses and shows
 * the final frame if there is one.
 */
#include "play/item_use/returning_target.h"

#include "shell/ads.h"

namespace qv::item_use {

void addReturningTarget(FramePlan& plan, Ads& ads, const ReturningTargetRow& row) {
    plan.usesChild(row.target);
    plan.stopAt(1);
    plan.at(1, [&ads, row](Clip& self) {
        if (row.used && ads.var.*row.used && given(row.anim.end)) {
            self.showFrame(row.anim.end);
            return;
        }
        armClick(self, row.target, row.target + "_fun1", [&ads, row](Clip& host) {
            if ((row.used && ads.var.*row.used) || !wanted(ads, row.item)) return;
            hideItemClip(ads, row.item);
            if (row.used) ads.var.*row.used = true;
            // With no animation there is no later frame to bring the strip clip back, so it is
            // shown again at once.
            if (!given(row.anim.inputOff)) {
                showItemClip(ads, row.item);
                ads.prev();
            }
            startAnimation(host, row.anim);
        });
    });
    addAnimation(plan, ads, row.anim, row.item);
    // Added after addAnimation, so steps already on that frame run before the jump to frame 1 arms
    // the target anew.
    if (row.backToStart && given(row.anim.inputOn)) plan.at(row.anim.inputOn, [](Clip& self) { self.showFrame(1); });
    if (!row.backToStart) addRewardFrame(plan, ads, row.anim.end, row.reward);
}

void bindReturningTarget(Stage& stage, Ads& ads, const ReturningTargetRow& row) { bindForm(stage, ads, row, &addReturningTarget); }

}  // namespace qv::item_use
