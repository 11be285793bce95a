/*
 * Runs a chain of stages on one timeline, where each stage's flag decides whether its resting
 * frame arms a target or passes on to the next one. A click goes through `use`, which sets the
 * flag and starts the stage's animation or jumps ahead. Registering the steps also records the
 * items of the class, which `stagedItems` hands out later by class name.
 */
#include "play/item_use/staged_close_up.h"

#include <map>

#include "shell/ads.h"

namespace qv::item_use {

namespace {

void use(Ads& ads, Clip& host, const StageRow& s) {
    // An item stage leaves its target armed, so this test makes a repeated click harmless.
    if (ads.var.*s.done) return;
    if (s.item == 0) {
        if (!s.also(ads.var)) return;
        disarm(host.child(s.target), TouchEvent::Click, s.target + "_clk");
    } else {
        if (!wanted(ads, s.item, s.also)) return;
        if (s.fate == ItemFate::ComesBack) hideItemClip(ads, s.item);
    }
    ads.var.*s.done = true;
    if (s.item != 0 && s.fate == ItemFate::Consumed) ads.coomonremo();
    if (s.onUse) s.onUse();
    if (given(s.start)) {
        host.playFrom(s.start);
        return;
    }
    // Reached when the stage has no animation: `addAnimation` then adds no enabling step, so the
    // item hidden above must be shown again here.
    if (s.item != 0 && s.fate == ItemFate::ComesBack) {
        showItemClip(ads, s.item);
        ads.prev();
    }
    host.showFrame(s.next);
}

}  // namespace

namespace {

std::map<std::string, std::vector<int>>& boundStageItems() {
    static std::map<std::string, std::vector<int>> items;
    return items;
}

}  // namespace

const std::vector<int>* stagedItems(const std::string& className) {
    auto it = boundStageItems().find(className);
    return it == boundStageItems().end() ? nullptr : &it->second;
}

void addStagedCloseUp(FramePlan& plan, Ads& ads, const StagedRow& row) {
    std::vector<int>& items = boundStageItems()[row.className.empty() ? plan.className() : row.className];
    // Registering a class again replaces its list; without the clear, items 5 and 8 would become
    // 5, 8, 5, 8.
    items.clear();
    for (const StageRow& st : row.stages)
        if (st.item) items.push_back(st.item);
    plan.stopAt(1);
    plan.at(1, [&ads, stages = row.stages](Clip& self) {
        // Last to first, so the furthest progress wins: with stages one and two done, stage two
        // matches and its `next` is shown.
        for (auto it = stages.rbegin(); it != stages.rend(); ++it) {
            if (!(ads.var.*it->done)) continue;
            self.showFrame(it->next);
            return;
        }
    });
    for (const StageRow& s : row.stages) {
        plan.usesChild(s.target);
        plan.stopAt(s.rest);
        plan.at(s.rest, [&ads, s](Clip& self) {
            if (ads.var.*s.done) {
                self.showFrame(s.next);
                return;
            }
            const std::string key = s.target + (s.item == 0 ? "_clk" : "_fun1");
            armClick(self, s.target, key, [&ads, s](Clip& host) { use(ads, host, s); });
        });
        addAnimation(plan, ads, {s.start, s.inputOn, s.next}, s.fate == ItemFate::ComesBack ? s.item : 0);
    }
    addRewardFrame(plan, ads, row.end, row.reward);
}

void bindStagedCloseUp(Stage& stage, Ads& ads, const StagedRow& row) { bindForm(stage, ads, row, &addStagedCloseUp); }

}  // namespace qv::item_use
