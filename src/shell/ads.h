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
    void moveRoom(int step);  // one room right (+1) or left (-1); nothing past the ends
    void Right_btnFun();
    void Left_btnFun();
    void Up_btnFun();
    void Down_btnFun();
    void prev();

    // ---- inventory strip, selection, examine panel (play/inventory.cpp)
    void inventrys();                    // arms the 61 item clips and the panel's close button
    void pannalscontentclicks(int id);   // a press on item clip md<id>: select, maybe examine
    void subtakeInv(int id);             // item id into the list, flying from the touch point
    void EventremovFun();                // start of the flight
    void zoomfun1();                     // end of the flight
    void funloop();                      // every listed item to its slot; input on
    void subtakeInv1(int id);            // one more unit of a counted item already held
    void funloops();
    void coomonremo();                   // consumes the selected item
    void removeItem(int id);             // removes a given item (the *_used_fun operations)
    void ivory_used_fun() { removeItem(27); }
    void piece_used_fun() { removeItem(36); }
    void round_used_fun() { removeItem(37); }
    void toolstick_used_fun() { removeItem(52); }
    void hookwood_used_fun() { removeItem(48); }
    void liquid_used_fun() { removeItem(19); }
    void paper_used_fun() { removeItem(61); }
    void cam_used_fun() { removeItem(45); }
    void book_used_fun() { removeItem(47); }
    void btncloserfuns();                // closes the examine panel
    void same_obj_funs();                // refreshes the three count labels
    void icon_text() { countLabel(27); }
    void icon_hitted_text() { countLabel(27); }
    void icon_text1() { countLabel(36); }
    void icon_hitted_text1() { countLabel(36); }
    void icon_text2() { countLabel(37); }
    void icon_hitted_text2() { countLabel(37); }
    void countLabel(int id);
    // The pickup of a counted item: the first unit goes in with a flight, a later one adds
    // to the count.
    void takeCounted(int id);
    double& countOf(int id);             // IconCount, IconCount1 or IconCount2 of the record
    bool isSelected(int id) const;       // item clip md<id> shows frame 2
    Clip* itemClip(int id) const;        // md<id> in the strip's content, or null
    Clip* stripContent() const;
    int stripPage() const;               // the strip's page in view, 0 the first (newest items)
    int stripLastPage() const;           // the page of the last item held (0 when few or none)
    Point lastTouch() const;             // where the current touch is, for the flight's start
    int ans = 0;                         // id of the item last selected
    Clip* anothermov = nullptr;          // the item clip last selected

    // ---- input switch for the whole game
    void DisabledFunc();
    void EnabledFunc();
    bool inputOn() const;  // touch input is on for the whole game (no input-off stretch runs)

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
    void bindInventory();
    void addSlots(Clip& content, size_t count);  // slots nn0 … nn<count-1>, those missing built
    void scrollStrip(int pages);                 // turns the strip by pages (+1 brings later items)
    void stripArrows();                          // each arrow armed where a page lies its way
    void frame1();
    void frame2();
    void frame3();
    void roomFrame(int frame);
    void frame8();
    void buildRoom(int frame);
    void button(Clip* c, TouchEvent ev, const std::string& key, std::function<void()> fn);
    void unbutton(Clip* c, TouchEvent ev, const std::string& key);
    void setOverlay(const char* name, double y);
    void applyInput();  // the input switch, held on while the exit dialog is open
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
    bool inputWanted_ = true;   // as DisabledFunc and EnabledFunc last set it
    bool dialogOpen_ = false;   // the exit dialog stands at the origin
};

}  // namespace qv
