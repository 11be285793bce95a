/*
 * Lets one item serve several targets, each with its own flag; the shared flags decide on the
 * click whether the item is consumed, and again at the enabling frame whether the group's
 * follow-up runs.
 */
#include "play/item_use/group_target.h"

#include "play/item_use/pickup.h"
#include "play/play.h"

namespace qv::item_use {

void addGroupTarget(FramePlan& plan, Play& play, const GroupTargetRow& row) {
    addWaitingTarget(plan, play, row.target, row.used, row.anim.end, [&play, row](Clip& host) {
        if (play.var.*row.used || !wanted(play, row.item)) return;
        hideItemClip(play, row.item);
        // Set before the group test, so the last target counts itself.
        play.var.*row.used = true;
        if (allSet(play.var, row.group)) play.inventory.coomonremo();
        startAnimation(host, row.anim);
    });
    addAnimation(plan, play, row.anim, row.item);
    if (given(row.anim.inputOn) && row.whenGroupDone)
        plan.at(row.anim.inputOn, [&play, row](Clip& self) {
            if (allSet(play.var, row.group)) row.whenGroupDone(self);
        });
    addRewardFrame(plan, play, row.anim.end, {});
}

void bindGroupTarget(Stage& stage, Play& play, const GroupTargetRow& row) { bindForm(stage, play, row, &addGroupTarget); }

}  // namespace qv::item_use
