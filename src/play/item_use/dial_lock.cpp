/*
 * Runs a combination lock whose state is the current frames of its dial clips. The row is checked
 * against the content before steps are added; entering the frame then jumps on or restores and
 * arms the dials. Each click advances one dial, writes the setting into one packed number if the
 * row keeps it, and runs the test. The packing and unpacking functions must agree on the layout,
 * and a shared last-written value tells a stored setting from one made in this run.
 */
#include "play/item_use/dial_lock.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "play/item_use/bound_values.h"
#include "play/item_use/state_display.h"
#include "play/play.h"

namespace qv::item_use {

namespace {

const char* const kDialKey = "FunCall";

// A dial that is not on the clip counts as wrong. An empty combination would pass here, which is
// why checkDialLock refuses one.
bool entered(const Clip& host, const std::vector<int>& combination) {
    for (size_t k = 0; k < combination.size(); ++k) {
        const Clip* d = host.child(dialName(static_cast<int>(k) + 1));
        if (!d || d->currentFrame() != combination[k]) return false;
    }
    return true;
}

// A kept number: the lock's mark times 2^25, plus five bits per dial frame.
constexpr double kDialSpan = 32.0;
// Five dials of five bits fill exactly the 25 bits below the mark, so a larger count would spill
// into it.
constexpr size_t kMaxKeptDials = 5;
constexpr double kMarkUnit = 33554432.0;  // 32^5
constexpr int kMarks = 250;

// Gives 1 to 250, never 0, so a kept number is always above zero and 0 can mean nothing kept. The
// mark depends on the class name and this hash: changing either makes numbers already stored for
// the lock unreadable.
int lockMark(const std::string& cls) {
    uint32_t h = 2166136261u;
    for (unsigned char ch : cls) h = (h ^ ch) * 16777619u;
    return static_cast<int>(h % kMarks) + 1;
}

std::vector<int> framesOf(const Clip& host, size_t dials) {
    std::vector<int> frames;
    for (size_t k = 1; k <= dials; ++k) {
        const Clip* d = host.child(dialName(static_cast<int>(k)));
        frames.push_back(d ? d->currentFrame() : 1);
    }
    return frames;
}

// The test after every click on a dial.
void test(Play& play, Clip& host, const DialLockRow& row) {
    // Once solved, later calls do nothing, so onSolve cannot run twice for the same flag.
    if (play.var.*row.solved || !allSet(play.var, row.clues) || !entered(host, row.combination)) return;
    play.var.*row.solved = true;
    if (row.keptIn) play.var.*row.keptIn = 0;
    for (size_t k = 1; k <= row.combination.size(); ++k)
        disarm(host.child(dialName(static_cast<int>(k))), TouchEvent::Click, kDialKey);
    if (row.onSolve) row.onSolve();
    if (given(row.whenSolved.frame)) row.whenSolved(host);
    else startAnimation(host, row.anim);
}

}  // namespace

std::string dialName(int k) { return "d" + std::to_string(k); }

// The first dial takes the lowest digit in base 32: frames 3, 1, 2 give 3 + 1*32 + 2*1024 = 2083,
// added to the mark times 2^25.
double keepDials(const std::string& cls, const std::vector<int>& frames) {
    if (frames.empty() || frames.size() > kMaxKeptDials) return 0;
    double v = 0, unit = 1;
    for (int f : frames) {
        if (f < 1 || f >= kDialSpan) return 0;
        v += f * unit;
        unit *= kDialSpan;
    }
    return lockMark(cls) * kMarkUnit + v;
}

std::optional<std::vector<int>> keptDials(double kept, const std::string& cls, size_t dials) {
    // What the store gives back is checked whole: a whole number, this lock's mark, and a
    // frame of 1 or more for every dial and nothing beyond them.
    if (!(kept > 0) || kept >= (kMarks + 1) * kMarkUnit || kept != std::floor(kept) || dials == 0 || dials > kMaxKeptDials)
        return std::nullopt;
    // The mark puts the number beyond 32 bits (up to about 8.4 billion), hence the 64-bit integer;
    // a double still holds it exactly.
    auto n = static_cast<int64_t>(kept);
    const auto unit = static_cast<int64_t>(kMarkUnit);
    if (n / unit != lockMark(cls)) return std::nullopt;
    n %= unit;
    std::vector<int> frames;
    // Undoes keepDials digit by digit: 2083 gives 3, then 65 gives 1, then 2 gives 2 and leaves 0.
    // Read for two dials it would leave 2, and for four the last digit would be 0; both are
    // refused.
    for (size_t k = 0; k < dials; ++k) {
        frames.push_back(static_cast<int>(n % 32));
        n /= 32;
        if (frames.back() < 1) return std::nullopt;
    }
    if (n != 0) return std::nullopt;
    return frames;
}

// A dial needs one click less than its value: the combination 3, 1, 2 gives d1, d1, d3.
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
        // The dial must be present on the resting frame itself; a child of that name placed only
        // on other frames does not count.
        auto placed = std::find_if(def.children.begin(), def.children.end(), [&](const ChildDef& c) {
            return c.name == name && c.from <= frame && frame <= c.to;
        });
        if (placed == def.children.end()) fail("no dial " + name + " on frame " + std::to_string(frame));
        const ClassDef* dial = placed->className.empty() ? nullptr : content.find(placed->className);
        // A dial without a known class counts as a single frame, so only the value 1 passes for
        // it.
        const int frames = dial ? dial->frames : 1;
        if (value < 1 || value > frames)
            fail("dial " + name + " cannot show " + std::to_string(value) + ": its class " +
                 (dial ? dial->name : std::string("(none)")) + " has " + std::to_string(frames) + " frames");
    }
    // Every dial stands on frame 1 at first, and the lock is tested only after a click.
    if (touchesToEnter(row).empty()) fail("the combination stands on the dials before any click, so no click can enter it");
}

