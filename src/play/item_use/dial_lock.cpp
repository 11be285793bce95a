#include "play/item_use/dial_lock.h"

#include <algorithm>

#include "play/item_use/state_display.h"
#include "shell/ads.h"

namespace qv::item_use {

namespace {

const char* const kDialKey = "FunCall";

bool entered(const Clip& host, const std::vector<int>& combination) {
    for (size_t k = 0; k < combination.size(); ++k) {
        const Clip* d = host.child(dialName(static_cast<int>(k) + 1));
        if (!d || d->currentFrame() != combination[k]) return false;
    }
    return true;
}

// The test after every click on a dial.
void test(Ads& ads, Clip& host, const DialLockRow& row) {
    if (ads.var.*row.solved || !allSet(ads.var, row.clues) || !entered(host, row.combination)) return;
    ads.var.*row.solved = true;
    for (size_t k = 1; k <= row.combination.size(); ++k)
        disarm(host.child(dialName(static_cast<int>(k))), TouchEvent::Click, kDialKey);
    if (row.onSolve) row.onSolve();
    if (given(row.whenSolved.frame)) row.whenSolved(host);
    else startAnimation(host, row.anim);
}

}  // namespace

std::string dialName(int k) { return "d" + std::to_string(k); }

std::vector<std::string> touchesToEnter(const DialLockRow& row) {
    std::vector<std::string> touches;
    for (size_t k = 0; k < row.combination.size(); ++k)
        for (int f = 1; f < row.combination[k]; ++f) touches.push_back(dialName(static_cast<int>(k) + 1));
    return touches;
}

void checkDialLock(const ContentLibrary& content, const DialLockRow& row) {
    const ClassDef& def = content.get(row.className);
    auto fail = [&](const std::string& what) {
        throw ContentError(def.file + ": class " + row.className + ": " + what + " (used by the dial lock)");
    };
    const int frame = row.frame.label.empty() ? row.frame.number : def.frameOf(row.frame.label);
    if (frame < 1 || frame > def.frames) fail("no dial frame " + (row.frame.label.empty() ? std::to_string(frame) : "\"" + row.frame.label + "\""));
    if (row.combination.empty()) fail("no dials in the combination");
    for (size_t k = 0; k < row.combination.size(); ++k) {
        const std::string name = dialName(static_cast<int>(k) + 1);
        const int value = row.combination[k];
        auto placed = std::find_if(def.children.begin(), def.children.end(), [&](const ChildDef& c) {
            return c.name == name && c.from <= frame && frame <= c.to;
        });
        if (placed == def.children.end()) fail("no dial " + name + " on frame " + std::to_string(frame));
        const ClassDef* dial = placed->className.empty() ? nullptr : content.find(placed->className);
        const int frames = dial ? dial->frames : 1;
        if (value < 1 || value > frames)
            fail("dial " + name + " cannot show " + std::to_string(value) + ": its class " +
                 (dial ? dial->name : std::string("(none)")) + " has " + std::to_string(frames) + " frames");
    }
    // Every dial stands on frame 1 at first, and the lock is tested only after a click.
    if (touchesToEnter(row).empty()) fail("the combination stands on the dials before any click, so no click can enter it");
}

void addDialLock(FramePlan& plan, Ads& ads, const DialLockRow& asGiven) {
    DialLockRow row = asGiven;
    if (row.className.empty()) row.className = plan.className();
    checkDialLock(ads.stage().content(), row);
    plan.stopAt(row.frame);
    if (!row.hint.empty()) {
        const std::vector<Flag> clues = row.clues;
        addPictureRules(plan, ads, {row.frame, {shownWhen(row.hint, Cond([clues](const MyVar& v) { return allSet(v, clues); }))}});
    }
    plan.at(row.frame, [&ads, row](Clip& self) {
        if (takeJump(self, ads.var, row.resume)) return;
        for (size_t k = 1; k <= row.combination.size(); ++k) {
            const std::string name = dialName(static_cast<int>(k));
            armClick(self, name, kDialKey, [&ads, row, name](Clip& host) {
                Clip* d = host.child(name);
                if (!d) return;
                if (d->currentFrame() < d->totalFrames()) d->showFrame(d->currentFrame() + 1);
                test(ads, host, row);
            });
        }
    });
    addAnimation(plan, ads, row.anim);
    if (row.afterOpening && given(row.anim.inputOn)) plan.at(row.anim.inputOn, row.afterOpening);
    if (row.rewards.empty()) addRewardFrame(plan, ads, row.anim.end, {});
    else addPickups(plan, ads, {.frame = row.anim.end, .pickups = row.rewards, .whenAllTaken = row.whenTaken.frame,
                                .playOn = row.whenTaken.play});
}

void bindDialLock(Stage& stage, Ads& ads, const DialLockRow& row) { bindForm(stage, ads, row, &addDialLock); }

}  // namespace qv::item_use
