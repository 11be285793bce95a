/*
 * Builds the script of a resting frame that jumps on, stays inert or arms its target, with a click
 * handler that leads into the reward animation.
 */
#include "play/item_use/bare_touch.h"

#include "play/play.h"

namespace qv::item_use {

void addBareTouch(FramePlan& plan, Play& play, const BareTouchRow& row) {
    plan.usesChild(row.target);
    plan.stopAt(row.frame);
    plan.at(row.frame, [&play, row](Clip& self) {
        if (takeJump(self, play.var, row.resume)) return;
        if ((row.clicked && play.var.*row.clicked) || !row.armedWhen(play.var)) return;
        const std::string key = row.target + "_clk";
        armClick(self, row.target, key, [&play, row, key](Clip& host) {
            disarm(host.child(row.target), TouchEvent::Click, key);
            // Set before the move, so the steps of the frame it leads to already see the touch as
            // done.
            if (row.clicked) play.var.*row.clicked = true;
            row.then(host);
        });
    });
    addAnimation(plan, play, row.anim);
    addRewardFrame(plan, play, row.anim.end, row.reward);
}

void bindBareTouch(Stage& stage, Play& play, const BareTouchRow& row) { bindForm(stage, play, row, &addBareTouch); }

}  // namespace qv::item_use
