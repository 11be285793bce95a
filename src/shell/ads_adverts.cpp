// Advert placement: the bottom banner during play and the interstitial at the end of the
// loader, during the ending and on the back key. Every call acts only on Android; the
// follow-ups that carry the game on after an interstitial run 800 ms after it is shown.
#include "shell/ads.h"

namespace qv {

bool Ads::onAndroid() const { return platform_.system && platform_.system->osName() == "android"; }

void Ads::LOAD_BANNER() {
    if (onAndroid()) platform_.adverts->bannerSetUp(settings_.bannerUnitId);
}

void Ads::showSmartBanner() {
    // Not while the game is paused offline: the offline notice shows without a banner.
    if (onAndroid() && !isBackground && !var.monVal) platform_.adverts->bannerLoad();
}

void Ads::banner_new() {
    LOAD_BANNER();
    showSmartBanner();
}

void Ads::destroyAd() {
    if (onAndroid()) platform_.adverts->bannerDispose();
}

void Ads::preloadInterstitialAd() {
    if (!onAndroid()) return;
    platform_.adverts->interstitialSetUp(settings_.interstitialUnitId);
    platform_.adverts->interstitialLoad();
}

void Ads::disposeInterstitial() {
    if (!onAndroid()) return;
    adStatus = false;
    platform_.adverts->interstitialDispose();
}

void Ads::showPendingInterstitial() {
    if (!onAndroid()) return;
    if (isBackground) {
        disposeInterstitial();
        return;
    }
    adStatus = true;
    platform_.adverts->interstitialShow();
    // The follow-ups run whether or not an advert was there to show.
    const int shownOn = screenFrame();
    if (LoaderAdShow) stage_.setTimeout(root_.get(), 800, [this] { PlayGoFun(); });
    if (FinalAdShow) stage_.setTimeout(root_.get(), 800, [this] { FianlGoFun(); });
    if (ExitAdShow) stage_.setTimeout(root_.get(), 800, [this, shownOn] {
        // The dialog may have opened another way meanwhile: nothing is left to do.
        if (!ExitAdShow) return;
        // The player moved to another screen: the exit is dropped, and what its back key did
        // is undone, so that play goes on with its banner.
        if (screenFrame() != shownOn) {
            ExitAdShow = false;
            if (onRoomScreen()) banner_new();
            return;
        }
        ExitGoFun();
    });
}

void Ads::PlayGoFun() {
    if (screenFrame() == 1) root_->showFrame(2);
}

void Ads::FianlGoFun() {
    if (Clip* ending = rootChild("nMc"); ending && FinalAdShow) ending->showFrame("adv");
}

void Ads::ExitGoFun() {
    ExitAdShow = false;
    if (Clip* relay = rootChild("Exitbgshow")) relay->showFrame(2);
}

void Ads::AdEndFun() {
    if (!FinalAdShow) return;
    FinalAdShow = false;
    root_->showFrame("finalpages");
}

void Ads::onAdEvent(platform::AdEvent event, platform::AdType type) {
    using platform::AdEvent;
    if (type == platform::AdType::Banner) {
        if (event == AdEvent::Loaded) {
            platform_.adverts->bannerSetPosition(0, Stage::kHeight - platform_.adverts->bannerHeight());
        } else if (event == AdEvent::Failed) {
            // Events come on a later tick than the request, so asking again cannot recurse.
            destroyAd();
            LOAD_BANNER();
            showSmartBanner();
        }
        return;
    }
    if (event == AdEvent::Closed) {
        adStatus = false;
        preloadInterstitialAd();
    } else if (event == AdEvent::Failed) {
        preloadInterstitialAd();
    }
}

}  // namespace qv
