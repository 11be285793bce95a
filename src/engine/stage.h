#pragma once
// The stage: the root of the display tree, the engine clock, timers, tweens, listeners,
// touch dispatch and the draw list. Nothing here reads the wall clock: the backend drives
// the clock (real time in a window, virtual time in tests).
//
// One tick, in this order:
//   1. due timers fire, in order of due time (ties in order of creation);
//   2. queued input and platform events are dispatched, in arrival order;
//   3. per-frame listeners run;
//   4. playing clips advance one frame, parents before children; a clip built during this
//      tick does not advance in it;
//   5. tweens and iris transitions step;
//   6. the draw list is made (only when something visible changed);
//   7. the after-tick step runs (one, set by the game; it does not keep the frames coming).
// runFor also runs the after-tick step after the timers it fires between two frames.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "clip.h"
#include "content.h"
#include "draw_list.h"
#include "easing.h"
#include "picture_cache.h"

namespace qv {
class PictureMaker;

using TimerId = uint64_t;
using TweenId = uint64_t;

// Behaviour that code attaches to every clip of a class, when the clip is built and before
// its frame 1 is entered (frame scripts, state).
using ClassBinder = std::function<void(Clip& clip)>;

struct TweenTarget {
    std::optional<double> x = std::nullopt, y = std::nullopt, scaleX = std::nullopt, scaleY = std::nullopt,
                          alpha = std::nullopt;
};

// A text's outline and shadow in device pixels at a raster scale.
TextLook textLookOf(const TextStyle& s, double scale);

class Stage {
public:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 480;
    static constexpr int kFrameRate = 25;
    static constexpr int kFrameMs = 1000 / kFrameRate;

    Stage(const ContentLibrary& content, PictureMaker* graphics);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    const ContentLibrary& content() const { return content_; }
    PictureMaker* graphics() const { return graphics_; }

    // Classes and building
    void bind(const std::string& className, ClassBinder binder);
    // Builds a clip of a content class (its frame 1 entered); throws ContentError if unknown.
    ClipPtr build(const std::string& className, const std::string& instanceName = "");
    // Builds a clip of a content class as a child of `parent` at `index`: it is in its place
    // while its frame 1 is entered, so its first scripts can reach its parent.
    Clip& buildInto(Clip& parent, int index, const std::string& className, const std::string& instanceName);
    // A plain clip with no content class (one frame), for holders made in code.
    ClipPtr makeEmpty(const std::string& instanceName = "");
    void setRoot(ClipPtr root);
    // Builds a clip of a content class as the new root: it is the root already while its
    // frame 1 is entered, so its first scripts run on the stage.
    Clip& buildRoot(const std::string& className, const std::string& instanceName = "root");
    Clip* root() const { return root_.get(); }
    ClipPtr rootPtr() const { return root_; }
    Clip* find(const std::string& path) const;  // "/a/b" from the root; "@Class" segments

    // Clock
    int64_t now() const { return now_; }
    uint64_t tickCount() const { return tick_; }
    // Runs one tick at time `ms` (which must not go back).
    void tick(int64_t ms);
    // Runs the ticks of a virtual clock from now to now + ms, one per frame period.
    void runFor(int64_t ms);
    // The time of the next tick the loop must run: the next frame when something animates,
    // else the next due timer; INT64_MAX when nothing is pending.
    int64_t nextWake() const;
    bool animating() const;

    // Timers on the engine clock, owned by a clip (cancelled when it leaves the stage) or by
    // the stage itself (owner null).
    TimerId setTimeout(Clip* owner, int64_t ms, std::function<void()> fn);
    TimerId setInterval(Clip* owner, int64_t ms, std::function<void()> fn);
    void clearTimer(TimerId id);
    bool timerActive(TimerId id) const;

    // Tweens of position, scale and opacity, owned by their clip. A new tween of a clip
    // replaces a running one of the same clip for the properties they share.
    TweenId tween(Clip* clip, TweenTarget to, double durationMs, Easing easing,
                  std::function<void()> onComplete = nullptr);
    void cancelTween(TweenId id);
    void cancelTweens(Clip* clip);
    bool tweening(const Clip* clip) const;

    // Stage-wide listeners, kept under (owner, key): arming twice keeps the first.
    void onEachFrame(Clip* owner, const std::string& key, std::function<void()> fn);
    void offEachFrame(Clip* owner, const std::string& key);
    void onStageRelease(Clip* owner, const std::string& key, std::function<void(Point)> fn);
    void offStageRelease(Clip* owner, const std::string& key);
    // The step run at the end of every tick, when everything of the tick has settled; an
    // empty function removes it. Unlike a per-frame listener it never makes the stage animate.
    void setAfterTick(std::function<void()> fn) { afterTick_ = std::move(fn); }

    // Input, queued until the next tick
    void queuePress(Point p);
    void queueRelease(Point p);
    void queueMove(Point p);
    void queueEvent(std::function<void()> fn);  // a platform event run at step 2
    Point pointer() const { return pointer_; }
    bool pointerDown() const { return pressed_ != nullptr || pointerDown_; }
    // The topmost touchable clip under a stage point, after the touch switches.
    Clip* hitTest(Point p) const;
    // Whether the window should show a hand cursor at the pointer.
    bool handAt(Point p) const;

    // Pixel-accurate: do the visible shapes of a and b overlap on the stage?
    bool shapesOverlap(const Clip& a, const Clip& b);

