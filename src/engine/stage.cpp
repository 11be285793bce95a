/*
 * Runs a tree of clips against a virtual clock, routes touches into it and turns it into a draw
 * list. Each tick moves the clock, then fires timers, delivers queued input, calls frame
 * listeners, advances playing clips and steps tweens, so a change made by a timer or a touch is
 * already in place when clips and tweens move. Timers, tweens and listeners hold their clip
 * weakly, and clipDetached drops what is kept for a clip. Drawing is lazy: drawList rebuilds only
 * when the stage is dirty, takes its pictures from a shared cache, and afterwards plans which
 * pictures to make ahead.
 */
#include "stage.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <set>

#include "filters.h"
#include "picture_maker.h"
#include "software_renderer.h"

namespace qv {

// The cache is given two callbacks that capture `this`: one makes a picture at an exact pixel
// size, the other hands out image ids. Without graphics the maker returns null and leaves `error`
// untouched.
Stage::Stage(const ContentLibrary& content, PictureMaker* graphics)
    : content_(content), graphics_(graphics) {
    pictures_ = std::make_unique<PictureCache>(
        [this](const PictureRequest& r, std::string* error) -> ImagePtr {
            if (!graphics_) return nullptr;
            return graphics_->rasterizeSvg(content_.picturePath(r.picture), r.w, r.h, error);
        },
        [this] { return newImageId(); });
}

Stage::~Stage() {
    pictures_.reset();  // the workers stop before anything they use goes
    // Drop everything the tree owns before the tree itself goes.
    timers_.clear();
    // These stored functions may hold references to clips. Emptying the lists first lets go of
    // those while root_ still keeps the tree alive.
    tweens_.clear();
    frameListeners_.clear();
    releaseListeners_.clear();
    queue_.clear();
    afterTick_ = nullptr;
    root_.reset();
}

// ---- classes and building ---------------------------------------------------------------

void Stage::bind(const std::string& className, ClassBinder binder) { binders_[className] = std::move(binder); }

// A class without a binder is left as built. The builders call this before arriveAt(1), so
// whatever the binder sets up is in place when the clip reaches its first frame.
void Stage::clipBuilt(Clip& c) {
    auto it = binders_.find(c.className());
    if (it != binders_.end()) it->second(c);
}

// Builds a clip that has no parent yet; the caller's pointer is its only owner unless the binder
// stores another. A binder that needs the clip's parent or the stage root needs buildInto or
// buildRoot, which attach first.
ClipPtr Stage::build(const std::string& className, const std::string& instanceName) {
    const ClassDef& def = content_.get(className);
    auto c = std::make_shared<Clip>(instanceName, &def, this);
    clipBuilt(*c);
    c->arriveAt(1, true);
    return c;
}

// The class is looked up before the old root is replaced, and the new clip becomes the root before
// its binder runs, so the binder can already find it through the stage.
Clip& Stage::buildRoot(const std::string& className, const std::string& instanceName) {
    const ClassDef& def = content_.get(className);
    auto c = std::make_shared<Clip>(instanceName, &def, this);
    setRoot(c);
    clipBuilt(*c);
    c->arriveAt(1, true);
    return *c;
}

// Inserting before binding lets the binder and the first frame see the clip's parent. The returned
// reference lives only as long as the tree keeps the clip.
Clip& Stage::buildInto(Clip& parent, int index, const std::string& className, const std::string& instanceName) {
    const ClassDef& def = content_.get(className);
    auto c = std::make_shared<Clip>(instanceName, &def, this);
    parent.insertChild(c, index);
    clipBuilt(*c);
    c->arriveAt(1, true);
    return *c;
}

// With no class there is no binder to run and no frame script to arrive at, so the frame number is
// set directly.
ClipPtr Stage::makeEmpty(const std::string& instanceName) {
    auto c = std::make_shared<Clip>(instanceName, nullptr, this);
    c->frame_ = 1;
    return c;
}

// The new root is in place before the old one hears detached(), so code run from there sees the
// new tree. `old` keeps the former root alive through that call. Setting the same root again does
// nothing.
void Stage::setRoot(ClipPtr root) {
    if (root_ == root) return;
    ClipPtr old = std::move(root_);
    root_ = std::move(root);
    if (old) old->detached();
    markDirty();
}

// One leading slash is dropped, so "/a/b" and "a/b" name the same clip, while "" and "/" both give
// the root. Null when there is no root.
Clip* Stage::find(const std::string& path) const {
    if (!root_) return nullptr;
    std::string p = path;
    if (!p.empty() && p[0] == '/') p.erase(0, 1);
    if (p.empty()) return root_.get();
    return root_->descendant(p);
}

// Each distinct message is kept and reported once. Drawing can meet the same failed picture on
// every rebuild, and this stops it from flooding the sink.
void Stage::noteError(const std::string& msg) {
    if (std::find(errors_.begin(), errors_.end(), msg) != errors_.end()) return;
    errors_.push_back(msg);
    if (errorSink_) errorSink_(msg);
}

// ---- clock and tick ---------------------------------------------------------------------

void Stage::tick(int64_t ms) {
    // The clock never runs backwards here: an earlier time leaves now_ alone, but the tick still
    // runs in full.
    if (ms > now_) now_ = ms;
    // Counted before anything runs, because collectPlaying compares it with each clip's bornTick_.
    ++tick_;
    fireTimers();
    dispatchInput();
    runFrameListeners();
    advanceClips();
    stepTweens();
    if (afterTick_) afterTick_();
}

// Steps the clock to now_ + ms, firing timers between frames and running a full tick at each
// frame. A timer fired between frames advances no clips, tweens or input.
void Stage::runFor(int64_t ms) {
    int64_t end = now_ + ms;
    // Frames fall on the grid of the virtual clock; a timer due between two frames fires at
    // its own time, as it would on a device.
    for (;;) {
        // The next grid point strictly after now_. If a frame took 40 ms, a clock at 50 would give
        // 80, and a clock at 80 would give 120, so a frame is not run twice.
        int64_t frame = (now_ / kFrameMs + 1) * kFrameMs;
        int64_t timer = std::numeric_limits<int64_t>::max();
        for (auto& t : timers_) timer = std::min(timer, t.due);
        // A timer due exactly on the frame is left to that frame's tick, which fires timers first
        // anyway.
        if (timer < frame && timer <= end) {
            // An overdue timer fires now rather than turning the clock back.
            now_ = std::max(now_, timer);
            fireTimers();
            // A window wakes for such a timer with a tick of its own, which ends in this step.
            if (afterTick_) afterTick_();
            continue;
        }
        if (frame > end) break;
        tick(frame);
    }
    // The last stretch may be shorter than a frame; the next call still finds the same grid, as
    // frames are counted from zero and not from where a call ended.
    now_ = end;
}

// True while the stage needs regular frames. Pending timers do not count, since nextWake can wait
// for those without ticking in between.
bool Stage::animating() const {
    if (!tweens_.empty() || !frameListeners_.empty() || !queue_.empty()) return true;
    // Any playing clip with more than one frame keeps the frames coming.
    std::function<bool(const Clip&)> anyPlaying = [&](const Clip& c) {
        // Visibility is not asked: a hidden clip that plays still advances, so it also keeps the
        // frames coming.
        if (c.playing_ && c.totalFrames() > 1) return true;
        for (auto& ch : c.children_)
            if (anyPlaying(*ch)) return true;
        return false;
    };
    return root_ && anyPlaying(*root_);
}

// Returns a time on the stage's clock, not a delay. The largest int64 means nothing is pending and
// the caller may sleep until input comes.
int64_t Stage::nextWake() const {
    if (animating()) return now_ + kFrameMs;
    int64_t best = std::numeric_limits<int64_t>::max();
    for (auto& t : timers_) best = std::min(best, t.due);
    return best;
}

// ---- timers -----------------------------------------------------------------------------

TimerId Stage::setTimeout(Clip* owner, int64_t ms, std::function<void()> fn) {
    // A negative wait counts as 0. The interval of 0 marks a one-shot timer. `owned` is stored
    // apart from the weak pointer because an empty one alone cannot tell a timer that never had an
    // owner from one whose owner is gone.
    Timer t{++nextTimer_, now_ + std::max<int64_t>(ms, 0), 0, ++timerOrder_,
            owner ? owner->weak_from_this() : std::weak_ptr<Clip>{}, owner != nullptr, std::move(fn)};
    timers_.push_back(std::move(t));
    return nextTimer_;
}

TimerId Stage::setInterval(Clip* owner, int64_t ms, std::function<void()> fn) {
    // At least 1 ms, because fireTimers reads an interval of 0 as one-shot.
    int64_t every = std::max<int64_t>(ms, 1);
    Timer t{++nextTimer_, now_ + every, every, ++timerOrder_,
            owner ? owner->weak_from_this() : std::weak_ptr<Clip>{}, owner != nullptr, std::move(fn)};
    timers_.push_back(std::move(t));
    return nextTimer_;
}

// An unknown id does nothing. A handler may clear its own timer or another's while timers fire,
// since fireTimers works from copies and searches the list afresh.
void Stage::clearTimer(TimerId id) {
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.id == id; }),
                  timers_.end());
}

