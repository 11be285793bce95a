// Sound: the background loop, the effects by name, the settings menu's switches.
#include "shell/ads.h"

namespace qv {

namespace {
constexpr int kMusicLoops = 2147483647;
}

void Ads::stopAllSounds() { platform_.audio->stopAll(); }

void Ads::playSound(const std::string& name) {
    if (ef_mut) return;
    subSoundChannel = platform_.audio->play(name, 0, 0);
}

void Ads::soundFun_new() {
    if (!gametimeStart || timedeactive || var.monVal || var.Hint_clicked || bg_mut) return;
    stopAllSounds();  // never two loops at once
    bgChannel = platform_.audio->play("bgSound", 0, kMusicLoops);
}

void Ads::BgonFun() {
    bgChannel = platform_.audio->play("bgSound", 0, kMusicLoops);
    if (Clip* menu = rootChild("mute_bg"))
        if (Clip* bg = menu->child("bg_snd")) bg->showFrame(1);
}

void Ads::mutefun() {
    if (mutStart) return;
    mutStart = true;
    gametimePause = true;
    Clip* menu = rootChild("mute_bg");
    if (!menu) return;
    // The menu persists across games: show the switches as they stand now.
    if (Clip* bg = menu->child("bg_snd")) bg->showFrame(bg_mut ? 2 : 1);
    if (Clip* ef = menu->child("e_snd")) ef->showFrame(ef_mut ? 2 : 1);
    if (Clip* cls = menu->child("cls")) cls->showFrame(1);
    DisabledFunc();
    stage_.tween(menu, TweenTarget{.x = 0, .y = 0}, 20, Easing::Default, [this] { mutTween(); });
}

void Ads::mutTween() { EnabledFunc(); }

}  // namespace qv
