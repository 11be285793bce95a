/*
 * Chains several uses on one timeline, where a stage's next frame is normally the resting frame of
 * the following one. Frame 1 picks the place to resume from the flags, a resting frame arms its
 * target, and use() carries out the click: it checks the stage, sets the flag, settles the item
 * and moves the clip on.
 */
#include "play/item_use/staged_close_up.h"

#include "play/item_use/bound_values.h"
#include "play/play.h"

namespace qv::item_use {

namespace {

void use(Play& play, Clip& host, const StageRow& s) {
    if (play.var.*s.done) return;
    if (s.item == 0) {
        // A bare touch has no item to test, so the further condition alone decides.
        if (!s.also(play.var)) return;
        disarm(host.child(s.target), TouchEvent::Click, s.target + "_clk");
    } else {
        if (!wanted(play, s.item, s.also)) return;
        if (s.fate == ItemFate::ComesBack) hideItemClip(play, s.item);
    }
    play.var.*s.done = true;
    if (s.item != 0 && s.fate == ItemFate::Consumed) play.inventory.coomonremo();
    if (s.onUse) s.onUse();
    if (given(s.start)) {
        host.playFrom(s.start);
        return;
    }
    // With no start frame there is no animation to give the item back, so that happens before the
    // jump.
    if (s.item != 0 && s.fate == ItemFate::ComesBack) {
        showItemClip(play, s.item);
        play.inventory.prev();
    }
    host.showFrame(s.next);
}

}  // namespace

void addStagedCloseUp(FramePlan& plan, Play& play, const StagedRow& row) {
    std::vector<int> items;
    for (const StageRow& st : row.stages)
        if (st.item) items.push_back(st.item);
    // A row added to a plan may leave its class name empty; the items are then kept under the
    // plan's class.
    play.bound.keep(kStageItems, row.className.empty() ? plan.className() : row.className, items);
    plan.stopAt(1);
    plan.at(1, [&play, stages = row.stages](Clip& self) {
        // With the flags of stages 1 and 2 set out of three, the backward search meets stage 2
        // first and shows its next frame. With none set, the clip stays on frame 1.
        for (auto it = stages.rbegin(); it != stages.rend(); ++it) {
            if (!(play.var.*it->done)) continue;
            self.showFrame(it->next);
            return;
        }
    });
    for (const StageRow& s : row.stages) {
        plan.usesChild(s.target);
        plan.stopAt(s.rest);
        plan.at(s.rest, [&play, s](Clip& self) {
            if (play.var.*s.done) {
                self.showFrame(s.next);
                return;
            }
            // The bare-touch key must equal the one use() passes to disarm.
            const std::string key = s.target + (s.item == 0 ? "_clk" : "_fun1");
            armClick(self, s.target, key, [&play, s](Clip& host) { use(play, host, s); });
        });
        // A consumed item is passed as 0, so the enabling frame leaves the strip and the selection
        // alone.
        addAnimation(plan, play, {s.start, s.inputOn, s.next}, s.fate == ItemFate::ComesBack ? s.item : 0);
    }
    addRewardFrame(plan, play, row.end, row.reward);
}

void bindStagedCloseUp(Stage& stage, Play& play, const StagedRow& row) { bindForm(stage, play, row, &addStagedCloseUp); }

}  // namespace qv::item_use