    // Drawing
    void setRasterScale(double s);   // device pixels per stage pixel, for rasterising pictures
    double rasterScale() const { return rasterScale_; }
    bool needsDraw() const { return dirty_; }
    const DrawList& drawList();      // makes it if anything changed since the last one
    void markDirty() { dirty_ = true; }
    // Draws `clip`'s subtree alone into an image in stage coordinates clipped to `area`.
    Image renderClip(const Clip& clip, Rect area);
    ImagePtr pictureImage(const Clip& c);  // the rasterised picture or text of a clip

    // Preparing pictures ahead of need. With workers (a window), the pictures a frame needs
    // are made on several threads at once, and what the stage may show next is made off the
    // frame: every picture of the live tree (off-stage and hidden ones too), every picture
    // their classes place on any frame (close-ups), then those of the classes named here,
    // which the game is about to build (the rooms beside the current one). Without workers
    // (headless) each picture is made when it is first drawn. With workers == 0 (a browser
    // page, no threads) the same plan is made in slices: one picture per prepareNext(), or
    // with `bandPixels` one band of about that many pixels of a larger picture.
    void startPreparing(int workers, size_t budgetBytes, size_t bandPixels = 0);
    bool prepareNext() { return pictures_->makeNextAhead(); }  // false: nothing left to make now
    void prepareAhead(std::vector<std::string> classNames);
    // Every picture the classes place, on any frame, through their children's classes, at
    // the current raster scale; appended to `out` level by level, each once. With
    // `firstFrames`, only what shows on each class's first frame (a room as it is entered).
    void picturesOf(const std::vector<std::string>& classNames, std::vector<PictureRequest>& out,
                    bool firstFrames = false) const;
    PictureCache& pictures() { return *pictures_; }
    // Errors the stage met while drawing (missing picture etc.): logged once each.
    const std::vector<std::string>& errors() const { return errors_; }
    // Where those errors go as they happen (the game logs them in one line each).
    void setErrorSink(std::function<void(const std::string&)> sink) { errorSink_ = std::move(sink); }

    // Engine bookkeeping used by Clip
    uint64_t nextSerial() { return ++serial_; }
    void clipDetached(Clip* c);      // cancels what the clip owned
    void clipBuilt(Clip& c);         // runs the class binder
    void noteError(const std::string& msg);
    uint64_t newImageId() { return ++imageIds_; }  // from any thread

private:
    struct Timer {
        TimerId id; int64_t due; int64_t interval; uint64_t order;
        std::weak_ptr<Clip> owner; bool owned; std::function<void()> fn;
    };
    struct Tween {
        TweenId id; std::weak_ptr<Clip> clip; TweenTarget from, to;
        int64_t start; double duration; Easing easing; std::function<void()> done;
        bool iris = false;
    };
    struct Listener {
        std::weak_ptr<Clip> owner; bool owned; Clip* ownerRaw; std::string key;
        std::function<void()> frame; std::function<void(Point)> release;
    };
    struct InputEvent { enum Kind { Press, Release, Move, Platform } kind; Point p; std::function<void()> fn; };

    void fireTimers();
    void dispatchInput();
    void runFrameListeners();
    void runListeners(const std::vector<Listener>& list, const std::function<void(const Listener&)>& call);
    void advanceClips();
    void stepTweens();
    void handlePress(Point p);
    void handleRelease(Point p);
    void bubble(Clip* target, TouchEvent ev, const Touch& t);
    void collectPlaying(Clip* c, std::vector<ClipPtr>& out);
    void addToDrawList(const Clip& c, const Affine& parentWorld, double parentAlpha, DrawList& out,
                       const std::optional<Rect>& clip = std::nullopt);
    friend class Clip;
    void startIris(Clip* c, double durationMs, Easing e);

    const ContentLibrary& content_;
    PictureMaker* graphics_;
    std::unordered_map<std::string, ClassBinder> binders_;
    ClipPtr root_;
    int64_t now_ = 0;
    uint64_t tick_ = 0, serial_ = 0, timerOrder_ = 0;
    TimerId nextTimer_ = 0;
    TweenId nextTween_ = 0;
    std::vector<Timer> timers_;
    std::vector<Tween> tweens_;
    std::vector<Listener> frameListeners_, releaseListeners_;
    std::vector<InputEvent> queue_;
    ClipRef pressedRef_;
    Clip* pressed_ = nullptr;
    bool pointerDown_ = false;
    Point pointer_;
    double rasterScale_ = 1;
    bool dirty_ = true;
    DrawList drawList_;
    std::vector<std::string> errors_;
    std::function<void(const std::string&)> errorSink_;
    std::function<void()> afterTick_;
    PictureRequest requestFor(const std::string& picture, double w, double h) const;
    // The pictures of visible, on-stage clips that are not made yet (for making at once).
    void missingPictures(const Clip& c, const Affine& parentWorld, bool cull, std::vector<PictureRequest>& out) const;
    // Renders the texts of the visible clips under `c` that are not rendered yet.
    void makeTexts(const Clip& c);
    void livePictures(const Clip& c, std::vector<PictureRequest>& out, std::vector<std::string>& classes) const;
    void planAhead();

    std::atomic<uint64_t> imageIds_ = 0;
    std::unique_ptr<PictureCache> pictures_;
    bool culling_ = false;               // making the stage's own draw list: skip what is off it
    std::vector<std::string> aheadClasses_;
    int plannedFrame_ = -1;              // the root's frame when the plan was made
    const Clip* plannedRoot_ = nullptr;
    bool replan_ = false;
    std::unordered_map<const Clip*, std::pair<uint64_t, DrawItem>> filteredCache_;
    friend struct StageTestAccess;
};

}  // namespace qv