// False inside a one-shot timer's own handler, which runs after the timer is removed; an interval
// still counts as active in its handler.
bool Stage::timerActive(TimerId id) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.id == id; });
}

// Fires due timers by earliest due time, and timers due together in the order they were made.
// Every round searches the whole list again, because a handler may add or remove timers and so
// invalidate any pointer or iterator into it.
void Stage::fireTimers() {
    // Each timer fires at most once per tick; timers made while firing wait for the next tick.
    const uint64_t lastOrder = timerOrder_;
    // Ids already handled in this call, so an interval is not picked again.
    std::vector<TimerId> fired;
    for (;;) {
        const Timer* best = nullptr;
        for (auto& t : timers_) {
            if (t.due > now_ || t.order > lastOrder) continue;
            if (std::find(fired.begin(), fired.end(), t.id) != fired.end()) continue;
            if (!best || t.due < best->due || (t.due == best->due && t.order < best->order)) best = &t;
        }
        if (!best) break;
        TimerId id = best->id;
        fired.push_back(id);
        // The owner is gone, so the timer is dropped without calling its function.
        if (best->owned && best->owner.expired()) {
            clearTimer(id);
            continue;
        }
        // Copied out before the timer is changed or erased: after clearTimer `best` no longer
        // points at it, and the handler may clear the timer while its function is still running.
        std::function<void()> fn = best->fn;
        // Holds the owner for the length of the call, even if the handler removes it from the
        // tree. Null for a timer without an owner.
        ClipPtr keep = best->owner.lock();
        if (best->interval > 0) {
            auto it = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.id == id; });
            // Counting from the old due time keeps the rhythm: every 100 ms, due at 300 and fired
            // at 350, it is next due at 400. Fired at 950 instead, 400 is already past, so it is
            // next due at 1050.
            it->due += it->interval;
            if (it->due <= now_) it->due = now_ + it->interval;  // a late clock skips, never bursts
        } else {
            // Removed before the call, so the handler can set a fresh timer without the old one
            // still counting as active.
            clearTimer(id);
        }
        fn();
    }
}

// ---- tweens -----------------------------------------------------------------------------

