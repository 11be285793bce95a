#pragma once
// The scripted driver: runs a parsed script against one application on a virtual clock,
// through the real hit test and the headless device, network and advert service, and stops
// at the first failure with "line N: ..." (an expectation says what it expected and got).
//
// Time: each input (a press, a release, a key, a lifecycle or network change) takes one tick
// of Stage::kFrameMs, like a person's; `wait` and `frames` run ticks until the clock has
// advanced by the time asked. When the game quits, the application has ended: only
// `restart`, `expect called|not-called|store` and `advert load` still make sense.
#include <functional>
#include <iostream>
#include <memory>
#include <optional>

#include "driver/gallery.h"
#include "driver/recorder.h"
#include "driver/script.h"
#include "engine/stage.h"
#include "shell/hooks.h"
#include "platform/call_log.h"
#include "platform/common/simulated_adverts.h"
#include "platform/headless/headless_device.h"
#include "platform/headless/sim_network.h"
#include "platform/store.h"
#include "platform/touch_route.h"
#include "play/touch_reach.h"
#include "play/touch_rules.h"

namespace qv::driver {

// One life of the application as the driver sees it. Everything is borrowed.
struct Target {
    Stage* stage = nullptr;
    platform::Graphics* graphics = nullptr;          // for screenshots
    platform::HeadlessDevice* device = nullptr;
    platform::SimNetwork* network = nullptr;
    platform::SimulatedAdverts* adverts = nullptr;   // null: no advert service in this run
    GameHooks* hooks = nullptr;
    // Opens the game's store as it is on the device, for `expect store`; null: none.
    std::function<std::unique_ptr<platform::Store>()> readStore;
};

class Driver {
public:
    // The call log outlives restarts: it is the driver's record of the whole run.
    Driver(Target target, platform::CallLog& log, std::ostream& out = std::cout);

    // Records what the driver hands the game (null: nothing is recorded).
    void record(Recorder* recorder) { recorder_ = recorder; }
    bool ended() const { return endedAt_ != 0; }
    Stage* stage() const { return t_.stage; }

    // After every command, fail when a touch target breaks the touch rules (play/touch_rules.h):
    // smaller than a fingertip, under the banner on a room screen, or covered where it shows.
    void checkTouchTargets(bool on) { checkTargets_ = on; }
    // What the screen shows now, as the check names it: "screen f2, close-up 4".
    std::string view() const;
    // The rule breaches of the screen as it is now (none while the game does not take touches).
    std::vector<TouchFault> touchFaultsNow() const;
    std::string describe(const TouchFault& f) const;
    // Keeps a picture of every view the script enters in the gallery (null: none); a view that
    // draws a missing or empty picture fails the run.
    void gallery(Gallery* gallery);

    // How `restart` kills the application and starts it anew; without one `restart` fails.
    void onRestart(std::function<Target()> restart) { restart_ = std::move(restart); }

    struct Result {
        bool ok = true;
        int commands = 0;     // commands run, a failed one included
        std::string message;  // "line N: ..." when !ok
    };
    Result run(const std::vector<Command>& script);

    // Where a tap on the clip lands: a point of its touch area where the hit test gives the
    // clip or one of its descendants (and no advert takes the press); empty with *why if none.
    // With armedOnly, only a point where the touch is taken (the clip takes a touch there).
    std::optional<Point> touchPoint(Clip& clip, std::string* why, bool armedOnly = false) const;
    // What the advert service draws over the stage and takes presses at.
    CoversAt coversAt() const;

private:
    void execute(const Command& c);
    void needApp() const;
    Clip& clipAt(const std::string& path) const;
    Point reach(const std::string& path);
    void tick();
    void advance(int64_t ms);
    platform::TouchRoute& touches();
    void pressAt(Point p);
    void releaseAt(Point p);
    void expectField(const Command& c);
    void expectStore(const Command& c);
    void expectCalls(const Command& c);
    void screenshot(const std::string& file);
    Image frame() const;   // the stage as the player sees it, adverts included
    void galleryLook();
    void galleryTicked();
    void restart();

    Target t_;
    platform::CallLog& log_;
    std::ostream& out_;
    std::function<Target()> restart_;
    Recorder* recorder_ = nullptr;
    bool checkTargets_ = false;
    // The last view the touch rules were asked about, and their answer.
    struct CheckedView {
        const Stage* stage;
        uint64_t version;
        std::optional<Rect> banner;
        bool bannerShown;
        std::vector<std::pair<const Clip*, uint64_t>> targets;  // and their serials
        std::vector<TouchFault> faults;
        bool same(const CheckedView& o) const {
            auto sameRect = [](const std::optional<Rect>& a, const std::optional<Rect>& b) {
                return a.has_value() == b.has_value() && (!a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h));
            };
            return stage == o.stage && version == o.version && sameRect(banner, o.banner) && bannerShown == o.bannerShown &&
                   targets == o.targets;
        }
    };
    mutable std::optional<CheckedView> checked_;
    Gallery* gallery_ = nullptr;
    std::string galleryView_;  // the view at the last look or change
    int galleryCalm_ = -1;     // ticks the view has stood since it changed during a wait; -1: looked
    int64_t galleryLookedAt_ = 0;  // the clock at the gallery's last look
    bool waiting_ = false;
    Point pointer_{Stage::kWidth / 2.0, Stage::kHeight / 2.0};
    std::unique_ptr<platform::TouchRoute> touches_;  // built for the stage of this life
    int endedAt_ = 0;   // the line after which the application quit; 0 while it runs
    int line_ = 0;
    size_t callMark_ = 0;  // calls before it have been checked
};

}  // namespace qv::driver
