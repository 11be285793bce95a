#pragma once
// The root of everything shown: eight screens as the frames of one clip (loader, menu,
// instruction page, the four rooms, the final screen), and around them the lifecycle and
// device keys, sound and the settings menu, the game clock and score, and advert placement.
// Each protocol's operations live in their own file: ads.cpp (screens and start-up),
// ads_lifecycle.cpp, ads_sound.cpp, ads_clock.cpp, ads_adverts.cpp, ads_walkthrough.cpp. The
// play of the rooms (inventory, navigation, input switch) is the play context it holds; the
// operations the rooms' protocols give the root pass on to it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/stage.h"
#include "shell/hooks.h"
#include "platform/platform.h"
#include "play/play.h"
#include "shell/autosave.h"
#include "shell/hotspot_outlines.h"
#include "shell/save_report.h"
#include "shell/settings.h"
#include "state/my_var.h"
#include "state/root_record.h"

namespace qv {

// What the shell's code relies on in the content (classes, frames, labels, child names).
const std::vector<Expectation>& shellExpectations();

class Ads : public RootRecord {
public:
    Ads(Stage& stage, platform::Platform& platform, Settings settings);
    ~Ads();
    Ads(const Ads&) = delete;
    Ads& operator=(const Ads&) = delete;

    // Builds the root clip, sets up the advert service and shows the loader.
    void start();
    void registerHooks(GameHooks& hooks);

    Stage& stage() { return stage_; }
    Clip& root() { return *root_; }
    Clip* rootChild(const std::string& name) const { return root_ ? root_->child(name) : nullptr; }
    platform::Platform& platform() { return platform_; }
    const Settings& settings() const { return settings_; }
    // The game-state record of the current run.
    MyVar var;

    // ---- screens and start-up
    void playNow1();
    void loadbtn_fun();
    void ttd();
    void nxtpage();
    void coomonfunscalls();
    void playNow();
    void resetvaribl();
    void AdRecallFun();
    bool once = false;
    bool gametimeStart = false;
    bool LevelCompletbg = false;
    int total = kItemCount;

    // ---- save and continue
    void saveFun();
    void loadFun();
    void writeLastFrame();

    // ---- lifecycle, keys, exit dialog, network
    void handleActivate();
    void onResume();
    void handleDeactivate();
    void handleKeys(platform::KeyPress& key);
    void ExitAdFun();
    void ETween1();
    void ETween2();
    void ETween3();
    void isConnectionOn();
    void onNetwork_ChangeHandler();
    void quitRequested();
    bool timedeactive = false;
    bool isBackground = false;
    bool ExitAdShow = false;
    bool FinalAdShow = false;
    bool adStatus = false;
    bool hasWifi = false;
    bool hasMobile = false;
    bool BackPressed = false;
    bool addisposed = false;
    bool gameInterPause = false;

    // ---- sound and settings menu
    void playSound(const std::string& name);
    void soundFun_new();
    void mutefun();
    void mutTween();
    void BgonFun();
    void rateBoxFun() {}
    bool bg_mut = false;
    bool ef_mut = false;
    bool mutStart = false;
    bool gametimePause = false;
    int bgChannel = -1;
    int subSoundChannel = -1;

    // ---- game clock and score
    void gametimer();
    void timerFun();
    void initAds();
    void startCountdown();
    TimerId gid = 0;
    TimerId tInt = 0;

    // ---- advert placement
    bool onAndroid() const;
    void LOAD_BANNER();
    void showSmartBanner();
    void banner_new();
    void destroyAd();
    void preloadInterstitialAd();
    void showPendingInterstitial();
    void disposeInterstitial();
    void PlayGoFun();
    void FianlGoFun();
    void ExitGoFun();
    void AdEndFun();
    void onAdEvent(platform::AdEvent event, platform::AdType type);
    bool LoaderAdShow = false;

