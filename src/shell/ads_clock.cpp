// The game clock (seconds of play, shown as minutes and seconds, 7 points a second) and the
// countdown from 360. Both skip their tick while the game is paused.
#include "shell/ads.h"
#include "state/save_record.h"

namespace qv {

void Ads::gametimer() {
    if (!gametimeStart || timedeactive || gametimePause || var.monVal || var.Hint_clicked) return;
    if (Clip* ending = rootChild("nMc"); ending && ending->currentLabel() == "adv") return;
    // The clock stops at its limit rather than run past what an int holds; a score set
    // beyond its own limit (by a test) stays where it is.
    if (timerunss < kMaxPlaySeconds) ++timerunss;
    min = twoDigits(timerunss / 60);
    sec = twoDigits(timerunss % 60);
    if (score <= kMaxScore - kPointsPerSecond) score += kPointsPerSecond;
    if (Clip* t = rootChild("tmt"))
        if (Clip* txt = t->child("timer_txt")) txt->setText(clockText());
}

void Ads::timerFun() {
    if (!gametimeStart || timedeactive || gametimePause || var.monVal || var.Hint_clicked) return;
    timeCnt -= 1;
    if (Clip* t = rootChild("txt1")) t->setText(std::to_string(static_cast<long long>(timeCnt)));
    if (timeCnt <= 0) {
        timeCnt = 360;
        startCountdown();
    }
}

void Ads::initAds() {
    timeCnt = 360;
    startCountdown();
}

void Ads::startCountdown() {
    if (tInt) stage_.clearTimer(tInt);  // exactly one countdown
    tInt = stage_.setInterval(root_.get(), 1000, [this] { timerFun(); });
}

}  // namespace qv
