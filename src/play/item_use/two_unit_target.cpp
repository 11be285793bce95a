/*
 * Lets a target take two units of a counted item, one click at a time, and completes on the
 * second. The two flags hold the progress: on entry they choose the slot's frame, and on a click
 * they decide which unit is being placed.
 */
#include "play/item_use/two_unit_target.h"

#include "shell/ads.h"

namespace qv::item_use {

namespace {

// One unit of the counted item leaves the strip's count.
void placeUnit(Ads& ads, int item) {
    double& count = ads.countOf(item);
    count -= 1;
    if (Clip* c = ads.itemClip(item)) c->showFrame(1);
    ads.prev();
    // Tested after the subtraction: 2 becomes 1 and keeps the entry, 1 becomes 0 and removes it.
    if (count >= 1) ads.countLabel(item);
    else ads.removeItem(item);
}

}  // namespace

void addTwoUnitTarget(FramePlan& plan, Ads& ads, const TwoUnitRow& row) {
    plan.usesChild(row.target);
    plan.usesChild(row.slot);
    plan.stopAt(row.frame);
    plan.at(row.frame, [&ads, row](Clip& self) {
        if (Clip* bb = self.child(row.slot)) {
            // The second flag is tested first because the first is still set once both units are
            // in; the other order would show frame 2 for a finished slot.
            if (ads.var.*row.second) bb->showFrame(3);
            else if (ads.var.*row.first) bb->showFrame(2);
        }
        if (takeJump(self, ads.var, row.resume)) return;
        armClick(self, row.target, row.target + "_fun1", [&ads, row](Clip& host) {
            if (!ads.isSelected(row.item) || ads.countOf(row.item) < 1) return;
            Clip* bb = host.child(row.slot);
            // The else-if keeps a click to one unit: the first flag, set in this branch, is not
            // looked at again until the next click.
            if (!(ads.var.*row.first)) {
                ads.var.*row.first = true;
                placeUnit(ads, row.item);
                if (bb) bb->showFrame(2);
            } else if (!(ads.var.*row.second)) {
                ads.var.*row.second = true;
                placeUnit(ads, row.item);
                if (bb) bb->showFrame(3);
                if (row.beforeComplete) row.beforeComplete(host);
                row.whenComplete(host);
            }
        });
    });
    addAnimation(plan, ads, row.anim);
    addRewardFrame(plan, ads, row.anim.end, row.reward);
}

void bindTwoUnitTarget(Stage& stage, Ads& ads, const TwoUnitRow& row) { bindForm(stage, ads, row, &addTwoUnitTarget); }

}  // namespace qv::item_use
