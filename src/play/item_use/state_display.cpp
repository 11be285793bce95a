/*
 * Makes a clip show the state held in the flags: nothing here waits for a touch, as the work is
 * done by steps that run on entering a frame. Frame 1 may jump to a closed look, frame 2 may
 * record that the clue was seen, and picture rules adjust children.
 */
#include "play/item_use/state_display.h"

#include "play/item_use/use_steps.h"
#include "play/play.h"

namespace qv::item_use {

void addPictureRules(FramePlan& plan, Play& play, const FrameRules& f) {
    for (const ChildRule& r : f.rules) plan.usesChild(r.child);
    plan.at(f.frame, [&play, rules = f.rules](Clip& self) { applyRules(self, play.var, rules); });
}

void addStateDisplay(FramePlan& plan, Play& play, const StateDisplayRow& row) {
    plan.stopOnEveryFrame();
    if (!row.closedLooks.empty())
        plan.at(1, [&play, looks = row.closedLooks](Clip& self) { takeJump(self, play.var, looks); });
    // A null flag adds no step, since setsFlag would write through it.
    if (row.seen) plan.at(2, setsFlag(play, row.seen));
    for (const FrameRules& f : row.pictures) addPictureRules(plan, play, f);
}

void bindStateDisplay(Stage& stage, Play& play, const StateDisplayRow& row) { bindForm(stage, play, row, &addStateDisplay); }

}  // namespace qv::item_use
