/*
 * Plays parsed script commands one by one against a running game, and turns the first thing that
 * goes wrong into a message with the script line. Each command goes from `run` through `execute`
 * to the stage, the simulated services or the game's hooks, and helpers report trouble by throwing
 * `Failure`. Within a run the virtual clock moves only through `advance`, which also notes the
 * line at which the game quit; from then on most commands are refused until a restart. The target,
 * the pointer position, the mark in the call log and the gallery's last view carry over from one
 * command to the next.
 */
#include "driver/driver.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "driver/clip_paths.h"
#include "engine/numbers.h"
#include "engine/software_renderer.h"
#include "play/touch_reach.h"

namespace qv::driver {
namespace {

// Not derived from std::exception, so `run` can tell a failed command from an exception that came
// out of the game, and words the two differently.
struct Failure {
    std::string message;
};

// Taps on the strip's arrows that `select` may make, and how long one scroll takes.
constexpr int kMaxStripPages = 20;
constexpr int64_t kStripScrollMs = 520;

// Being [[noreturn]], it lets callers go on as if their check had passed: after `if (!c)
// fail(why);` the pointer is known to be set.
[[noreturn]] void fail(const std::string& message) { throw Failure{message}; }

[[noreturn]] void mismatch(const std::string& expected, const std::string& got) {
    fail("expected " + expected + ", got " + got);
}

std::string num(double v) { return platform::CallLog::number(v); }
// Rounds to whole pixels for messages only; presses use the exact point.
std::string point(Point p) { return "(" + num(std::round(p.x)) + ", " + num(std::round(p.y)) + ")"; }

// Text that is not a number gives nullopt rather than 0, so `sameValue` cannot mistake a word for
// zero.
std::optional<double> asNumber(const std::string& s) {
    double v = 0;
    if (!readNumber(s, v)) return std::nullopt;
    return v;
}

// The same text, or the same number written differently ("12" and "12.0").
bool sameValue(const std::string& expected, const std::string& actual) {
    // Words have to match exactly. Numbers are compared after reading and without a tolerance, so
    // "12" equals "12.0" but not "12.01".
    if (expected == actual) return true;
    auto a = asNumber(expected), b = asNumber(actual);
    return a && b && *a == *b;
}

// The text that `expect store` compares with. A list has no spaces: {3, 7} becomes "[3,7]".
std::string storeText(const platform::StoreValue& v) {
    // One overload for each kind of value: std::visit picks by the type held, so a kind added to
    // StoreValue needs its own overload here.
    struct {
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(double d) const { return num(d); }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const std::vector<int>& l) const {
            std::string out = "[";
            for (size_t i = 0; i < l.size(); ++i) out += (i ? "," : "") + std::to_string(l[i]);
            return out + "]";
        }
    } text;
    return std::visit(text, v);
}

// Keeps the order of the items, {3, 7} giving "3 7", as the inventory check depends on order too.
std::string listText(const std::vector<int>& items) {
    if (items.empty()) return "an empty inventory";
    std::string out;
    for (int i : items) out += (out.empty() ? "" : " ") + std::to_string(i);
    return out;
}

std::string yesNo(bool b) { return b ? "yes" : "no"; }

// The first text clip of the subtree, itself included.
const Clip* textClip(const Clip& c) {
    // Depth-first: a text deep inside an earlier child wins over a text that is itself a later
    // child.
    if (c.kind() == Clip::Kind::Text) return &c;
    for (auto& ch : c.children())
        if (auto* t = textClip(*ch)) return t;
    return nullptr;
}

// The first ancestor (itself excluded) that keeps its children from taking touches.
const Clip* touchSwitchOff(const Clip& c) {
    // The walk goes on up to the root and each match replaces the one before, so of several such
    // ancestors the one nearest the root is returned.
    const Clip* off = nullptr;
    for (const Clip* p = c.parent(); p; p = p->parent())
        if (!p->childrenTouchable()) off = p;
    return off;
}

Point centreOf(const Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

}  // namespace

// The target is held by value because `restart` replaces it whole. The stream is not copied and
// has to outlive the driver.
Driver::Driver(Target target, platform::CallLog& log, std::ostream& out)
    : t_(std::move(target)), log_(log), out_(out) {}

namespace {

// Commands after which the gallery may find a new view: it looks just before each.
bool changesTheGame(Op op) {
    // An op not listed here counts as leaving the view alone. Waits are left out because
    // `galleryTicked` watches the view while they run.
    switch (op) {
        case Op::Tap: case Op::Press: case Op::Release: case Op::Drag: case Op::Select: case Op::Key:
        case Op::Background: case Op::Foreground: case Op::Network: case Op::AdvertClose:
        case Op::Restart: case Op::Give: case Op::Set:
            return true;
        default:
            return false;
    }
}

}  // namespace

// Passing null turns the gallery off. The cover callback reads `t_` when it is called, so it still
// asks the right adverts after a restart has replaced the target; it also holds `this`, so the
// gallery must not call it once the driver is gone.
void Driver::gallery(Gallery* gallery) {
    gallery_ = gallery;
    if (!gallery_) return;
    gallery_->attach(t_.stage);
    gallery_->coverBy([this] { return t_.adverts && t_.adverts->blocksInput() ? "interstitial advert" : ""; });
}

// Stops at the first failure. The count goes up before a command is carried out, so it includes
// the one that failed.
Driver::Result Driver::run(const std::vector<Command>& script) {
    Result r;
    bool first = true;
    for (const Command& c : script) {
        ++r.commands;
        // Kept for `advance`, which stores it as the place where the game quit.
        line_ = c.line;
        try {
            // Looking before the change catches the view that the earlier commands left behind. It
            // happens inside the try, so a fault the gallery finds is reported against the command
            // about to run.
            if (first || changesTheGame(c.op)) galleryLook();
            first = false;
            execute(c);
            // With target checking on, the whole view is examined after each command, so the
            // failure names the command that brought the fault about even if that command itself
            // succeeded.
            if (checkTargets_ && !ended()) {
                std::vector<TouchFault> faults = touchFaultsNow();
                if (!faults.empty()) {
                    std::string all;
                    for (const TouchFault& f : faults) all += (all.empty() ? "" : "; ") + describe(f);
                    fail("touch targets in " + view() + ": " + all);
                }
            }
            // The last command is recognised by its address, which works only while the loop takes
            // commands by reference. No later command would look at the view it leaves.
            if (&c == &script.back()) galleryLook();
        } catch (const Failure& f) {
            r.ok = false;
            r.message = "line " + std::to_string(c.line) + ": " + f.message + " (" + c.text + ")";
            return r;
        } catch (const std::exception& e) {
            r.ok = false;
            r.message = "line " + std::to_string(c.line) + ": the game stopped with an error: " + e.what() + " (" + c.text + ")";
            return r;
        }
    }
    return r;
}

// Zero means still running, so this relies on script lines being numbered from 1.
void Driver::needApp() const {
    if (endedAt_) fail("the application has ended (it quit at line " + std::to_string(endedAt_) + "); restart it first");
}

// Never yields a missing clip: a bad path ends the command with the reason from `findClip`. Take
// the reference afresh after time has moved, as the game may have changed its tree.
Clip& Driver::clipAt(const std::string& path) const {
    std::string why;
    Clip* c = findClip(*t_.stage, path, &why);
    if (!c) fail(why);
    return *c;
}

// One tick, on the next point of the virtual clock's frame grid (Stage::runFor's).
void Driver::tick() {
    // If a frame were 40 ms, a clock at 100 would move by 20 to reach 120, and a clock already at
    // 120 would move a full 40 to 160.
    int64_t now = t_.stage->now();
    advance((now / Stage::kFrameMs + 1) * Stage::kFrameMs - now);
}

// Stage::runFor one frame at a time, so as to stop at the tick in which the game quit.
void Driver::advance(int64_t ms) {
    // Steps end on the frame grid except perhaps the last, which stops at `end`: with 40 ms
    // frames, 50 ms from 100 goes to 120 and then 150. Zero ms does nothing, and neither does a
    // call after the game has quit.
    int64_t end = t_.stage->now() + ms;
    while (t_.stage->now() < end && !endedAt_) {
        int64_t now = t_.stage->now();
        t_.stage->runFor(std::min(end, (now / Stage::kFrameMs + 1) * Stage::kFrameMs) - now);
        // Checked after each step, so no further frame runs once the game has asked to quit.
        if (t_.device && t_.device->quitting()) endedAt_ = line_;
        if (waiting_) galleryTicked();
    }
}

// A view that comes during a wait (an animation's stage) is kept once it has stood a few ticks;
// through a long wait (an animation within one view) the gallery looks once a second.
void Driver::galleryTicked() {
    // A changed view sets the counter to 0, and the fifth tick in a row on the same path brings
    // the look. `galleryLook` then sets it to -1, which stops the counting, so a view that stays
    // is looked at again only when a second has passed since the last look.
    constexpr int kCalmTicks = 5;
    constexpr int64_t kLookEveryMs = 1000;
    if (!gallery_ || endedAt_) return;
    std::string view = gallery_->viewPath();
    if (view != galleryView_) {
        galleryView_ = std::move(view);
        galleryCalm_ = 0;
    } else if ((galleryCalm_ >= 0 && ++galleryCalm_ >= kCalmTicks) || t_.stage->now() - galleryLookedAt_ >= kLookEveryMs) {
        galleryLook();
    }
}

// Notes the view and the time before looking, so the tick-by-tick watch starts again from here. A
// fault throws, even in the middle of a wait.
void Driver::galleryLook() {
    if (!gallery_ || endedAt_ || !t_.stage) return;
    galleryView_ = gallery_->viewPath();
    galleryCalm_ = -1;
    galleryLookedAt_ = t_.stage->now();
    std::string faults = gallery_->look(frame());
    if (!faults.empty()) fail(faults);
}

// Finds where a finger can touch the clip, or returns nothing and, if `why` is given, the
// likeliest cause. Causes are tried from the broadest to the narrowest: clip hidden, whole stage
// covered, no touch area, then what is in the way. With `armedOnly`, being reached is not enough;
// something there must also take the touch.
std::optional<Point> Driver::touchPoint(Clip& clip, std::string* why, bool armedOnly) const {
    // Stores the reason and returns nullopt, so `return say(...)` explains and refuses in one
    // step.
    auto say = [&](std::string s) { if (why) *why = std::move(s); return std::nullopt; };
    if (std::string hidden = hiddenReason(clip); !hidden.empty()) return say(hidden);
    if (t_.adverts && t_.adverts->blocksInput()) return say("an interstitial advert covers the stage");
    TouchReach r = reachClip(*t_.stage, clip, coversAt(), armedOnly);
    if (r.point) return r.point;
    if (r.area.empty()) return say(nameOf(clip) + " has no touch area on the stage");
    // Searches again without the condition, to tell a clip that is reached but idle from one that
    // cannot be reached at all.
    if (armedOnly) {
        if (TouchReach reached = reachClip(*t_.stage, clip, coversAt()); reached.point)
            return say("a tap at " + point(*reached.point) + " reaches " + nameOf(clip) + " but nothing there takes the touch");
    }

    // No point was found, so the centre of the area stands for the whole in the explanation. A
    // switched-off ancestor is named before the banner, and the banner before whichever clip takes
    // the touch there.
    Point centre = centreOf(r.area);
    std::string what = nameOf(clip) + " cannot be touched";
    if (const Clip* off = touchSwitchOff(clip)) return say(what + ": touches are switched off at " + nameOf(*off));
    if (t_.adverts && t_.adverts->takesPress(centre)) return say(what + ": the advert banner covers it");
    Clip* hit = t_.stage->hitTest(centre);
    std::string at = "at its centre " + point(centre);
    if (!hit) return say(what + ": " + at + " nothing takes the touch" + (r.covered ? " (the banner covers part of it)" : ""));
    return say(what + ": " + at + " the touch goes to " + nameOf(*hit));
}

// An empty function means nothing covers the stage. The result keeps hold of the present adverts,
// so ask for a new one each time rather than store it across a restart.
CoversAt Driver::coversAt() const {
    if (!t_.adverts) return {};
    return [adverts = t_.adverts](Point p) { return adverts->takesPress(p); };
}

// Names the view for messages: screen "Room" with a TopCount of "2" gives "screen Room, close-up
// 2". Without a screen hook the root's label serves instead, and a TopCount of "0" adds nothing.
std::string Driver::view() const {
    GameHooks* h = t_.hooks;
    std::string screen = h && h->screen ? h->screen() : t_.stage->root() ? t_.stage->root()->currentLabel() : "";
    std::string out = "screen " + (screen.empty() ? "(none)" : screen);
    if (!h) return out;
    auto top = h->fields.find("TopCount");
    if (top != h->fields.end() && top->second.get && top->second.get() != "0") out += ", close-up " + top->second.get();
    return out;
}

// Reports nothing while an interstitial covers the stage, since the targets beneath are out of
// reach for that time.
std::vector<TouchFault> Driver::touchFaultsNow() const {
    if (ended() || (t_.adverts && t_.adverts->blocksInput())) return {};
    std::optional<Rect> banner;
    if (t_.hooks && t_.hooks->roomScreen && t_.hooks->roomScreen()) {
        // On room screens the strip for the banner lies along the bottom edge: height 50 on a
        // stage 480 high starts at y 430. Without an advert service a fixed height stands in, so
        // the rule still applies.
        double h = t_.adverts ? t_.adverts->loadedBannerHeight() : kBannerBand;
        banner = Rect{0, Stage::kHeight - h, double(Stage::kWidth), h};
    }
    // The same tree showing the same targets under the same banner: the same answer.
    Clip* root = t_.stage->root();
    // Everything the answer is keyed on. Each target is recorded with its serial as well as its
    // address, because a new clip may be given the address of a deleted one.
    CheckedView now{t_.stage, root ? root->contentVersion() : 0, banner, t_.adverts && t_.adverts->bannerShown(), {}, {}};
    if (root)
        for (Clip* c : touchTargets(*root)) now.targets.push_back({c, c->serial()});
    if (checked_ && checked_->same(now)) return checked_->faults;
    now.faults = touchFaults(*t_.stage, coversAt(), banner);
    checked_ = std::move(now);
    return checked_->faults;
}

// `takenBy` is read only for the Covered rule, so a fault of that kind must have it set.
std::string Driver::describe(const TouchFault& f) const {
    const Rect& a = f.area;
    std::string out = nameOf(*f.clip) + " [" + num(std::round(a.x)) + ", " + num(std::round(a.y)) + ", " +
                      num(std::round(a.w)) + "x" + num(std::round(a.h)) + "] " + ruleName(f.rule);
    if (f.rule == TouchFault::Rule::Covered)
        out += ": at " + point(f.at) + " the touch goes to " + nameOf(*f.takenBy);
    return out;
}

// The point holds for the stage as it is now, so press before letting time pass.
Point Driver::reach(const std::string& path) {
    Clip& c = clipAt(path);
    std::string why;
    auto p = touchPoint(c, &why);
    if (!p) fail(why);
    return *p;
}

// Built on first use, as it is tied to the present stage; `restart` drops it so that the next
// touch builds one for the new stage. The watcher is set on every call, so a change of recorder
// takes effect at the next touch.
platform::TouchRoute& Driver::touches() {
    if (!touches_) touches_ = std::make_unique<platform::TouchRoute>(*t_.stage, t_.adverts, [this] { return t_.stage->now(); });
    touches_->setWatcher(recorder_);
    return *touches_;
}

// The point is remembered so that a later `release` command, which names no clip, lifts the finger
// where it is.
void Driver::pressAt(Point p) {
    pointer_ = p;
    touches().press(p);
    tick();
}

void Driver::releaseAt(Point p) {
    pointer_ = p;
    touches().release(p);
    tick();
}

// Returns normally when the command succeeded and throws otherwise. Most cases begin with
// `needApp`; setting the advert answer, restarting, and checking the store or the calls also work
// after the game has quit.
void Driver::execute(const Command& c) {
    // Good for one command only: `restart` replaces the target, so nothing may use this reference
    // after it.
    Stage& stage = *t_.stage;
    switch (c.op) {
        // Takes two ticks, one for the press and one for the release. The release is at the point
        // of the press even if the clip has moved meanwhile.
        case Op::Tap: {
            needApp();
            Point p = reach(c.path);
            pressAt(p);
            releaseAt(p);
            break;
        }
        case Op::Press:
            needApp();
            pressAt(reach(c.path));
            break;
        case Op::Release:
            needApp();
            releaseAt(pointer_);
            break;
        case Op::Drag: {
            needApp();
            Point from = reach(c.path);
            Clip& target = clipAt(c.path2);
            // The drop target only has to be visible. It need not take touches itself.
            if (std::string hidden = hiddenReason(target); !hidden.empty()) fail("cannot drag onto it: " + hidden);
            // Worked out before the press, so the drop goes to where the target stood at the start
            // and its reference is not used after time has moved.
            Point to = centreOf(touchBounds(target));
            pressAt(from);
            // One move for each whole frame in the given time and at least one, so a drag of 0 ms
            // still reaches its target.
            long frames = std::max(1L, c.number / Stage::kFrameMs);
            for (long i = 1; i <= frames && !endedAt_; ++i) {
                // With 4 frames from x 100 to 200 the pointer visits 125, 150, 175 and 200; the
                // last step has f = 1 and lands on the target.
                double f = double(i) / frames;
                pointer_ = {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f};
                touches().move(pointer_);
                touches().flush();
                tick();
            }
            // The game may have quit during the moves; the drag then fails here instead of going
            // on to the release.
            needApp();
            releaseAt(to);
            break;
        }
        case Op::Select: {
            needApp();
            if (!t_.hooks || !t_.hooks->stripPlace) fail("the game has no inventory hook");
            // The strip's own arrows bring the item's page into view, as a player must.
            for (int pages = 0;; ++pages) {
                // Asked anew in each round, as a scroll changes both the item's place and the
                // arrow needed.
                GameHooks::StripPlace at = t_.hooks->stripPlace(int(c.number));
                if (at.item.empty()) {
                    std::string held = t_.hooks->inventory ? listText(t_.hooks->inventory()) : "no inventory hook";
                    fail("item " + std::to_string(c.number) + " is not in the inventory (" + held + ")");
                }
                // No arrow means the item's page is showing. The break below leaves the paging
                // loop, not the switch.
                if (at.arrow.empty()) {
                    Point p = reach(at.item);
                    pressAt(p);
                    releaseAt(p);
                    break;
                }
                // Tested after the check for a showing page, so an item brought into view by the
                // twentieth arrow tap is still selected.
                if (pages == kMaxStripPages) fail("the strip does not scroll to item " + std::to_string(c.number));
                Point p = reach(at.arrow);
                pressAt(p);
                releaseAt(p);
                // Lets the scroll finish before the strip is asked again; otherwise the next tap
                // could meet it in motion.
                advance(kStripScrollMs);
            }
            break;
        }
        case Op::Wait:
        case Op::Frames: {
            needApp();
            waiting_ = true;
            // Clears the flag on the way out even when the gallery throws during the wait; a flag
            // left set would make the ticks of later commands count as waiting.
            struct Done { bool& w; ~Done() { w = false; } } done{waiting_};
            // Frames are turned into a length of time, so starting between two grid points the
            // first step is shorter and the last ends off the grid.
            advance(c.op == Op::Wait ? c.number : c.number * Stage::kFrameMs);
            break;
        }
        case Op::Key:
            needApp();
            if (!t_.device) fail("no device in this run");
            // Recorded before the key is pressed, so it carries the time at which the press
            // happens and not that of the tick after it.
            if (recorder_) recorder_->key(c.key, t_.stage->now());
            t_.device->pressKey(c.key);
            tick();
            break;
        case Op::Background:
        case Op::Foreground:
            needApp();
            if (!t_.device) fail("no device in this run");
            if (recorder_) recorder_->activated(c.op == Op::Foreground, t_.stage->now());
            if (c.op == Op::Background) t_.device->deactivate();
            else t_.device->activate();
            tick();
            break;
        case Op::Network:
            needApp();
            if (!t_.network) fail("no network in this run");
            // The last argument agrees with the ticks the command makes: 1 here and for closing an
            // advert, 0 for the advert answer, `give` and `set`, which do not move the clock.
            if (recorder_) recorder_->asWritten(c.text, t_.stage->now(), 1);
            t_.network->setConnected(c.flag);
            tick();
            break;
        case Op::AdvertAnswer:
            if (!t_.adverts) fail("no advert service in this run");
            // The answer may be set while the game is ended, but it is recorded only while the
            // game runs.
            if (recorder_ && !endedAt_) recorder_->asWritten(c.text, t_.stage->now(), 0);
            t_.adverts->setNextAnswer(c.flag ? platform::SimulatedAdverts::Answer::Ok : platform::SimulatedAdverts::Answer::Fail);
            break;
        case Op::AdvertClose:
            needApp();
            if (!t_.adverts) fail("no advert service in this run");
            if (!t_.adverts->interstitialShown()) fail("no interstitial advert is showing");
            if (recorder_) recorder_->asWritten(c.text, t_.stage->now(), 1);
            t_.adverts->closeInterstitial();
            tick();
            break;
        case Op::Restart:
            restart();
            break;
        case Op::Give: {
            needApp();
            if (!t_.hooks || !t_.hooks->give) fail("the game has no give hook");
            if (recorder_) recorder_->asWritten(c.text, t_.stage->now(), 0);
            // The hook returns its error as text, empty for success. No tick follows, so anything
            // the game does about it in a frame shows only after a later command moves the clock.
            if (std::string err = t_.hooks->give(int(c.number)); !err.empty()) fail("give " + std::to_string(c.number) + ": " + err);
            break;
        }
        case Op::Set: {
            needApp();
            if (!t_.hooks) fail("the game has no fields");
            auto it = t_.hooks->fields.find(c.name);
            // A field that can be read but has no setter is refused just like an unknown one.
            if (it == t_.hooks->fields.end() || !it->second.set) fail("no field '" + c.name + "' to set");
            if (recorder_) recorder_->asWritten(c.text, t_.stage->now(), 0);
            if (std::string err = it->second.set(c.value); !err.empty()) fail("set " + c.name + ": " + err);
            break;
        }
        case Op::ExpectFrame: {
            needApp();
            Clip& clip = clipAt(c.path);
            if (clip.currentFrame() != c.number)
                mismatch("frame " + std::to_string(c.number), "frame " + std::to_string(clip.currentFrame()) +
                         (clip.currentLabel().empty() ? "" : " (\"" + clip.currentLabel() + "\")"));
            break;
        }
        case Op::ExpectLabel: {
            needApp();
            Clip& clip = clipAt(c.path);
            if (clip.currentLabel() != c.name)
                mismatch("label \"" + c.name + "\"", clip.currentLabel().empty()
                         ? "frame " + std::to_string(clip.currentFrame()) + ", which has no label"
                         : "label \"" + clip.currentLabel() + "\"");
            break;
        }
        case Op::ExpectVisible: {
            needApp();
            // Does not use `clipAt`, because a clip that does not exist counts as not visible:
            // expecting `no` passes for it.
            Clip* clip = findClip(stage, c.path, nullptr);
            std::string why = clip ? hiddenReason(*clip) : "no such clip";
            bool visible = why.empty();
            if (visible != c.flag) mismatch("visible " + yesNo(c.flag), "visible " + yesNo(visible) + (why.empty() ? "" : " (" + why + ")"));
            break;
        }
        case Op::ExpectHand: {
            needApp();
            Clip& clip = clipAt(c.path);
            std::string why;
            auto p = touchPoint(clip, &why);
            // A clip that cannot be touched shows no hand, so expecting `no` also passes for a
            // hidden or covered clip. A bad path still fails.
            bool hand = p && stage.handAt(*p);
            if (hand != c.flag) mismatch("hand " + yesNo(c.flag), "hand " + yesNo(hand) + (p ? " at " + point(*p) : " (" + why + ")"));
            break;
        }
        case Op::ExpectTouchable: {
            needApp();
            Clip& clip = clipAt(c.path);
            std::string why;
            // Stricter than what `tap` asks for: a clip that is reached while nothing takes the
            // touch can be tapped but is not touchable.
            auto p = touchPoint(clip, &why, /*armedOnly=*/true);
            if (bool(p) != c.flag)
                mismatch("touchable " + yesNo(c.flag), "touchable " + yesNo(bool(p)) + (p ? " at " + point(*p) : " (" + why + ")"));
            break;
        }
        case Op::ExpectOutlined: {
            needApp();
            if (!t_.hooks || !t_.hooks->outlined) fail("the game has no show-hotspots hook");
            std::vector<const Clip*> want, got;
            for (const std::string& path : c.paths) want.push_back(&clipAt(path));
            got = t_.hooks->outlined();
            // Names are sorted, so order does not matter but number does: a clip outlined twice
            // differs from one outlined once. Going by `nameOf` lets a path with `@Class` match
            // the clip it leads to.
            auto names = [](std::vector<const Clip*> clips) {
                std::vector<std::string> n;
                for (const Clip* k : clips) n.push_back(nameOf(*k));
                std::sort(n.begin(), n.end());
                std::string out;
                for (auto& s : n) out += (out.empty() ? "" : " ") + s;
                return out.empty() ? std::string("nothing") : out;
            };
            if (names(want) != names(got)) mismatch("outlined " + names(want), "outlined " + names(got));
            break;
        }
        case Op::ExpectText: {
            needApp();
            Clip& clip = clipAt(c.path);
            const Clip* text = textClip(clip);
            if (!text) fail(nameOf(clip) + " shows no text");
            if (text->text() != c.value) mismatch("text \"" + c.value + "\"", "text \"" + text->text() + "\"");
            break;
        }
        case Op::ExpectVar:
        case Op::ExpectInventory:
        case Op::ExpectScreen:
            needApp();
            expectField(c);
            break;
        case Op::ExpectStoreEmpty:
        case Op::ExpectStore:
            // No `needApp` here, so a script can check what was saved after the game has quit.
            expectStore(c);
            break;
        case Op::ExpectCalled:
        case Op::ExpectNotCalled:
            expectCalls(c);
            break;
        case Op::Dump: {
            needApp();
            Clip& clip = clipAt(c.path);
            out_ << "dump " << nameOf(clip) << " at " << stage.now() << " ms:\n";
            dumpTree(clip, out_);
            // Flushed at once, so the dump is not lost if a later command brings the program down.
            out_.flush();
            break;
        }
        case Op::Screenshot:
            needApp();
            screenshot(c.name);
            break;
    }
}

void Driver::expectField(const Command& c) {
    GameHooks* h = t_.hooks;
    if (c.op == Op::ExpectScreen) {
        std::string screen = h && h->screen ? h->screen() : t_.stage->root() ? t_.stage->root()->currentLabel() : "";
        if (screen != c.name) mismatch("screen " + c.name, "screen " + (screen.empty() ? "(none)" : screen));
        return;
    }
    if (c.op == Op::ExpectInventory) {
        if (!h || !h->inventory) fail("the game has no inventory hook");
        std::vector<int> items = h->inventory();
        std::vector<int> want(c.numbers.begin(), c.numbers.end());
        // Order and repeats count: 3 7 is not the same inventory as 7 3.
        if (items != want) mismatch(listText(want), listText(items));
        return;
    }
    if (!h) fail("the game has no fields");
    auto it = h->fields.find(c.name);
    if (it == h->fields.end() || !it->second.get) {
        // Lists the fields there are, so a misspelt name can be put right from the message alone.
        std::string known;
        for (auto& [name, f] : h->fields) known += (known.empty() ? "" : ", ") + name;
        fail("no field '" + c.name + "' (fields: " + (known.empty() ? "none" : known) + ")");
    }
    std::string value = it->second.get();
    if (!sameValue(c.value, value)) mismatch(c.name + " = " + c.value, c.name + " = " + value);
}

void Driver::expectStore(const Command& c) {
    if (!t_.readStore) fail("no store in this run");
    // Opened for this check and closed when it ends, so each check reads the store anew.
    std::unique_ptr<platform::Store> store = t_.readStore();
    if (!store) fail("the store cannot be opened");
    if (c.op == Op::ExpectStoreEmpty) {
        if (store->size() != 0) mismatch("an empty store", std::to_string(store->size()) + " keys");
        return;
    }
    auto v = store->get(c.name);
    // A missing key is a failure of its own and is not taken for an empty value.
    if (!v) mismatch(c.name + " = " + c.value, "no key " + c.name + " in the store");
    std::string value = storeText(*v);
    if (!sameValue(c.value, value)) mismatch(c.name + " = " + c.value, c.name + " = " + value);
}

// One mark for both kinds: `expect called` looks for the call from the mark on and moves the
// mark just past the call it found, so that consecutive checks find calls in the order they
// were made; `expect not-called` looks from the mark to the end and leaves the mark. Calls
// before the mark are never looked at again, so the log lets them go.
void Driver::expectCalls(const Command& c) {
    // Positions count from the start of the log and stay valid when old calls are dropped: with
    // the mark at 10 and the first kept call at 14, 4 are lost.
    const size_t from = callMark_;
    // The log keeps a bounded number of calls: if some since the mark are gone, say so rather
    // than answer on part of them.
    const size_t lost = log_.firstKept() > from ? log_.firstKept() - from : 0;
    const std::string lostNote = lost ? " (" + std::to_string(lost) + " earlier calls since the last check were no longer kept)" : "";
    long found = log_.findFrom(from, c.value);
    if (c.op == Op::ExpectCalled) {
        if (found >= 0) {
            // A match at 12 moves the mark to 13, so the same call cannot satisfy two checks.
            callMark_ = static_cast<size_t>(found) + 1;
            log_.forgetBefore(callMark_);
            return;
        }
        std::string recent;
        size_t n = log_.size() - from;
        // Shows at most the last 8 calls since the mark, and none that the log has dropped: with
        // 30 calls, the mark at 10 and all since then kept, it starts at 22.
        for (size_t i = log_.size() - std::min<size_t>(log_.kept(), std::min<size_t>(n, 8)); i < log_.size(); ++i)
            recent += (recent.empty() ? "" : "; ") + log_.at(i);
        mismatch("a call with \"" + c.value + "\"", (n == 0 ? "no calls since the last check"
                 : std::to_string(n) + " other calls" + (n > 8 ? ", the last: " : ": ") + recent) + lostNote);
    }
    if (c.op == Op::ExpectNotCalled) {
        // A match among the kept calls settles it whatever was lost. Finding none proves nothing
        // if some are gone, so the next line fails rather than pass.
        if (found >= 0) mismatch("no call with \"" + c.value + "\"", "\"" + log_.at(size_t(found)) + "\"");
        if (lost) fail("cannot tell whether \"" + c.value + "\" was called" + lostNote);
    }
}

// Adverts are added after the stage's own drawing, so they lie on top as the player would see
// them. Drawing is done in software, so the gallery gets its picture even in a run without
// graphics.
Image Driver::frame() const {
    DrawList list = t_.stage->drawList();
    if (t_.adverts) t_.adverts->draw(list);
    return SoftwareRenderer::render(list, Stage::kWidth, Stage::kHeight);
}

void Driver::screenshot(const std::string& file) {
    if (!t_.graphics) fail("no graphics in this run");
    Image img = frame();
    std::string err;
    if (!t_.graphics->savePng(img, file, &err)) fail("cannot write " + file + ": " + err);
}

// The order matters. The mark moves before the new game starts, so calls made during its start can
// still be expected, and the old clock is read before the target is replaced, as the new stage has
// its own.
void Driver::restart() {
    if (!restart_) fail("this run cannot restart");
    // Calls of the process that died are not looked at again: `expect called` after a restart
    // finds only calls of the new process.
    callMark_ = log_.size();
    log_.forgetBefore(callMark_);
    const int64_t killedAt = t_.stage ? t_.stage->now() : 0;
    t_ = restart_();
    if (gallery_) gallery_->attach(t_.stage);
    if (recorder_ && t_.stage && t_.hooks) recorder_->restarted(killedAt, *t_.stage, *t_.hooks);
    // Lets `needApp` pass again.
    endedAt_ = 0;
    touches_.reset();
    // The middle of the stage, where a `release` with no press before it would lift the finger.
    pointer_ = {Stage::kWidth / 2.0, Stage::kHeight / 2.0};
}

}  // namespace qv::driver
