// The walkthrough button: stops the sound and opens the walkthrough video's page in the
// browser, which sends the game to the background.
#include "shell/ads.h"

namespace qv {

void Ads::walk_fun() {
    var.Hint_clicked = true;
    stopAllSounds();
    if (Clip* w = rootChild("watch_vid")) w->setVisible(false);
    var.yes_Clicked = true;
    playVideo();
}

void Ads::playVideo() {
    Clip* prompt = rootChild("watch_vid");
    if (var.yes_Clicked) {
        var.yes_Clicked = false;
        HINT_CHECK_FUN();
        if (prompt) prompt->setVisible(false);
    }
    if (var.no_Clicked) {
        var.no_Clicked = false;
        if (prompt) prompt->setVisible(false);
        var.Hint_clicked = false;
        var.yes_Clicked = false;
        banner_new();
        soundFun_new();
    }
}

void Ads::HINT_CHECK_FUN() {
    if (!var.Hint_clicked) return;
    var.Hint_clicked = false;
    platform_.browser->open(settings_.walkthroughUrl);
}

}  // namespace qv