TweenId Stage::tween(Clip* clip, TweenTarget to, double durationMs, Easing easing, std::function<void()> onComplete) {
    // A null clip starts nothing and returns 0.
    if (!clip) return 0;
    // A new tween takes over the properties it shares with a running tween of the same clip.
    for (auto& t : tweens_) {
        // An iris shares no property with an ordinary tween, so both can run on the same clip.
        if (t.iris || t.clip.lock().get() != clip) continue;
        // Only the shared properties are taken. If x, y and alpha are running and a new tween
        // moves x, the old one goes on with y and alpha.
        if (to.x) t.to.x.reset();
        if (to.y) t.to.y.reset();
        if (to.scaleX) t.to.scaleX.reset();
        if (to.scaleY) t.to.scaleY.reset();
        if (to.alpha) t.to.alpha.reset();
    }
    // A tween left with no property has nothing to do and goes. Its onComplete is not called.
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const Tween& t) {
                      return !t.iris && !t.to.x && !t.to.y && !t.to.scaleX && !t.to.scaleY && !t.to.alpha;
                  }),
                  tweens_.end());
    Tween t;
    t.id = ++nextTween_;
    t.clip = clip->weak_from_this();
    t.to = to;
    // The starting values are fixed here, so each step is worked out from the start and not from
    // the last step, and rounding does not build up. stepTweens reads only those that have a
    // target.
    t.from = {clip->x(), clip->y(), clip->scaleX(), clip->scaleY(), clip->alpha()};
    t.start = now_;
    // A negative duration becomes 0, which finishes at the next stepTweens.
    t.duration = std::max(durationMs, 0.0);
    t.easing = easing;
    t.done = std::move(onComplete);
    tweens_.push_back(std::move(t));
    return nextTween_;
}

// A clip has at most one iris: a new one replaces the old and starts over from now_. The direction
// comes from the clip's irisReveal_, which addToDrawList reads. `c` must not be null.
void Stage::startIris(Clip* c, double durationMs, Easing e) {
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                 [&](const Tween& t) { return t.iris && t.clip.lock().get() == c; }),
                  tweens_.end());
    Tween t;
    t.id = ++nextTween_;
    t.clip = c->weak_from_this();
    t.start = now_;
    t.duration = std::max(durationMs, 0.0);
    t.easing = e;
    t.iris = true;
    tweens_.push_back(std::move(t));
}

// Leaves the clip's properties where the last step put them and does not call onComplete.
void Stage::cancelTween(TweenId id) {
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [&](const Tween& t) { return t.id == id; }),
                  tweens_.end());
}

// Drops the clip's iris along with its other tweens, and also sweeps out tweens whose clip no
// longer exists.
void Stage::cancelTweens(Clip* clip) {
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [&](const Tween& t) {
                      ClipPtr c = t.clip.lock();
                      return !c || c.get() == clip;
                  }),
                  tweens_.end());
}

// An iris alone does not count as tweening.
bool Stage::tweening(const Clip* clip) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const Tween& t) { return !t.iris && t.clip.lock().get() == clip; });
}

// Moves every tween to now_ in three stages: set the properties, remove the finished tweens, then
// call their callbacks. With the callbacks last, a callback can start a new tween on the same clip
// without meeting the finished one in the list.
void Stage::stepTweens() {
    std::vector<std::function<void()>> done;
    std::vector<TweenId> finished;
    // A copy is walked, so the loop holds even if setting a property leads to a change in tweens_.
    auto snapshot = tweens_;
    for (auto& t : snapshot) {
        ClipPtr c = t.clip.lock();
        // The clip is gone, so the tween ends without its callback.
        if (!c) { finished.push_back(t.id); continue; }
        // Progress from 0 to 1: started at 1000 for 400 ms, it is 0.25 at 1100. A zero duration
        // counts as finished, which also avoids dividing by it.
        double p = t.duration <= 0 ? 1.0 : std::min(1.0, (now_ - t.start) / t.duration);
        double e = ease(t.easing, p);
        if (t.iris) {
            // At the end the value becomes -1, which the drawing code reads as no iris, so the
            // clip is then drawn without a mask whichever way the iris ran.
            c->irisProgress_ = p >= 1 ? -1 : e;
            c->markDirty();
        } else {
            // On the last step the factor is 1 whatever the easing returns there, so the property
            // ends on its target.
            auto lerp = [&](std::optional<double> a, std::optional<double> b) { return *a + (*b - *a) * (p >= 1 ? 1.0 : e); };
            if (t.to.x) c->setX(lerp(t.from.x, t.to.x));
            if (t.to.y) c->setY(lerp(t.from.y, t.to.y));
            if (t.to.scaleX) c->setScaleX(lerp(t.from.scaleX, t.to.scaleX));
            if (t.to.scaleY) c->setScaleY(lerp(t.from.scaleY, t.to.scaleY));
            if (t.to.alpha) c->setAlpha(lerp(t.from.alpha, t.to.alpha));
        }
        if (p >= 1) {
            finished.push_back(t.id);
            if (t.done) done.push_back(t.done);
        }
    }
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [&](const Tween& t) {
                      return std::find(finished.begin(), finished.end(), t.id) != finished.end();
                  }),
                  tweens_.end());
    for (auto& fn : done) fn();
}

// ---- listeners --------------------------------------------------------------------------

namespace {

// A listener's identity is its owner's address and its key, not its function. The address is only
// compared, not followed, so it may belong to a clip that is gone.
template <class L>
bool sameListener(const L& l, const Clip* owner, const std::string& key) {
    return l.ownerRaw == owner && l.key == key;
}

// Adds a listener under (owner, key) unless one is there already: arming twice changes nothing.
template <class L>
void addListener(std::vector<L>& list, L listener) {
    for (auto& l : list)
        if (sameListener(l, listener.ownerRaw, listener.key)) return;
    list.push_back(std::move(listener));
}

template <class L>
void removeListener(std::vector<L>& list, const Clip* owner, const std::string& key) {
    list.erase(std::remove_if(list.begin(), list.end(), [&](const L& l) { return sameListener(l, owner, key); }), list.end());
}

}  // namespace

// Frame and release listeners share one struct, and each kind fills in just its own callback. A
// null owner is allowed: such a listener stays until offEachFrame is called with null and the same
// key.
void Stage::onEachFrame(Clip* owner, const std::string& key, std::function<void()> fn) {
    addListener(frameListeners_, {owner ? owner->weak_from_this() : std::weak_ptr<Clip>{}, owner != nullptr, owner, key,
                                  std::move(fn), nullptr});
}

