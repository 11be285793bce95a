/*
 * Wires a target that uses up one item: the click sets the flag before anything else changes, then
 * the animation leads to the reward frame.
 */
#include "play/item_use/plain_target.h"

#include "play/play.h"

namespace qv::item_use {

void addPlainTarget(FramePlan& plan, Play& play, const PlainTargetRow& row) {
    addWaitingTarget(plan, play, row.target, row.used, row.anim.end, [&play, row](Clip& host) {
        // The target stays armed after a use, so the flag test keeps a second click from consuming
        // again.
        if (play.var.*row.used || !wanted(play, row.item, row.also)) return;
        play.var.*row.used = true;
        play.inventory.coomonremo();
        if (row.onUse) row.onUse();
        startAnimation(host, row.anim);
    });
    addAnimation(plan, play, row.anim);
    addRewardFrame(plan, play, row.anim.end, row.reward);
}

void bindPlainTarget(Stage& stage, Play& play, const PlainTargetRow& row) { bindForm(stage, play, row, &addPlainTarget); }

}  // namespace qv::item_use
