/*
 * Consumes one item on one target, then plays the animation to the reward frame.
 */
#include "play/item_use/plain_target.h"

#include "shell/ads.h"

namespace qv::item_use {

void addPlainTarget(FramePlan& plan, Ads& ads, const PlainTargetRow& row) {
    addWaitingTarget(plan, ads, row.target, row.used, row.anim.end, [&ads, row](Clip& host) {
        if (ads.var.*row.used || !wanted(ads, row.item, row.also)) return;
        // Set before the item is consumed and onUse runs, so both already see the target as used,
        // and another click does nothing.
        ads.var.*row.used = true;
        ads.coomonremo();
        if (row.onUse) row.onUse();
        startAnimation(host, row.anim);
    });
    addAnimation(plan, ads, row.anim);
    addRewardFrame(plan, ads, row.anim.end, row.reward);
}

void bindPlainTarget(Stage& stage, Ads& ads, const PlainTargetRow& row) { bindForm(stage, ads, row, &addPlainTarget); }

}  // namespace qv::item_use