void Stage::offEachFrame(Clip* owner, const std::string& key) { removeListener(frameListeners_, owner, key); }

void Stage::onStageRelease(Clip* owner, const std::string& key, std::function<void(Point)> fn) {
    addListener(releaseListeners_, {owner ? owner->weak_from_this() : std::weak_ptr<Clip>{}, owner != nullptr, owner,
                                    key, nullptr, std::move(fn)});
}

void Stage::offStageRelease(Clip* owner, const std::string& key) { removeListener(releaseListeners_, owner, key); }

// `list` must be the live member and not a copy, since the check for removed listeners reads it
// again before each call.
void Stage::runListeners(const std::vector<Listener>& list, const std::function<void(const Listener&)>& call) {
    // The listeners as they stood when the run began: one added meanwhile waits for the next
    // run, one removed meanwhile (or whose owner went) is skipped.
    const auto snapshot = list;
    for (auto& l : snapshot) {
        // Matched by owner and key. A listener removed and added again under the same key during
        // the run therefore counts as still there, and the function from the snapshot is called.
        bool still = std::any_of(list.begin(), list.end(), [&](const Listener& x) { return sameListener(x, l.ownerRaw, l.key); });
        if (!still) continue;
        // Keeps the owner alive until the call returns.
        ClipPtr keep = l.owner.lock();
        if (l.owned && !keep) continue;
        call(l);
    }
}

void Stage::runFrameListeners() {
    runListeners(frameListeners_, [](const Listener& l) { l.frame(); });
}

// Forgets what the stage holds for this clip: its timers, tweens, listeners, press and filtered
// picture. Timers and tweens whose clip is already gone are swept out in passing; those of other
// living clips stay.
void Stage::clipDetached(Clip* c) {
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [&](const Timer& t) {
                      return t.owned && (t.owner.expired() || t.owner.lock().get() == c);
                  }),
                  timers_.end());
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [&](const Tween& t) {
                      ClipPtr o = t.clip.lock();
                      return !o || o.get() == c;
                  }),
                  tweens_.end());
    auto drop = [&](std::vector<Listener>& v) {
        v.erase(std::remove_if(v.begin(), v.end(), [&](const Listener& l) { return l.owned && l.ownerRaw == c; }), v.end());
    };
    drop(frameListeners_);
    drop(releaseListeners_);
    if (pressed_ == c) { pressed_ = nullptr; pressedRef_.reset(); }
    // The cache is keyed by address. A leftover entry could be mistaken for the look of a new clip
    // that happens to get the same address and version.
    filteredCache_.erase(c);
    // The tween that would have ended a running iris was just removed, so the mask is switched off
    // here.
    c->irisProgress_ = -1;
}

// ---- input ------------------------------------------------------------------------------

void Stage::queuePress(Point p) { queue_.push_back({InputEvent::Press, p, nullptr}); }
void Stage::queueRelease(Point p) { queue_.push_back({InputEvent::Release, p, nullptr}); }
void Stage::queueMove(Point p) { queue_.push_back({InputEvent::Move, p, nullptr}); }
// Runs in the same queue as touches, so it keeps its place among them and is called during a tick.
void Stage::queueEvent(std::function<void()> fn) { queue_.push_back({InputEvent::Platform, {}, std::move(fn)}); }

void Stage::dispatchInput() {
    // The queue is taken whole before handling, so events queued by a handler wait for the next
    // tick.
    auto events = std::move(queue_);
    // A moved-from vector may hold anything valid; clearing makes it surely empty.
    queue_.clear();
    for (auto& e : events) {
        switch (e.kind) {
            case InputEvent::Press: handlePress(e.p); break;
            case InputEvent::Release: handleRelease(e.p); break;
            // A move only records the position; no clip is told.
            case InputEvent::Move: pointer_ = e.p; break;
            case InputEvent::Platform: e.fn(); break;
        }
    }
}

namespace {

// These kinds bring a shape of their own. For the others, pickIn goes by the pictures the clip
// shows.
bool explicitArea(const Clip& c) {
    auto k = c.hitArea().kind;
    return k == HitArea::Kind::Rect || k == HitArea::Kind::Circle || k == HitArea::Kind::Polygon;
}

// The target for p within c's subtree. `ceiling` takes every hit found below a clip that
// switched its children off; `off` marks a subtree that is transparent to touches.
Clip* pickIn(Clip* c, Point p, Clip* ceiling, bool off) {
    // Hidden clips and clips with a draw hook let the touch through to what lies behind, and so
    // does everything inside them.
    if (off || !c->visible() || c->drawHook()) return nullptr;
    // An explicit area limits the whole subtree: a child that sticks out of it cannot be touched
    // there.
    if (explicitArea(*c) && !c->hitArea().contains(c->globalToLocal(p))) return nullptr;
    // The window is in the parent's coordinates, as addToDrawList also takes it; a root's is in
    // stage coordinates.
    if (c->clipRect() && !c->clipRect()->contains(c->parent() ? c->parent()->globalToLocal(p) : p))
        return nullptr;  // outside its window
    // The clip that takes a hit on c itself: the ceiling if there is one, otherwise c if
    // touchable, otherwise nobody.
    Clip* self = ceiling ? ceiling : (c->touchable() ? c : nullptr);
    Clip* childCeiling = ceiling;
    bool childOff = false;
    if (!c->childrenTouchable()) {
        // With children switched off, a hit on any of them goes to `self`: a touch on a button's
        // label reaches the button. If `self` is null there is nobody to take it, and the children
        // are skipped.
        childCeiling = self;
        childOff = self == nullptr;
    }
    const auto& kids = c->children();
    // From last to first, because later children are drawn on top and the topmost must win.
    for (size_t i = kids.size(); i-- > 0;) {
        Clip* ch = kids[i].get();
        if (ch->kind() != Clip::Kind::Movie) {
            if (ch->visible() && !childOff && ch->hitsShape(p)) {
                // A picture that scripts armed (a pickup drawn as a bare picture) takes its own
                // touches; any other picture is part of its parent's shape.
                if (!childCeiling && ch->touchable() && (ch->hasListeners() || ch->handCursor())) return ch;
                // Null when the parent is not touchable and no ceiling stands above; the search
                // then goes on to the siblings underneath.
                Clip* taker = childCeiling ? childCeiling : (c->childrenTouchable() ? self : nullptr);
                if (taker) return taker;
            }
            continue;
        }
        if (Clip* r = pickIn(ch, p, childCeiling, childOff)) return r;
    }
    // The point is already known to lie inside the area from the check at the top, so no child
    // having claimed it is enough.
    if (explicitArea(*c)) return self;
    // The clip's own image is drawn behind its children, so it is tried after them.
    if (c->image() && self && c->hitsShape(p)) return self;
    return nullptr;
}

}  // namespace

