// Lifecycle and device keys: the background and the return from it, the back, menu and
// search keys, the exit dialog, and the connection check with its offline notice.
#include "platform/log.h"
#include "shell/ads.h"

namespace qv {

namespace {

// The ending clip's animation, when the ending shows "a2" and the animation is past frame 1.
Clip* runningEnding(Clip* nMc) {
    if (!nMc || nMc->currentLabel() != "a2") return nullptr;
    Clip* ins = nMc->child("ins");
    return ins && ins->currentFrame() > 1 ? ins : nullptr;
}

}  // namespace

void Ads::handleActivate() { platform_.device->keepAwake(); }

void Ads::onResume() {
    adStatus = isBackground = timedeactive = false;
    soundFun_new();
    if (screenFrame() == 1)
        if (Clip* loader = rootChild("mainloadmc"); loader && loader->currentFrame() > 1) loader->play();
    if (!LevelCompletbg) preloadInterstitialAd();
    if (Clip* ins = runningEnding(rootChild("nMc"))) ins->play();
}

void Ads::handleDeactivate() {
    if (Clip* ins = runningEnding(rootChild("nMc"))) ins->stop();
    stopAllSounds();
    if (gametimeStart) timedeactive = true;
    if (once) saveFun();
    if (screen() == "finalpages") disposeInterstitial();
    if (screenFrame() == 1) {
        if (Clip* loader = rootChild("mainloadmc"); loader && loader->currentFrame() > 1) loader->stop();
        if (adStatus) disposeInterstitial();
    }
}

void Ads::quitRequested() {
    // The platform ends the application: the game is saved first, as the exit dialog's Yes does.
    saveFun();
    platform_.device->quit();
}

void Ads::handleKeys(platform::KeyPress& key) {
    if (screenFrame() == 1) {
        platform_.device->quit();
        return;
    }
    key.cancelDefault();
    destroyAd();
    ExitAdFun();
}

void Ads::ExitAdFun() {
    if (!LevelCompletbg && !FinalAdShow) {
        ExitAdShow = true;
        showPendingInterstitial();
    } else {
        disposeInterstitial();
        ETween1();
    }
}

void Ads::ETween1() {
    ExitAdShow = false;
    if (once) saveFun();
    if (screen() == "finalpages") disposeInterstitial();
    if (Clip* ins = runningEnding(rootChild("nMc"))) ins->stop();
    isBackground = true;
    stopAllSounds();
    Clip* dialog = rootChild("ext_level");
    if (dialog) {
        dialog->setPosition(0, 0);
        play_.input.setDialogOpen(true);
        button(dialog->child("exYes"), TouchEvent::Click, "exYes", [this] { ETween2(); });
        button(dialog->child("exNo"), TouchEvent::Click, "exNo", [this] { ETween3(); });
    }
    disposeInterstitial();
}

void Ads::ETween2() {
    isBackground = false;
    Clip* dialog = rootChild("ext_level");
    if (dialog) {
        unbutton(dialog->child("exYes"), TouchEvent::Click, "exYes");
        dialog->setPosition(0, -800);
    }
    if (once) saveFun();
    platform_.device->quit();
}

void Ads::ETween3() {
    // The dialog counts as closed before the banner is asked for again: a banner request is
    // refused while the dialog is open, so asking first would never bring the banner back.
    isBackground = false;
    if (onRoomScreen()) banner_new();
    if (Clip* ins = runningEnding(rootChild("nMc"))) ins->play();
    if (!LevelCompletbg) preloadInterstitialAd();
    Clip* dialog = rootChild("ext_level");
    if (dialog) {
        unbutton(dialog->child("exNo"), TouchEvent::Click, "exNo");
        dialog->setPosition(0, -800);
    }
    play_.input.setDialogOpen(false);
}

void Ads::onNetwork_ChangeHandler() { isConnectionOn(); }

void Ads::isConnectionOn() {
    if (platform_.network->supported()) {
        auto list = platform_.network->interfaces();
        // With no list the previous result stands.
        for (auto& i : list) {
            if (i.active) {
                hasWifi = true;
                break;
            }
            hasWifi = hasMobile = false;
        }
    }
    Clip* notice = rootChild("popUp");
    if (hasWifi || hasMobile) {
        if (notice) notice->setVisible(false);
        if ((once || var.monopen) && var.monVal) {
            var.monVal = false;
            if (gametimeStart) {
                banner_new();
                soundFun_new();
            }
        }
    } else if (once || var.monopen) {
        var.monVal = true;
        stage_.setTimeout(root_.get(), 2000, [this] {
            // The network may have come back meanwhile: then the notice has no reason any more.
            if (!var.monVal) return;
            stopAllSounds();
            // The banner is the advert service's own, drawn over the stage where the notice's
            // backdrop cannot dim it: it goes while the notice stands and is asked for again
            // when the network comes back.
            destroyAd();
            if (Clip* n = rootChild("popUp")) n->setVisible(true);
        });
    }
}

}  // namespace qv
