/*
 * Registers the steps that make a clip's look follow the flags in `ads.var`, evaluated on entering
 * a frame, so a changed flag shows at the next entry.
 */
#include "play/item_use/state_display.h"

#include "play/item_use/use_steps.h"
#include "shell/ads.h"

namespace qv::item_use {

void addPictureRules(FramePlan& plan, Ads& ads, const FrameRules& f) {
    for (const ChildRule& r : f.rules) plan.usesChild(r.child);
    // The rules are copied into the step because it runs after this call has returned; `ads` is
    // held by reference and must outlive it.
    plan.at(f.frame, [&ads, rules = f.rules](Clip& self) { applyRules(self, ads.var, rules); });
}

void addStateDisplay(FramePlan& plan, Ads& ads, const StateDisplayRow& row) {
    plan.stopOnEveryFrame();
    if (!row.closedLooks.empty())
        plan.at(1, [&ads, looks = row.closedLooks](Clip& self) { takeJump(self, ads.var, looks); });
    if (row.seen) plan.at(2, setsFlag(ads, row.seen));
    for (const FrameRules& f : row.pictures) addPictureRules(plan, ads, f);
}

void bindStateDisplay(Stage& stage, Ads& ads, const StateDisplayRow& row) { bindForm(stage, ads, row, &addStateDisplay); }

}  // namespace qv::item_use