Clip* Stage::hitTest(Point p) const {
    if (!root_) return nullptr;
    return pickIn(root_.get(), p, nullptr, false);
}

// Walks up from the clip that was hit, so a hand cursor set on a parent shows over its children
// too.
bool Stage::handAt(Point p) const {
    for (Clip* c = hitTest(p); c; c = c->parent())
        if (c->handCursor()) return true;
    return false;
}

// Sends the event to the target and then to each ancestor. The route is fixed, and every clip on
// it held, before the first handler runs, so handlers may rearrange the tree without breaking the
// walk.
void Stage::bubble(Clip* target, TouchEvent ev, const Touch& t) {
    std::vector<ClipPtr> chain;
    for (Clip* c = target; c; c = c->parent()) chain.push_back(c->shared_from_this());
    for (auto& c : chain) {
        if (!c->onStage()) break;  // a handler removed it: the touch ends here
        c->dispatch(ev, t);
    }
}

void Stage::handlePress(Point p) {
    pointer_ = p;
    pointerDown_ = true;
    Clip* target = hitTest(p);
    pressed_ = target;
    // The weak reference is what handleRelease compares with. If the clip dies before the release,
    // it gives null instead of an address that a new clip might reuse.
    pressedRef_ = target ? target->weak_from_this() : std::weak_ptr<Clip>{};
    if (target) bubble(target, TouchEvent::Press, {p, target});
}

// Sends Release to the clip under the pointer, then perhaps Click, and last calls the stage's
// release listeners. Those run wherever the pointer is, even over nothing, so a drag can end
// outside the clip it began on.
void Stage::handleRelease(Point p) {
    pointer_ = p;
    pointerDown_ = false;
    Clip* target = hitTest(p);
    ClipPtr pressed = pressedRef_.lock();
    // Cleared before any handler runs, so handlers see no press in progress.
    pressed_ = nullptr;
    pressedRef_.reset();
    if (target) bubble(target, TouchEvent::Release, {p, target});
    // A click needs press and release on the same clip, and a Release handler that took the clip
    // off the stage cancels it.
    if (target && pressed && pressed.get() == target && target->onStage())
        bubble(target, TouchEvent::Click, {p, target});
    runListeners(releaseListeners_, [p](const Listener& l) { l.release(p); });
}

// ---- clips advancing --------------------------------------------------------------------

void Stage::collectPlaying(Clip* c, std::vector<ClipPtr>& out) {
    // A clip born in the current tick is left out, so it keeps its first frame until the next one.
    // Clips with one frame have nowhere to go.
    if (c->playing_ && c->bornTick_ < tick_ && c->totalFrames() > 1) out.push_back(c->shared_from_this());
    for (auto& ch : c->children_) collectPlaying(ch.get(), out);
}

void Stage::advanceClips() {
    if (!root_) return;
    // Collected before any clip advances, because advancing may add or remove clips. For the same
    // reason each one is checked again just before its turn: a parent, which comes first, may have
    // stopped or removed it.
    std::vector<ClipPtr> playing;
    collectPlaying(root_.get(), playing);
    for (auto& c : playing)
        if (c->playing_ && c->onStage()) c->advance();
}

// ---- drawing ----------------------------------------------------------------------------

void Stage::setRasterScale(double s) {
    // Clamped before the comparison, so going from 0.1 to 0.2 changes nothing: both mean 0.25.
    s = std::max(0.25, s);
    if (s == rasterScale_) return;
    rasterScale_ = s;
    // Cached pictures have the pixel size of the old scale. Those held by clips are replaced on
    // next use, because their picScale_ no longer matches.
    pictures_->clear();
    replan_ = true;
    // Entries are checked against the clip's version alone, which says nothing of the scale, so
    // they must go here.
    filteredCache_.clear();
    markDirty();
}

// Lengths grow with the scale; colours and opacity do not.
TextLook textLookOf(const TextStyle& s, double scale) {
    return {s.outlineWidth * scale, s.outlineColor, s.shadowAlpha, s.shadowColor, s.shadowX * scale, s.shadowY * scale};
}

