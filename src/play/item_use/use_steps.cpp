/*
 * Supplies the small steps that the item-use forms combine: arming and disarming targets, testing
 * the selection, and switching input around an animation. The registering functions only store
 * steps in the plan, while the others act on a clip at once.
 */
#include "play/item_use/use_steps.h"

#include "shell/ads.h"

namespace qv::item_use {

void GoTo::operator()(Clip& self) const {
    // With no frame given the clip stays where it is, so a row may leave its `GoTo` at the
    // default.
    if (!given(frame)) return;
    if (play) self.playFrom(frame);
    else self.showFrame(frame);
}

void armClick(Clip& host, const std::string& child, const std::string& key, std::function<void(Clip& host)> fn) {
    Clip* t = host.child(child);
    if (!t) return;
    t->setHandCursor(true);
    // The handler is stored on the child, so it holds the host weakly; a click after the host is
    // gone does nothing.
    ClipRef hostRef = host.weak_from_this();
    t->on(TouchEvent::Click, key, [hostRef, fn = std::move(fn)](Clip&, const Touch&) {
        if (ClipPtr h = hostRef.lock()) fn(*h);
    });
}

void addWaitingTarget(FramePlan& plan, Ads& ads, const std::string& target, Flag used, const FrameRef& end,
                      std::function<void(Clip& host)> onClick) {
    plan.usesChild(target);
    plan.stopAt(1);
    plan.at(1, [&ads, target, used, end, onClick](Clip& self) {
        if (ads.var.*used) {
            self.showFrame(end);
            return;
        }
        armClick(self, target, target + "_fun1", onClick);
    });
}

void disarm(Clip* c, TouchEvent ev, const std::string& key) {
    if (!c) return;
    c->off(ev, key);
    c->setHandCursor(false);
}

bool wanted(const Ads& ads, int item, const Cond& also) { return ads.isSelected(item) && also(ads.var); }

void hideItemClip(Ads& ads, int item) {
    if (Clip* c = ads.itemClip(item)) c->setVisible(false);
}

void showItemClip(Ads& ads, int item) {
    if (Clip* c = ads.itemClip(item)) c->setVisible(true);
}

Step setsFlag(Ads& ads, Flag flag) {
    return [&ads, flag](Clip&) { ads.var.*flag = true; };
}

void addAnimation(FramePlan& plan, Ads& ads, const Animation& anim, int returningItem) {
    // Without a first frame nothing is registered, not even the return of the item, so a form that
    // hid it must show it again itself.
    if (!given(anim.inputOff)) return;
    plan.at(anim.inputOff, [&ads](Clip&) { ads.DisabledFunc(); });
    if (!given(anim.inputOn)) return;
    plan.at(anim.inputOn, [&ads, returningItem](Clip&) {
        ads.EnabledFunc();
        // Item 0 stands for no returning item, and the selection is then left alone.
        if (returningItem) {
            showItemClip(ads, returningItem);
            ads.prev();
        }
    });
}

void startAnimation(Clip& host, const Animation& anim) {
    // With neither a first nor a final frame the clip does not move.
    if (given(anim.inputOff)) host.playFrom(anim.inputOff);
    else if (given(anim.end)) host.showFrame(anim.end);
}

}  // namespace qv::item_use
