/*
 * Puts item pictures on a clip so that a press moves the item into the inventory, with the state
 * kept in flags of play.var. On entering the planned frame, addPickups sets up its rows through
 * setUpPickup and then tries moveOn; the same moveOn runs after a take, so the clip leaves once
 * the last flag is set. addRewardFrame reuses the setup for a single closing picture.
 */
#include "play/item_use/pickup.h"

#include <algorithm>
#include <memory>

#include "play/item_use/use_steps.h"
#include "play/play.h"

namespace qv::item_use {

void setUpPickup(Play& play, Clip& host, const PickupRow& row, std::function<void(Clip& host)> afterTake) {
    Clip* p = host.child(row.child);
    if (!p || row.item == 0) return;
    const std::string key = row.child + "_fun_2";
    // Tested before armedWhen, so a taken picture is hidden even when its arming condition does
    // not hold.
    if (play.var.*row.taken) {
        p->setVisible(false);
        p->setHandCursor(false);
        p->off(TouchEvent::Press, key);
        return;
    }
    if (!row.armedWhen(play.var)) {
        p->setHandCursor(false);
        return;
    }
    p->setHandCursor(true);
    // The handler keeps a weak reference: if the host is gone by the time of the press, the item
    // is still taken and afterTake is skipped.
    ClipRef hostRef = host.weak_from_this();
    p->on(TouchEvent::Press, key, [&play, row, key, hostRef, afterTake](Clip& self, const Touch&) {
        if (play.var.*row.taken) return;
        play.var.*row.taken = true;
        self.setVisible(false);
        self.setHandCursor(false);
        self.off(TouchEvent::Press, key);
        if (row.beforeTake) row.beforeTake();
        if (row.counted) play.inventory.takeCounted(row.item);
        else play.inventory.subtakeInv(row.item);
        if (afterTake)
            if (ClipPtr h = hostRef.lock()) afterTake(*h);
    });
}

namespace {

// A row with item 0 counts as taken and its flag, which may be null, is not read. With items 0 and
// 5 the answer rests on the flag of 5; an empty list gives true.
bool allTaken(const MyVar& v, const std::vector<PickupRow>& pickups) {
    return std::all_of(pickups.begin(), pickups.end(), [&](const PickupRow& p) { return p.item == 0 || v.*p.taken; });
}

}  // namespace

void addPickups(FramePlan& plan, Play& play, const PickupsRow& row) {
    for (const PickupRow& p : row.pickups) plan.usesChild(p.child);
    plan.stopAt(row.frame);
    auto pickups = std::make_shared<std::vector<PickupRow>>(row.pickups);
    const GoTo next{row.whenAllTaken, row.playOn};
    const int frame = row.frame.number;
    const std::string label = row.frame.label;
    std::function<void(Clip&)> moveOn;
    if (given(next.frame))
        moveOn = [&play, pickups, next, frame, label](Clip& host) {
            // Only while the host still rests on the pickups' frame.
            bool here = label.empty() ? host.currentFrame() == frame : host.currentLabel() == label;
            if (here && allTaken(play.var, *pickups)) next(host);
        };
    plan.at(row.frame, [&play, pickups, moveOn](Clip& self) {
        for (const PickupRow& p : *pickups) setUpPickup(play, self, p, moveOn);
        if (moveOn) moveOn(self);
    });
}

void bindPickups(Stage& stage, Play& play, const PickupsRow& row) { bindForm(stage, play, row, &addPickups); }

void addRewardFrame(FramePlan& plan, Play& play, const FrameRef& frame, const PickupRow& reward) {
    if (!given(frame)) return;
    plan.stopAt(frame);
    // With no item the frame still stops, but no picture is set up on it.
    if (reward.item == 0) return;
    plan.usesChild(reward.child);
    plan.at(frame, [&play, reward](Clip& self) { setUpPickup(play, self, reward); });
}

}  // namespace qv::item_use