// Returns the clip's image at the current raster scale, making it if needed; null when there is
// nothing to show or making it failed. An image set directly on the clip goes before its text or
// picture. The result is kept on the clip, so later calls are cheap.
ImagePtr Stage::pictureImage(const Clip& c) {
    if (c.image_) return c.image_;
    if (!graphics_) return nullptr;
    if (c.kind_ == Clip::Kind::Text) {
        if (c.text_.empty()) return nullptr;
        const TextStyle& s = c.textStyle_;
        if (c.textImageEdition_ != c.textEdition_ || c.textImageScale_ != rasterScale_) {
            std::string err;
            c.textImage_ = graphics_->renderText(content_.fontPath(s.font), s, c.text_, rasterScale_, &err);
            const TextLook look = textLookOf(s, rasterScale_);
            if (c.textImage_ && !look.plain()) c.textImage_ = std::make_shared<Image>(withTextLook(*c.textImage_, look));
            // Recorded even if rendering failed, so a broken text is tried again only after its
            // edition or the scale changes. A failed picture, by contrast, is asked of the cache
            // on each call.
            c.textImageEdition_ = c.textEdition_;
            c.textImageScale_ = rasterScale_;
            c.textImageId_ = newImageId();
            if (!c.textImage_) noteError("text of " + c.path() + ": " + err);
        }
        return c.textImage_;
    }
    if (c.picture_.empty() || c.pw_ <= 0 || c.ph_ <= 0) return nullptr;
    if (c.picImage_ && c.picScale_ == rasterScale_) return c.picImage_;
    PictureCache::Result r = pictures_->get(requestFor(c.picture_, c.pw_, c.ph_));
    if (!r.image) noteError("picture " + c.picture_ + ": " + r.error);
    c.picImage_ = r.image;
    c.picImageId_ = r.id;
    c.picScale_ = rasterScale_;
    return c.picImage_;
}

// Makes texts ahead of addToDrawList, which then finds them on their clips. Hidden or fully clear
// clips are skipped with all they hold, as in drawing.
void Stage::makeTexts(const Clip& c) {
    if (!c.visible_ || c.alpha_ <= 0) return;
    if (c.kind_ == Clip::Kind::Text) pictureImage(c);
    for (auto& ch : c.children_) makeTexts(*ch);
}

PictureRequest Stage::requestFor(const std::string& picture, double w, double h) const {
    return {picture, std::max(1, static_cast<int>(std::lround(w * rasterScale_))),
            std::max(1, static_cast<int>(std::lround(h * rasterScale_)))};
}

namespace {
const Rect kStageRect{0, 0, double(Stage::kWidth), double(Stage::kHeight)};
}

// With no workers the cache prepares in slices, and a nonzero bandPixels also gives it a maker for
// rows y0 to y1 alone. Otherwise workers are started once; a later call with another count keeps
// those already running.
void Stage::startPreparing(int workers, size_t budgetBytes, size_t bandPixels) {
    pictures_->setBudget(budgetBytes);
    if (workers == 0 && bandPixels > 0)
        pictures_->prepareInSlices(
            [this](const PictureRequest& r, int y0, int y1, std::string* error) -> ImagePtr {
                if (!graphics_) return nullptr;
                return graphics_->rasterizeSvgRows(content_.picturePath(r.picture), r.w, r.h, y0, y1, error);
            },
            bandPixels);
    else if (workers == 0) pictures_->prepareInSlices();
    else if (!pictures_->hasWorkers()) pictures_->startWorkers(workers);
    replan_ = true;
}

void Stage::prepareAhead(std::vector<std::string> classNames) {
    // The order counts as well, since it decides which pictures are planned first.
    if (classNames == aheadClasses_) return;
    aheadClasses_ = std::move(classNames);
    replan_ = true;
}

void Stage::picturesOf(const std::vector<std::string>& classNames, std::vector<PictureRequest>& out,
                       bool firstFrames) const {
    // Stops a class from being visited twice, which also ends the walk when classes contain each
    // other.
    std::set<std::string> seenClasses;
    // Seeded with what `out` already holds, so a picture planned earlier keeps its earlier place
    // and is not added again.
    std::set<PictureRequest> seen(out.begin(), out.end());
    // Breadth first over all of them: what each class shows itself comes before what their
    // children's classes do.
    std::deque<const ClassDef*> todo;
    for (const std::string& name : classNames)
        if (seenClasses.insert(name).second)
            if (const ClassDef* d = content_.find(name)) todo.push_back(d);
    while (!todo.empty()) {
        const ClassDef* d = todo.front();
        todo.pop_front();
        for (const ChildDef& cd : d->children) {
            // Skips the child's class too, not just its picture.
            if (firstFrames && cd.from > 1) continue;
            if (!cd.picture.empty() && cd.w > 0 && cd.h > 0) {
                PictureRequest r = requestFor(cd.picture, cd.w, cd.h);
                if (seen.insert(r).second) out.push_back(std::move(r));
            }
            if (!cd.className.empty() && seenClasses.insert(cd.className).second)
                if (const ClassDef* child = content_.find(cd.className)) todo.push_back(child);
        }
    }
}

// Lists parents before their children, which planAhead relies on when it walks the classes
// backwards. Hidden clips are included, and names may repeat.
void Stage::livePictures(const Clip& c, std::vector<PictureRequest>& out, std::vector<std::string>& classes) const {
    if (c.kind_ == Clip::Kind::Picture && !c.picture_.empty() && c.pw_ > 0 && c.ph_ > 0)
        out.push_back(requestFor(c.picture_, c.pw_, c.ph_));
    if (c.def_) classes.push_back(c.def_->name);
    for (auto& ch : c.children_) livePictures(*ch, out, classes);
}

void Stage::planAhead() {
    if (!pictures_->preparesAhead() || !root_) return;
    std::vector<PictureRequest> plan;
    std::vector<std::string> live;
    livePictures(*root_, plan, live);
    // After the live tree: the classes the game builds next (the rooms beside) as they show
    // when entered, then what the live clips' classes place on their other frames, the
    // innermost first (a room's close-ups before the room), then the rest of the classes
    // built next (their close-ups), and last the root's own (every screen of the game).
    // Within a small budget what is likeliest needed next is made first.
    picturesOf(aheadClasses_, plan, true);
    // The root's class is held back from the loop below; its contents would otherwise come before
    // the classes built next.
    std::string rootClass = root_->def() ? root_->def()->name : "";
    std::set<std::string> done;
    for (auto it = live.rbegin(); it != live.rend(); ++it)
        if (*it != rootClass && done.insert(*it).second) picturesOf({*it}, plan);
    picturesOf(aheadClasses_, plan);
    if (!rootClass.empty()) picturesOf({rootClass}, plan);
    pictures_->plan(std::move(plan));
}

