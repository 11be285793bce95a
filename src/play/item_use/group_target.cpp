/*
 * Lets one item serve several targets, each with its own flag. The click and the enabling frame
 * both test the whole group, so the targets can be used in any order.
 */
#include "play/item_use/group_target.h"

#include "play/item_use/pickup.h"
#include "shell/ads.h"

namespace qv::item_use {

void addGroupTarget(FramePlan& plan, Ads& ads, const GroupTargetRow& row) {
    addWaitingTarget(plan, ads, row.target, row.used, row.anim.end, [&ads, row](Clip& host) {
        if (ads.var.*row.used || !wanted(ads, row.item)) return;
        hideItemClip(ads, row.item);
        // Set before the group test, because this flag belongs to the group and the last target
        // could not complete it otherwise.
        ads.var.*row.used = true;
        if (allSet(ads.var, row.group)) ads.coomonremo();
        startAnimation(host, row.anim);
    });
    addAnimation(plan, ads, row.anim, row.item);
    if (given(row.anim.inputOn) && row.whenGroupDone)
        plan.at(row.anim.inputOn, [&ads, row](Clip& self) {
            if (allSet(ads.var, row.group)) row.whenGroupDone(self);
        });
    addRewardFrame(plan, ads, row.anim.end, {});
}

void bindGroupTarget(Stage& stage, Ads& ads, const GroupTargetRow& row) { bindForm(stage, ads, row, &addGroupTarget); }

}  // namespace qv::item_use