void addDialLock(FramePlan& plan, Play& play, const DialLockRow& asGiven) {
    // The copy gets its class name before anything else, because the check, the bound values and
    // the lock mark all use it.
    DialLockRow row = asGiven;
    if (row.className.empty()) row.className = plan.className();
    checkDialLock(play.stage().content(), row);
    play.bound.keep(kDialCombination, row.className, row.combination);
    play.bound.keep(kDialClues, row.className, {static_cast<int>(row.clues.size())});
    plan.stopAt(row.frame);
    if (!row.hint.empty()) {
        const std::vector<Flag> clues = row.clues;
        addPictureRules(plan, play, {row.frame, {shownWhen(row.hint, Cond([clues](const MyVar& v) { return allSet(v, clues); }))}});
    }
    // The kept number this run last wrote: one it did not write came from the store.
    auto lastKept = std::make_shared<double>(0);
    // The last-written number is shared by this step and the click handlers, so it outlasts one
    // entry of the frame.
    plan.at(row.frame, [&play, row, lastKept](Clip& self) {
        if (takeJump(self, play.var, row.resume)) return;
        const size_t dials = row.combination.size();
        if (row.keptIn) {
            double& kept = play.var.*row.keptIn;
            if (auto frames = keptDials(kept, row.className, dials)) {
                // It starts at 0, so a valid number found on the first entry differs and is
                // restored. Restoring records it, so entering again with the same number takes the
                // other branch and clears it.
                if (kept != *lastKept) {
                    for (size_t k = 0; k < dials; ++k)
                        if (Clip* d = self.child(dialName(static_cast<int>(k) + 1)))
                            d->showFrame(std::min((*frames)[k], d->totalFrames()));
                    *lastKept = kept;
                } else {
                    kept = 0;  // a new visit in this run: fresh dials
                }
            }
        }
        for (size_t k = 1; k <= dials; ++k) {
            const std::string name = dialName(static_cast<int>(k));
            armClick(self, name, kDialKey, [&play, row, name, lastKept, dials](Clip& host) {
                Clip* d = host.child(name);
                if (!d) return;
                if (d->currentFrame() < d->totalFrames()) d->showFrame(d->currentFrame() + 1);
                if (row.keptIn) *lastKept = play.var.*row.keptIn = keepDials(row.className, framesOf(host, dials));
                // Tested after the number is written, since solving resets it to 0; the other
                // order would store the dials of a solved lock.
                test(play, host, row);
            });
        }
    });
    addAnimation(plan, play, row.anim);
    // Added after the animation's own steps, because steps on one frame run in the order they were
    // added.
    if (row.afterOpening && given(row.anim.inputOn)) plan.at(row.anim.inputOn, row.afterOpening);
    if (row.rewards.empty()) addRewardFrame(plan, play, row.anim.end, {});
    else addPickups(plan, play, {.frame = row.anim.end, .pickups = row.rewards, .whenAllTaken = row.whenTaken.frame,
                                .playOn = row.whenTaken.play});
}

void bindDialLock(Stage& stage, Play& play, const DialLockRow& row) { bindForm(stage, play, row, &addDialLock); }

}  // namespace qv::item_use