// Follows the same visibility and culling rules as addToDrawList. A picture overlooked here is
// still made while drawing, only one at a time on the calling thread.
void Stage::missingPictures(const Clip& c, const Affine& parentWorld, bool cull, std::vector<PictureRequest>& out) const {
    if (!c.visible_ || c.alpha_ <= 0) return;
    const Affine world = parentWorld * c.localTransform();
    if (c.kind_ == Clip::Kind::Picture) {
        if (c.picture_.empty() || c.pw_ <= 0 || c.ph_ <= 0) return;
        if (c.picImage_ && c.picScale_ == rasterScale_) return;
        if (cull && world.mapRect({0, 0, c.pw_, c.ph_}).intersected(kStageRect).empty()) return;
        PictureRequest r = requestFor(c.picture_, c.pw_, c.ph_);
        if (!pictures_->ready(r)) out.push_back(std::move(r));
        return;
    }
    // Filters and the iris draw the whole look off the stage first: nothing of it is cut.
    bool whole = (!c.filters_.empty() || c.irisProgress_ >= 0) && c.kind_ == Clip::Kind::Movie;
    // Once switched off, culling stays off for everything further down.
    for (auto& ch : c.children_) missingPictures(*ch, world, cull && !whole, out);
}

// Appends this clip and its subtree back to front: its own image, its draw hook, then its
// children. Position and opacity accumulate on the way down, so every item ends up in the
// coordinates of the first `parentWorld`.
void Stage::addToDrawList(const Clip& c, const Affine& parentWorld, double parentAlpha, DrawList& out,
                          const std::optional<Rect>& outerClip) {
    if (!c.visible_ || c.alpha_ <= 0) return;
    Affine world = parentWorld * c.localTransform();
    double alpha = parentAlpha * c.alpha_;
    std::optional<Rect> clip = outerClip;
    if (c.clipRect_) {
        Rect r = parentWorld.mapRect(*c.clipRect_);
        // Windows within windows narrow each other, and nothing is drawn once no area is left.
        clip = clip ? clip->intersected(r) : r;
        if (clip->empty()) return;
    }
    // Marks where this clip's own items begin, so that its window is not put on items already in
    // the list.
    const size_t first = out.items.size();
    // Everything this clip adds is cut to its window.
    struct ClipItems {
        DrawList& out; size_t first; const std::optional<Rect>& clip;
        // A destructor, so that it runs on every return below. Items cut by an inner window keep
        // it, as that one was already narrowed by this one.
        ~ClipItems() {
            if (!clip) return;
            for (size_t i = first; i < out.items.size(); ++i)
                if (!out.items[i].clipped) { out.items[i].clipped = true; out.items[i].clip = *clip; }
        }
    } cut{out, first, clip};
    bool offscreen = (!c.filters_.empty() || c.irisProgress_ >= 0) && c.kind_ == Clip::Kind::Movie;
    if (offscreen) {
        // Filters and the iris work on the clip's whole look, drawn on its own first.
        struct Uncut {
            bool& flag; bool was;
            ~Uncut() { flag = was; }
        } uncut{culling_, culling_};
        // The items below are placed in the coordinates of a picture of their own, so comparing
        // them with the stage's rectangle would drop the wrong ones.
        culling_ = false;
        Rect b = c.bounds();
        if (b.empty()) return;
        auto cached = filteredCache_.find(&c);
        DrawItem item;
        // An iris changes the look from step to step, so while one runs the cache is neither read
        // nor filled.
        if (c.irisProgress_ < 0 && cached != filteredCache_.end() && cached->second.first == c.version_) {
            item = cached->second.second;
        } else {
            double rs = rasterScale_;
            int w = std::max(1, static_cast<int>(std::ceil(b.w * rs)));
            int h = std::max(1, static_cast<int>(std::ceil(b.h * rs)));
            DrawList sub;
            sub.background = 0;
            // Moves the corner of the bounds to pixel 0, then scales. With b.x = -10 and rs = 2, x
            // = -10 lands on 0 and x = 5 on 30.
            Affine place = Affine::scale(rs, rs) * Affine::translate(-b.x, -b.y);
            // Draw the clip's own look without its position, filters or iris.
            for (auto& ch : c.children_) addToDrawList(*ch, place, 1.0, sub);
            if (c.kind_ == Clip::Kind::Movie && c.image_) {
                // Put at the front, because the clip's own image lies behind its children.
                sub.items.insert(sub.items.begin(),
                                 DrawItem{c.image_, c.imageId_, place * Affine::scale(c.pw_ / c.image_->w, c.ph_ / c.image_->h), 1.0});
            }
            if (c.drawHook_) c.drawHook_(place, 1.0, sub);
            Image img = SoftwareRenderer::render(sub, w, h);
            if (c.irisProgress_ >= 0) {
                // Half the diagonal, the radius at which the circle reaches the corners. For 300 x
                // 400 it is 250; at progress 0.2 a revealing iris has radius 50 and a closing one
                // 200.
                double full = std::hypot(w, h) / 2;
                double r = c.irisReveal_ ? c.irisProgress_ * full : (1 - c.irisProgress_) * full;
                maskCircle(img, w / 2.0, h / 2.0, r);
            }
            int offset = 0;
            Image filtered = c.filters_.empty() ? std::move(img) : applyFilters(img, c.filters_, &offset);
            item.image = std::make_shared<Image>(std::move(filtered));
            item.imageId = newImageId();
            // Leads from the filtered picture's pixels back to the clip's coordinates. With rs =
            // 2, offset = 4 and b.x = 10, pixel 4 goes to 0 and then to 10, where the unfiltered
            // look began, and pixel 0 goes to 8.
            item.transform = Affine::translate(b.x, b.y) * Affine::scale(1 / rs, 1 / rs) * Affine::translate(-offset, -offset);
            // Stored before the position and opacity below are applied, so the entry can serve the
            // clip wherever it stands.
            if (c.irisProgress_ < 0) filteredCache_[&c] = {c.version_, item};
        }
        item.transform = world * item.transform;
        item.alpha = alpha;
        out.items.push_back(item);
        return;
    }
    if (c.kind_ == Clip::Kind::Picture) {
        // A picture off the stage is not made until it comes on.
        if (culling_ && world.mapRect({0, 0, c.pw_, c.ph_}).intersected(kStageRect).empty()) return;
        ImagePtr img = pictureImage(c);
        if (img && !img->empty()) {
            // Scales from the image's real pixels to the clip's size, so rounding in requestFor
            // does not alter the size on stage: 150 pixels for a width of 100 are drawn at
            // 100/150.
            out.items.push_back({img, c.picImageId_, world * Affine::scale(c.pw_ / img->w, c.ph_ / img->h), alpha});
        }
        return;
    }
    if (c.kind_ == Clip::Kind::Text) {
        ImagePtr img = pictureImage(c);
        if (img && !img->empty()) {
            double rs = rasterScale_;
            // An outline or a shadow grows the picture on every side; the letters stay put.
            const int m = textLookMargin(textLookOf(c.textStyle_, rs));
            // The width of the letters without the margin. For an image 220 wide with m = 10 and
            // rs = 2 it is 100; centred in a width of 160, dx is -5 + 30 = 25. Text as wide as its
            // box or wider starts at the left edge whatever its alignment.
            double tw = (img->w - 2 * m) / rs;
            double dx = -m / rs;
            if (c.textStyle_.width > 0 && tw < c.textStyle_.width) {
                if (c.textStyle_.align == "center") dx += (c.textStyle_.width - tw) / 2;
                else if (c.textStyle_.align == "right") dx += c.textStyle_.width - tw;
            }
            out.items.push_back({img, c.textImageId_, world * Affine::translate(dx, -m / rs) * Affine::scale(1 / rs, 1 / rs), alpha});
        }
        return;
    }
    if (c.image_ && !c.image_->empty())
        out.items.push_back({c.image_, c.imageId_, world * Affine::scale(c.pw_ / c.image_->w, c.ph_ / c.image_->h), alpha});
    if (c.drawHook_) c.drawHook_(world, alpha, out);
    // Children get the window already narrowed by this clip's own.
    for (auto& ch : c.children_) addToDrawList(*ch, world, alpha, out, clip);
}

