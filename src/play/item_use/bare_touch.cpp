/*
 * Turns a row into a frame script that arms a target for one click, testing for no item; the click
 * handler then sends the clip on towards the row's animation and reward.
 */
#include "play/item_use/bare_touch.h"

#include "shell/ads.h"

namespace qv::item_use {

void addBareTouch(FramePlan& plan, Ads& ads, const BareTouchRow& row) {
    plan.usesChild(row.target);
    plan.stopAt(row.frame);
    plan.at(row.frame, [&ads, row](Clip& self) {
        if (takeJump(self, ads.var, row.resume)) return;
        if ((row.clicked && ads.var.*row.clicked) || !row.armedWhen(ads.var)) return;
        const std::string key = row.target + "_clk";
        armClick(self, row.target, key, [&ads, row, key](Clip& host) {
            disarm(host.child(row.target), TouchEvent::Click, key);
            // Set before moving on, so whatever the click leads to already finds the touch kept.
            if (row.clicked) ads.var.*row.clicked = true;
            row.then(host);
        });
    });
    addAnimation(plan, ads, row.anim);
    addRewardFrame(plan, ads, row.anim.end, row.reward);
}

void bindBareTouch(Stage& stage, Ads& ads, const BareTouchRow& row) { bindForm(stage, ads, row, &addBareTouch); }

}  // namespace qv::item_use
