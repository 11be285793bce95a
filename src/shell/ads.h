#pragma once
// The root of everything shown: eight screens as the frames of one clip (loader, menu,
// instruction page, the four rooms, the final screen), and around them the lifecycle and
// device keys, sound and the settings menu, the game clock and score, and advert placement.
// Each protocol's operations live in their own file: ads.cpp (screens and start-up),
// ads_lifecycle.cpp, ads_sound.cpp, ads_clock.cpp, ads_adverts.cpp, and play/navigation.cpp.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/stage.h"
#include "game/hooks.h"
#include "platform/platform.h"
#include "shell/settings.h"
#include "state/my_var.h"
#include "state/root_record.h"

namespace qv {

// What the play mechanics add to the shell: the inventory strip's set-up for a game, and
// clearing the selection. Filled in by the play layer; empty until then.
struct PlaySeams {
    std::function<void()> placeInventory;  // every listed item to its slot, counts, arm the items
    std::function<void()> clearSelection;   // prev
    std::function<void(Clip& room)> roomBuilt;       // a room clip was built into its holder
    std::function<void(Clip& room)> closeCloseUp;    // the holder's back button: the room's endFun
};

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
    PlaySeams seams;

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
    int total = 61;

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

    // ---- navigation
    void setArrows();
    void Right_btnFun();
    void Left_btnFun();
    void Up_btnFun();
    void Down_btnFun();
    void prev();

    // ---- input switch for the whole game
    void DisabledFunc();
    void EnabledFunc();

    // ---- walkthrough
    void walk_fun();
    void playVideo();
    void HINT_CHECK_FUN();

    // The current screen's label, or "loader" on frame 1.
    std::string screen() const;
    int screenFrame() const { return root_ ? root_->currentFrame() : 0; }
    bool onRoomScreen() const { int f = screenFrame(); return f >= 4 && f <= 7; }

private:
    void bindClasses();
    void frame1();
    void frame2();
    void frame3();
    void roomFrame(int frame);
    void frame8();
    void buildRoom(int frame);
    void button(Clip* c, TouchEvent ev, const std::string& key, std::function<void()> fn);
    void unbutton(Clip* c, TouchEvent ev, const std::string& key);
    void setOverlay(const char* name, double y);
    void stopAllSounds();
    static std::string twoDigits(int n);

    Stage& stage_;
    platform::Platform& platform_;
    Settings settings_;
    std::unique_ptr<platform::Store> store_;
    ClipPtr root_;
};

}  // namespace qv