// The returned list belongs to the stage and is refilled by a later call, so a caller that needs
// it longer must copy it.
const DrawList& Stage::drawList() {
    if (!dirty_) return drawList_;
    // Cleared before building, so a flag raised during the build, for instance by a draw hook,
    // lasts until the next call.
    dirty_ = false;
    drawList_.items.clear();
    if (!root_) return drawList_;
    // Without workers this step is skipped and addToDrawList makes each picture as it comes to it.
    if (pictures_->hasWorkers()) {
        // What this frame needs and nobody made yet is made now, on every worker at once.
        std::vector<PictureRequest> missing;
        missingPictures(*root_, Affine{}, true, missing);
        if (!missing.empty()) {
            // The workers start on them at once; meanwhile this thread sets the frame's texts
            // (a new screen's take about as long as its pictures), then helps with the rest.
            pictures_->makeSoon(missing);
            makeTexts(*root_);
            pictures_->makeAll(missing);
        }
    }
    // On only for the stage's own list. renderClip may draw an area off the stage and needs the
    // pictures there too.
    culling_ = true;
    addToDrawList(*root_, Affine{}, 1.0, drawList_);
    culling_ = false;
    // A new screen (or a new size) changes what comes next: plan again.
    if (replan_ || root_.get() != plannedRoot_ || root_->currentFrame() != plannedFrame_) {
        // Planning follows the build, so pictures for this frame are made before any for later
        // ones.
        replan_ = false;
        plannedRoot_ = root_.get();
        plannedFrame_ = root_->currentFrame();
        planAhead();
    }
    return drawList_;
}

// Draws the clip as it stands on the stage, with `area` in stage coordinates and one pixel per
// stage unit whatever the raster scale. The ancestors' position counts, but not their opacity,
// visibility or windows.
Image Stage::renderClip(const Clip& clip, Rect area) {
    DrawList sub;
    sub.background = 0;
    Affine parentWorld = clip.parent() ? clip.parent()->worldTransform() : Affine{};
    int w = std::max(1, static_cast<int>(std::ceil(area.w)));
    int h = std::max(1, static_cast<int>(std::ceil(area.h)));
    addToDrawList(clip, Affine::translate(-area.x, -area.y) * parentWorld, 1.0, sub);
    return SoftwareRenderer::render(sub, w, h);
}

// Compares the drawn pixels, not just the boxes. The boxes are tried first because rendering both
// clips is far costlier.
bool Stage::shapesOverlap(const Clip& a, const Clip& b) {
    if (!a.visible() || !b.visible()) return false;
    Rect ra = a.stageBounds(), rb = b.stageBounds();
    Rect both = ra.intersected(rb);
    if (both.empty()) return false;
    // Widened to whole pixels. The extra 1 makes up for what floor moves the left edge: x = 10.6
    // and w = 5.2 end at 15.8, and the new area runs from 10 to 17.
    both = {std::floor(both.x), std::floor(both.y), std::ceil(both.w) + 1, std::ceil(both.h) + 1};
    Image ia = renderClip(a, both), ib = renderClip(b, both);
    // Both images cover the same area, so equal indexes are the same spot. An alpha of 16 or less
    // out of 255 does not count, which leaves out faint edges and shadows.
    for (size_t i = 0; i < ia.px.size() && i < ib.px.size(); ++i)
        if ((ia.px[i] >> 24) > 16 && (ib.px[i] >> 24) > 16) return true;
    return false;
}

}  // namespace qv