    // ---- the play: the operations the rooms' Parts give the root, held by the play context
    Play& play() { return play_; }
    void setArrows() { play_.navigation.setArrows(); }
    void Right_btnFun() { play_.navigation.moveRoom(+1); }
    void Left_btnFun() { play_.navigation.moveRoom(-1); }
    void Up_btnFun();
    void Down_btnFun();
    void prev() { play_.inventory.prev(); }
    void inventrys() { play_.inventory.inventrys(total); }
    void pannalscontentclicks(int id) { play_.inventory.pannalscontentclicks(id); }
    void subtakeInv(int id) { play_.inventory.subtakeInv(id); }
    void EventremovFun() { play_.inventory.EventremovFun(); }
    void zoomfun1() { play_.inventory.zoomfun1(); }
    void funloop() { play_.inventory.funloop(); }
    void subtakeInv1(int id) { play_.inventory.subtakeInv1(id); }
    void funloops() { play_.inventory.funloops(); }
    void coomonremo() { play_.inventory.coomonremo(); }
    void ivory_used_fun() { play_.inventory.removeItem(27); }
    void piece_used_fun() { play_.inventory.removeItem(36); }
    void round_used_fun() { play_.inventory.removeItem(37); }
    void toolstick_used_fun() { play_.inventory.removeItem(52); }
    void hookwood_used_fun() { play_.inventory.removeItem(48); }
    void liquid_used_fun() { play_.inventory.removeItem(19); }
    void paper_used_fun() { play_.inventory.removeItem(61); }
    void cam_used_fun() { play_.inventory.removeItem(45); }
    void book_used_fun() { play_.inventory.removeItem(47); }
    void btncloserfuns() { play_.inventory.btncloserfuns(); }
    void same_obj_funs() { play_.inventory.same_obj_funs(); }
    void icon_text() { play_.inventory.countLabel(27); }
    void icon_hitted_text() { play_.inventory.countLabel(27); }
    void icon_text1() { play_.inventory.countLabel(36); }
    void icon_hitted_text1() { play_.inventory.countLabel(36); }
    void icon_text2() { play_.inventory.countLabel(37); }
    void icon_hitted_text2() { play_.inventory.countLabel(37); }
    void DisabledFunc() { play_.input.DisabledFunc(); }
    void EnabledFunc() { play_.input.EnabledFunc(); }
    bool inputOn() const { return play_.input.inputOn(); }  // no input-off stretch runs

    // ---- walkthrough
    void walk_fun();
    void playVideo();
    void HINT_CHECK_FUN();

    // The current screen's label, or "loader" on frame 1.
    std::string screen() const;
    int screenFrame() const { return root_ ? root_->currentFrame() : 0; }
    bool onRoomScreen() const { return play_.navigation.isRoomFrame(screenFrame()); }

private:
    void bindClasses();
    void frame1();
    void frame2();
    void frame3();
    void roomFrame(int frame);
    void frame8();
    void button(Clip* c, TouchEvent ev, const std::string& key, std::function<void()> fn);
    void unbutton(Clip* c, TouchEvent ev, const std::string& key);
    void setOverlay(const char* name, double y);
    void stopAllSounds();
    void clearStore();  // Play's and Play again's clear, with its failure reported
    void showHotspots(bool held);  // the show-hotspots button and key, held or let go
    static std::string twoDigits(int n);
    // The seconds of play as the clock shows them, "00:00" from the start.
    std::string clockText() const { return twoDigits(timerunss / 60) + ":" + twoDigits(timerunss % 60); }

    Stage& stage_;
    platform::Platform& platform_;
    Settings settings_;
    std::unique_ptr<platform::Store> store_;
    std::unique_ptr<SaveReport> saveReport_;
    std::unique_ptr<HotspotOutlines> hotspotOutlines_;
    ClipPtr root_;
    Autosave autosave_{*this};
    Play play_{stage_, var, array};
};

}  // namespace qv
