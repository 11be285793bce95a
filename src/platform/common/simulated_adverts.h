#pragma once
// A stand-in for the outside advert service, used headless and in the window with --os android.
// It behaves like the real one seen from the game: a load answers after kLoadDelayMs (Loaded
// or Failed, as the driver told it), a shown interstitial covers the stage at once while its
// Opened event comes on a later tick, and every event reaches the game through a stage timer,
// never inside the call that caused it. It draws a placeholder banner along its position and a
// full-screen interstitial with a round close control, both over the game.
//
// Call lines: "ads.initialise ID", "ads.subscribe", "ads.bannerSetUp UNIT", "ads.bannerLoad",
// "ads.bannerDispose", "ads.bannerHeight", "ads.bannerSetPosition X Y",
// "ads.interstitialSetUp UNIT", "ads.interstitialLoad", "ads.interstitialShow",
// "ads.interstitialDispose"; and, when an event is delivered, "ads.event EVENT TYPE"
// (e.g. "ads.event Loaded banner").
#include <memory>
#include <vector>

#include "engine/stage.h"
#include "platform/adverts.h"
#include "platform/call_log.h"
#include "platform/graphics.h"
#include "platform/overlay.h"

namespace qv::platform {

class SimulatedAdverts : public Adverts, public Overlay {
public:
    static constexpr int kLoadDelayMs = 600;
    // The banner's height in stage pixels: the simulated service's own, unless told the
    // height a phone would report (a 50 dp banner on a small phone covers more of the stage).
    static constexpr double kDefaultBannerHeight = 50;
    // The close control: a disc at the interstitial's top right.
    static constexpr double kCloseX = Stage::kWidth - 40, kCloseY = 40, kCloseRadius = 24;

    enum class Answer { Ok, Fail };

    // The stage schedules the answers and gives the content font; log may be null.
    SimulatedAdverts(Stage* stage, Graphics* graphics, CallLog* log, double bannerHeight = kDefaultBannerHeight);
    ~SimulatedAdverts() override;

    // Adverts
    void initialise(const std::string& applicationId) override;
    void subscribe(std::function<void(AdEvent, AdType)> handler) override;
    void bannerSetUp(const std::string& unitId) override;
    void bannerLoad() override;
    void bannerDispose() override;
    double bannerHeight() const override;
    void bannerSetPosition(double x, double y) override;
    void interstitialSetUp(const std::string& unitId) override;
    void interstitialLoad() override;
    void interstitialShow() override;
    void interstitialDispose() override;

    // Overlay
    void draw(DrawList& list) override;
    // While the interstitial shows it takes every press, and one on the close control closes
    // it; a press on the banner is taken too (the player left for the advertiser).
    bool press(Point stagePoint) override;
    bool blocksInput() const override { return interstitialShown_; }
    bool changed() const override { return changed_; }

    // The driver's side.
    // How every later load answers, until told otherwise (a pending load answers so too).
    void setNextAnswer(Answer a) { answer_ = a; }
    // Closes a shown interstitial as its close control would; Closed follows on a later tick.
    void closeInterstitial();
    // Would press() take a press at this point? (asks without acting)
    bool takesPress(Point stagePoint) const override;
    bool bannerShown() const { return bannerLoaded_; }
    bool interstitialLoaded() const { return interstitialLoaded_; }
    bool interstitialShown() const { return interstitialShown_; }
    Rect bannerRect() const { return {bannerX_, bannerY_, double(Stage::kWidth), bannerHeight_}; }
    // The height the banner has once loaded (bannerHeight() says 0 before).
    double loadedBannerHeight() const { return bannerHeight_; }

private:
    struct Pictures;
    void note(const std::string& call) const;
    void deliver(AdEvent ev, AdType type);
    // Delivers the event to the subscribers after delayMs, through a stage timer.
    void emit(AdEvent ev, AdType type, int delayMs);
    void answerLoad(AdType type);
    void cancel(uint64_t& timer);
    void touch() { changed_ = true; stage_->markDirty(); }
    void buildPictures();

    Stage* stage_;
    Graphics* graphics_;
    CallLog* log_;
    std::vector<std::function<void(AdEvent, AdType)>> handlers_;
    Answer answer_ = Answer::Ok;

    double bannerHeight_;
    bool bannerSetUp_ = false, bannerLoaded_ = false;
    double bannerX_ = 0, bannerY_;
    uint64_t bannerTimer_ = 0;
    bool interstitialSetUp_ = false, interstitialLoaded_ = false, interstitialShown_ = false;
    uint64_t interstitialTimer_ = 0;

    bool changed_ = false;
    std::unique_ptr<Pictures> pictures_;
    // Answers scheduled on the stage check this first: the service may be gone by then.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qv::platform
