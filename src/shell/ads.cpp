// Screens and start-up: the root's eight frames, the menu, the instruction page, the
// once-per-game set-up, the final screen and Play again.
#include "shell/ads.h"

#include <algorithm>

#include "effects/snow_effect.h"
#include "platform/log.h"
#include "play/button.h"
#include "play/counted_items.h"
#include "play/hotspot_room.h"
#include "shell/save_report.h"
#include "state/save_record.h"

namespace qv {

namespace {
constexpr int kMusicLoops = 2147483647;  // the largest 32-bit count: in practice for ever
}  // namespace

// The order counts: the store is opened first because `var.so` borrows its pointer and the save
// report is told whether it already held anything. The root does not exist yet, so the callbacks
// handed out here look their clips up by name when they run, not now.
Ads::Ads(Stage& stage, platform::Platform& platform, Settings settings)
    : stage_(stage), platform_(platform), settings_(std::move(settings)) {
    store_ = platform_.openStore("quarvel");
    var.so = store_.get();
    saveReport_ = std::make_unique<SaveReport>(stage_, store_->size() > 0);
    CoversAt covers;
    // Without an overlay `covers` stays an empty function. The lambda keeps the raw overlay
    // pointer, so the overlay has to live as long as the outlines use it.
    if (platform::Overlay* overlay = platform_.overlay) covers = [overlay](Point p) { return overlay->takesPress(p); };
    hotspotOutlines_ = std::make_unique<HotspotOutlines>(
        stage_, [this] { return rootChild("outlines"); },
        [this] {
            // The room with its open close-up, and the examine panel while it is open.
            std::vector<Clip*> views;
            if (Clip* holder = rootChild("holder"))
                if (Clip* dor = holder->child("dor")) views.push_back(dor);
            // The panel counts as open from its frame 2 on; on frame 1 it is left out of the
            // views.
            if (Clip* panel = rootChild("panel"); panel && panel->currentFrame() >= 2) views.push_back(panel);
            return views;
        },
        std::move(covers));
    play_.setSound([this](const std::string& name) { playSound(name); });
    // These hooks are how the escape reaches the shell without knowing it: the closing animation
    // calls `advertDue` on its frame 37, the "adv" frame calls `relayed`, and the wheel's resting
    // frame 88 calls `finished` for a game already solved.
    play_.escape = {
        .advertDue = [this] {
            FinalAdShow = true;
            showPendingInterstitial();
        },
        .relayed = [this] { AdEndFun(); },
        .finished = [this] {
            // More than one path can ask for the final screen, so it is shown only from a room
            // screen. A late second request then does not run its frame script again.
            if (onRoomScreen()) root_->showFrame("finalpages");
        },
    };
}

// The stage is handed in from outside and its callbacks capture `this`, so the tick hook and both
// timers come off before the members go. A timer id of 0 means that no timer is set.
Ads::~Ads() {
    stage_.setAfterTick(nullptr);
    if (gid) stage_.clearTimer(gid);
    if (tInt) stage_.clearTimer(tInt);
}

void Ads::start() {
    // What the code relies on must be in the content, or start-up stops naming what is missing.
    stage_.content().check(shellExpectations());
    // The classes are bound before the root is built, because the binding of "Ads" is what fills
    // `root_` and gives the root its frame scripts.
    bindClasses();
    // The advert service is set up before the first screen.
    if (onAndroid()) {
        // The advert service is reached only behind the Android check here, and it is initialised
        // before events are subscribed to.
        platform_.adverts->initialise(settings_.advertApplicationId);
        platform_.adverts->subscribe([this](platform::AdEvent e, platform::AdType t) { onAdEvent(e, t); });
    }
    LOAD_BANNER();
    preloadInterstitialAd();
    stage_.buildRoot("Ads", "root");
    stage_.setAfterTick([this] { autosave_.afterTick(); });
}

// Gives "" before the root is built and "loader" on a frame without a label; otherwise the frame's
// own label is the screen's name.
std::string Ads::screen() const {
    if (!root_) return "";
    std::string l = root_->currentLabel();
    return l.empty() ? "loader" : l;
}

// Pads to at least two characters and never cuts: 7 gives "07", 12 stays "12" and 123 stays "123".
std::string Ads::twoDigits(int n) {
    std::string s = std::to_string(n);
    return s.size() < 2 ? "0" + s : s;
}

// The key names the handler on that clip and event. `unbutton` needs the same clip, event and key
// to take it off again, as "play_btn" and "next_btn" show.
void Ads::button(Clip* c, TouchEvent ev, const std::string& key, std::function<void()> fn) {
    armButton(c, ev, key, std::move(fn));
}

void Ads::unbutton(Clip* c, TouchEvent ev, const std::string& key) { disarmButton(c, ev, key); }

void Ads::showHotspots(bool held) {
    // Only the room screens have a view to outline.
    if (held && onRoomScreen()) hotspotOutlines_->hold();
    else hotspotOutlines_->letGo();
}

void Ads::Up_btnFun() {
    playSound("button");
    prev();
}

void Ads::Down_btnFun() {
    playSound("button");
    prev();
}

// ---- the root's frames ------------------------------------------------------------------

void Ads::bindClasses() {
    bindSnowEffect(stage_);
    play_.inventory.bind();
    stage_.bind("Ads", [this](Clip& c) {
        // The shell shares ownership of the root through `root_`, while `play_` gets a plain
        // pointer to the same clip.
        root_ = c.shared_from_this();
        play_.setRoot(&c);
        c.setFrameScript(1, [this](Clip&) { frame1(); });
        c.setFrameScript(2, [this](Clip&) { frame2(); });
        c.setFrameScript(3, [this](Clip&) { frame3(); });
        // The room frames come from the navigation's table, so it must be filled before the root
        // is built. The frame number is copied into each script because `room` ends with the loop.
        for (const RoomPlace& room : play_.navigation.rooms())
            c.setFrameScript(room.frame, [this, f = room.frame](Clip&) { roomFrame(f); });
        c.setFrameScript("finalpages", [this](Clip&) { frame8(); });
    });
    // The loader runs by itself: a wait, the play-through, the menu at its end.
    stage_.bind("Symbol6copy21_1", [this](Clip& c) {
        c.setFrameScript(1, [this](Clip& self) {
            self.stop();
            preloadInterstitialAd();
            // `frame2()` sets `onLoaderStart`, so the one-second wait and the play-through are
            // started only while the menu has not been reached.
            if (!var.onLoaderStart) {
                // The weak reference lets the timer find the loader gone and do nothing, where a
                // plain pointer would dangle.
                ClipRef ref = self.weak_from_this();
                stage_.setTimeout(&self, 1000, [ref] {
                    if (auto l = ref.lock()) l->playFrom(2);
                });
            }
        });
        c.setFrameScript(134, [this](Clip&) {
            LoaderAdShow = true;
            showPendingInterstitial();
        });
        c.setFrameScript(c.totalFrames(), [this](Clip& self) {
            self.stop();
            root_->showFrame(2);
        });
    });
    stage_.bind("Symbol14copy12_21", [this](Clip& c) {
        c.setFrameScript(1, [](Clip& self) { self.stop(); });
        // Frame 2 serves as a signal: showing it runs `ETween1()` once and puts the clip back on
        // frame 1, ready for the next time.
        c.setFrameScript(2, [this](Clip& self) {
            ETween1();
            self.showFrame(1);
        });
    });
    stage_.bind("Symbol6copy11_427", [this](Clip& c) { c.setFrameScript(1, [this](Clip&) { isConnectionOn(); }); });
    stage_.bind("Symbol1copy41_11", [this](Clip& c) {
        c.setFrameScript(1, [this](Clip& self) {
            // OK quits; the game is saved first, as the exit dialog's Yes does.
            button(self.child("okBtn"), TouchEvent::Click, "okBtn", [this] {
                saveFun();
                platform_.device->quit();
            });
        });
    });
    stage_.bind("Symbol199copy_411", [this](Clip& c) {
        c.setFrameScript(1, [this](Clip& self) {
            Clip* bg = self.child("bg_snd");
            Clip* ef = self.child("e_snd");
            Clip* cls = self.child("cls");
            // Frame 2 is the muted picture and frame 1 the sounding one, set from the flags so
            // that a newly built panel agrees with the current state.
            if (bg) bg->showFrame(bg_mut ? 2 : 1);
            if (ef) ef->showFrame(ef_mut ? 2 : 1);
            button(bg, TouchEvent::Click, "bg_snd", [this, bg] {
                // Muting the music calls `stopAllSounds()`, so effects that are playing are cut
                // off as well. The effects button below only flips its flag and picture and stops
                // nothing.
                if (!bg_mut) {
                    bg_mut = true;
                    stopAllSounds();
                    bg->showFrame(2);
                } else {
                    bg_mut = false;
                    BgonFun();
                }
            });
            button(ef, TouchEvent::Click, "e_snd", [this, ef] {
                ef_mut = !ef_mut;
                ef->showFrame(ef_mut ? 2 : 1);
            });
            button(cls, TouchEvent::Click, "cls", [this, cls] {
                cls->showFrame(2);
                mutStart = false;
                // The pause flag is dropped as the panel starts to leave. Input stays off during
                // the slide and comes back only in the tween's end callback.
                gametimePause = false;
                DisabledFunc();
                stage_.tween(rootChild("mute_bg"), TweenTarget{.x = 0, .y = -650}, 20, Easing::Default, [this] { EnabledFunc(); });
            });
            button(self.child("rateBtn"), TouchEvent::Press, "rateBtn", [this] { rateBoxFun(); });
        });
    });
    // The rate box's buttons only play their press animation.
    stage_.bind("morebg_7_7", [this](Clip& c) {
        c.setFrameScript(1, [this](Clip& self) {
            for (const char* name : {"yes", "rateBtn", "no"}) {
                Clip* b = self.child(name);
                if (!b) continue;
                // The resting scale is read once, at binding, and not on each press. With a rest
                // of 1.0 a press drops the button to 0.7 and tweens back to 1.0; a second press in
                // mid-tween still ends at 1.0 and the button does not shrink bit by bit.
                double rest = b->scaleX();
                // Only "rateBtn" goes on to call `rateBoxFun()`; the other two stop at the
                // animation.
                bool rate = std::string(name) == "rateBtn";
                button(b, TouchEvent::Press, "press", [this, b, rest, rate] {
                    b->setScale(rest - 0.3);
                    stage_.tween(b, TweenTarget{.scaleX = rest, .scaleY = rest}, 200, Easing::BackEaseOut);
                    if (rate) rateBoxFun();
                });
            }
        });
    });
    stage_.bind("Symbol1copy99_83", [this](Clip& c) {
        c.setFrameScript(1, [this](Clip& self) {
            button(&self, TouchEvent::Press, "privacy", [this] { platform_.browser->open(settings_.privacyUrl); });
        });
    });
    stage_.bind("Symbol2copy7_424", [this](Clip& c) {
        c.setFrameScript(1, [this](Clip& self) {
            // Both answers end in `playVideo()`; what differs is the flag raised just before it,
            // so the flag has to be set first.
            button(self.child("vid_Btn"), TouchEvent::Click, "vid_Btn", [this] {
                var.yes_Clicked = true;
                playVideo();
            });
            button(self.child("vidNo_Btn"), TouchEvent::Click, "vidNo_Btn", [this] {
                var.no_Clicked = true;
                playVideo();
            });
        });
    });
    // The room holder's back button closes the open close-up.
    stage_.bind("Symbol10_88", [this](Clip& c) {
        c.setFrameScript(1, [this](Clip& self) {
            Clip* back = self.child("Down_btn");
            if (!back) return;
            // The button starts hidden and hides itself again on a click. The close itself is left
            // to the room's `endFun()`, and nothing is closed if `dor` is missing or has no room
            // bound to it.
            back->setVisible(false);
            button(back, TouchEvent::Click, "close", [this, holder = &self, back] {
                var.TopCount = 0;
                back->setVisible(false);
                back->showFrame(1);
                if (Clip* dor = holder->child("dor"))
                    if (HotspotRoom* room = HotspotRoom::of(*dor)) room->endFun();
            });
        });
    });
}

// Puts the session's flags, clock and score at their starting values and hooks up the network and
// the device. The saved game in the store is not touched here.
void Ads::frame1() {
    // Network watch.
    if (Clip* p = rootChild("popUp")) p->setVisible(false);
    hasWifi = hasMobile = false;
    isConnectionOn();
    platform_.network->onChange([this] { onNetwork_ChangeHandler(); });
    root_->stop();
    gametimePause = gameInterPause = timedeactive = gametimeStart = BackPressed = ExitAdShow = false;
    isBackground = addisposed = LevelCompletbg = false;
    timeCnt = 0;
    // The handlers are matched by position: activate, deactivate, key, quit, held hotspots key.
    // Changing the order of the listener's fields means changing it here too.
    platform_.device->setListener(platform::DeviceListener{
        [this] {
            handleActivate();
            onResume();
        },
        [this] { handleDeactivate(); },
        [this](platform::KeyPress& k) { handleKeys(k); },
        [this] { quitRequested(); },
        [this](bool held) { showHotspots(held); },
    });
    array.clear();
    min = "0";
    sec = "0";
    timerunss = 0;
    score = 0;
    // With `once` false the next room entered runs the whole set-up in `coomonfunscalls()`.
    once = false;
    mutStart = bg_mut = ef_mut = false;
    total = kItemCount;
}

void Ads::frame2() {
    root_->stop();
    button(rootChild("rateBtn"), TouchEvent::Press, "rateBtn", [this] { rateBoxFun(); });
    button(rootChild("play_btn"), TouchEvent::Press, "play_btn", [this] { playNow1(); });
    // The loader's request for an advert, raised on its frame 134, ends here: the flag goes down
    // first, then the old advert is disposed of and a new one loaded.
    LoaderAdShow = false;
    disposeInterstitial();
    preloadInterstitialAd();
    var.onLoaderStart = true;
    // Play starts in the first room, Continue in the room last played: have their pictures ready.
    const auto& rooms = play_.navigation.rooms();
    if (!rooms.empty()) {
        // `roomAt` gives null when `lastFrame` is no room's frame; the first room is then simply
        // named twice.
        const RoomPlace* last = play_.navigation.roomAt(var.lastFrame);
        stage_.prepareAhead({rooms.front().roomClass, (last ? *last : rooms.front()).roomClass});
    }
    Clip* load = rootChild("loadbtn");
    if (!load) return;
    // Continue rests on frame 1 and gets its frame 2 and its click handler only after all the
    // checks below pass. An empty store is the ordinary case of no saved game and returns without
    // a log line.
    load->showFrame(1);
    std::string why;
    if (store_->size() == 0) return;
    if (!canContinue(*store_, play_.navigation.frames(), &why)) {
        platform::logLine("the saved game cannot be continued: " + why);
        return;
    }
    // Play could not remove this game: it may be one the player has already replaced.
    if (!store_->canClear()) {
        platform::logLine("the saved game cannot be continued: the store cannot be changed, so it may hold a game that Play replaced");
        return;
    }
    load->setVisible(true);
    load->showFrame(2);
    button(load, TouchEvent::Click, "loadbtn", [this] { loadbtn_fun(); });
}

void Ads::playNow1() {
    playSound("button");
    // Disarmed before anything else changes, so a second press cannot start the game twice. The
    // old save is cleared at once, before the instruction page, so leaving from that page does not
    // bring it back.
    unbutton(rootChild("play_btn"), TouchEvent::Press, "play_btn");
    clearStore();
    // The label has to be spelled as it stands in the content.
    root_->showFrame("instrcutionpage");
}

void Ads::loadbtn_fun() {
    var.monopen = true;
    gametimeStart = true;
    startCountdown();
    showSmartBanner();
    // Loading comes before the frame check because `lastFrame` is taken from the saved game. It
    // also clears `once`, so the room shown next rebuilds the strip and starts the clock and
    // music.
    loadFun();
    if (play_.navigation.isRoomFrame(var.lastFrame)) root_->showFrame(var.lastFrame);
}

void Ads::frame3() {
    root_->stop();
    button(rootChild("rateBtn"), TouchEvent::Press, "rateBtn", [this] { rateBoxFun(); });
    // The next button is armed only after 800 ms. The timer hangs on the root, which outlives this
    // page, hence the check that frame 3 is still showing.
    stage_.setTimeout(root_.get(), 800, [this] {
        if (root_->currentFrame() == 3) ttd();
    });
}

void Ads::ttd() { button(rootChild("next_btn"), TouchEvent::Press, "next_btn", [this] { nxtpage(); }); }

void Ads::nxtpage() {
    playSound("button");
    var.monopen = true;
    unbutton(rootChild("next_btn"), TouchEvent::Press, "next_btn");
    AdRecallFun();
    timeCnt = 0;
    gametimeStart = true;
    var.bgf = 2;
    initAds();
    showSmartBanner();
    // There must be at least one room: `front()` on an empty list is undefined, here and in
    // `roomFrame()`.
    root_->showFrame(play_.navigation.rooms().front().frame);  // the first room
}

void Ads::roomFrame(int frame) {
    root_->stop();
    if (frame == play_.navigation.rooms().front().frame) {
        if (Clip* w = rootChild("watch_vid")) w->setVisible(false);
        button(rootChild("walk_btn"), TouchEvent::Click, "walk_btn", [this] { walk_fun(); });
        coomonfunscalls();
    }
    var.pframe = root_->currentLabel();
    setArrows();
    var.lastFrame = frame;
    writeLastFrame();
    // Continue can enter at any room, so the set-up is asked for here as well. In the first room
    // it has just run, and `once` makes this call return straight away.
    coomonfunscalls();
    play_.navigation.buildRoom();
}

// Runs once per game, on the first room entered. `once` also opens the way for `saveFun()`, which
// writes nothing until it is set; `frame1()`, `resetvaribl()` and `loadFun()` clear it.
void Ads::coomonfunscalls() {
    if (once) return;
    once = true;
    bgChannel = platform_.audio->play("bgSound", 0, kMusicLoops);
    for (const char* name : {"Left_btn", "Right_btn", "Up_btn", "Down_btn", "pannals"})
        if (Clip* c = rootChild(name)) c->setHandCursor(true);
    button(rootChild("mute_btn"), TouchEvent::Press, "mutefun", [this] { mutefun(); });
    // Show hotspots: outlines while the button is held, gone when the touch ends anywhere; a
    // tap leaves them a few seconds.
    button(rootChild("hot_btn"), TouchEvent::Press, "showHotspots", [this] {
        if (onRoomScreen()) hotspotOutlines_->press();
    });
    stage_.onStageRelease(root_.get(), "showHotspots", [this](Point) { hotspotOutlines_->release(); });
    button(rootChild("Right_btn"), TouchEvent::Press, "Right_btnFun", [this] { Right_btnFun(); });
    button(rootChild("Left_btn"), TouchEvent::Press, "Left_btnFun", [this] { Left_btnFun(); });
    button(rootChild("Up_btn"), TouchEvent::Press, "Up_btnFun", [this] { Up_btnFun(); });
    button(rootChild("Down_btn"), TouchEvent::Press, "Down_btnFun", [this] { Down_btnFun(); });
    var.HitClip = false;
    // The clock's text is set at once, since the first tick comes only a second later and a
    // continued game would show a stale time until then.
    if (Clip* t = rootChild("tmt"))
        if (Clip* txt = t->child("timer_txt")) txt->setText(clockText());
    if (gid) stage_.clearTimer(gid);  // exactly one game clock
    gid = stage_.setInterval(root_.get(), 1000, [this] { gametimer(); });
    if (Clip* w = rootChild("watch_vid")) w->setVisible(false);
    button(rootChild("walk_btn"), TouchEvent::Click, "walk_btn", [this] { walk_fun(); });
    // The strip: every listed item to its slot (this rebuilds it on Continue), the counts,
    // and the item clips armed.
    funloop();
    same_obj_funs();
    inventrys();
}

void Ads::frame8() {
    root_->stop();
    button(rootChild("rateBtn"), TouchEvent::Press, "rateBtn", [this] { rateBoxFun(); });
    stopAllSounds();
    // The escape wheel turns input off while the front door opens, so it must be given back here
    // or the again button would not answer.
    EnabledFunc();
    // The flag marks the game clock as no longer running; the `gid` interval itself is cleared in
    // `playNow()`.
    gametimeStart = false;
    LevelCompletbg = true;
    timeCnt = 360;
    destroyAd();
    if (tInt) stage_.clearTimer(tInt);
    tInt = 0;
    // Score and time are shown while they still hold the finished game's values; `playNow()`
    // resets them.
    if (Clip* t = rootChild("total_txt")) t->setText(std::to_string(score));
    if (Clip* t = rootChild("time_txt")) t->setText(clockText());
    button(rootChild("again_btn"), TouchEvent::Press, "again_btn", [this] { playNow(); });
}

void Ads::playNow() {
    playSound("button");
    if (tInt) stage_.clearTimer(tInt);
    if (gid) stage_.clearTimer(gid);
    tInt = gid = 0;
    resetvaribl();
    var.reset_fun();
    // The store is emptied before the menu comes up, because `frame2()` offers Continue from what
    // it finds there.
    clearStore();
    gametimeStart = false;
    destroyAd();
    root_->showFrame("playpage");
}

// Sets the same starting values as the second half of `frame1()`, which does not run again on Play
// again. A new per-game field of the root belongs in both places.
void Ads::resetvaribl() {
    array.clear();
    timerunss = 0;
    score = 0;
    min = "0";
    sec = "0";
    once = false;
    mutStart = bg_mut = ef_mut = false;
    total = kItemCount;
}

void Ads::AdRecallFun() {
    LevelCompletbg = false;
    adStatus = false;
    preloadInterstitialAd();
}

// ---- save and continue ------------------------------------------------------------------

void Ads::saveFun() {
    // Before the first room there is no game to save, so a quit from the menu leaves an existing
    // save as it was.
    if (!once) return;
    std::string error;
    const bool ok = writeGame(var, *this, *store_, &error);
    saveReport_->saved(ok, error, root_.get());
    autosave_.saved();
}

void Ads::clearStore() {
    const bool ok = store_->clear();
    saveReport_->cleared(ok, store_->lastError(), root_.get());
}

void Ads::loadFun() {
    // The result is read into a separate value first, so a failed read leaves `var` and the root's
    // fields unchanged.
    LoadResult loaded = readGame(*store_, play_.navigation.frames(), var);
    if (!loaded.ok()) {
        platform::logLine("the saved game cannot be read: " + loaded.error);
    } else {
        var = loaded.game->var;
        // Assigns only the `RootRecord` part of this object; the store, the timers and the
        // platform links keep their values. The counts are mended afterwards, since that needs
        // both `var` and `array` from the save.
        static_cast<RootRecord&>(*this) = loaded.game->root;
        for (const std::string& note : mendCounts(var, array)) platform::logLine(note);
    }
    once = false;  // the key "once" is never written
}

// Written on every room entry, apart from a full save, so a store that is not empty need not hold
// a whole game. That is why `frame2()` asks `canContinue` as well as the size.
void Ads::writeLastFrame() { store_->set("lastFrame", static_cast<double>(var.lastFrame)); }

}  // namespace qv
