/*
 * Shared steps from which the item targets are built: arming a child, testing the selected item,
 * and switching input off and on around an animation. A target arms its child with armClick, its
 * handler checks wanted, and startAnimation then enters the frames for which addAnimation planned
 * steps. Handlers reach the host through weak references, so a click after it is gone does
 * nothing.
 */
#include "play/item_use/use_steps.h"

#include "play/play.h"

namespace qv::item_use {

// A frame that is not given means stay where you are.
void GoTo::operator()(Clip& self) const {
    if (!given(frame)) return;
    if (play) self.playFrom(frame);
    else self.showFrame(frame);
}

// The caller chooses the key and must pass the same one to disarm to remove the handler.
void armClick(Clip& host, const std::string& child, const std::string& key, std::function<void(Clip& host)> fn) {
    Clip* t = host.child(child);
    if (!t) return;
    t->setHandCursor(true);
    ClipRef hostRef = host.weak_from_this();
    t->on(TouchEvent::Click, key, [hostRef, fn = std::move(fn)](Clip&, const Touch&) {
        if (ClipPtr h = hostRef.lock()) fn(*h);
    });
}

// Once used, the clip goes straight to the end frame and the target is not armed.
void addWaitingTarget(FramePlan& plan, Play& play, const std::string& target, Flag used, const FrameRef& end,
                      std::function<void(Clip& host)> onClick) {
    plan.usesChild(target);
    plan.stopAt(1);
    plan.at(1, [&play, target, used, end, onClick](Clip& self) {
        if (play.var.*used) {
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

// The further condition is evaluated only when the item is selected.
bool wanted(const Play& play, int item, const Cond& also) { return play.inventory.isSelected(item) && also(play.var); }

void hideItemClip(Play& play, int item) {
    if (Clip* c = play.inventory.itemClip(item)) c->setVisible(false);
}

void showItemClip(Play& play, int item) {
    if (Clip* c = play.inventory.itemClip(item)) c->setVisible(true);
}

Step setsFlag(Play& play, Flag flag) {
    return [&play, flag](Clip&) { play.var.*flag = true; };
}

void addAnimation(FramePlan& plan, Play& play, const Animation& anim, int returningItem) {
    // Without inputOff the inputOn step is dropped too, so a caller that hid an item must show it
    // again itself.
    if (!given(anim.inputOff)) return;
    plan.at(anim.inputOff, [&play](Clip&) { play.input.DisabledFunc(); });
    if (!given(anim.inputOn)) return;
    plan.at(anim.inputOn, [&play, returningItem](Clip&) {
        play.input.EnabledFunc();
        // With 0 the selection is left as it is.
        if (returningItem) {
            showItemClip(play, returningItem);
            play.inventory.prev();
        }
    });
}

// Playing from inputOff also triggers the step that turns input off. With no inputOff the end
// frame is shown directly, and with neither the clip stays put.
void startAnimation(Clip& host, const Animation& anim) {
    if (given(anim.inputOff)) host.playFrom(anim.inputOff);
    else if (given(anim.end)) host.showFrame(anim.end);
}

}  // namespace qv::item_use
