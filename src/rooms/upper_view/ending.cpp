// The ending over the room screen: the root's `nMc` (Symbol70copy_3) holds the closing
// animation `ins` (Symbol63copy_4) on "a2" and relays to the final screen on "adv". The
// animation offers the final interstitial on its frame 37; the final screen comes with the
// end of the animation or with the advert's follow-up, whichever is first.
#include "rooms/upper_view/upper_view.h"
#include "play/play.h"

namespace qv {

void startEnding(Play& play) {
    Clip* ending = play.rootChild("nMc");
    if (!ending) return;
    ending->showFrame("a2");
    if (Clip* ins = ending->child("ins")) ins->playFrom(2);
}

void bindEnding(Stage& stage, Play& play) {
    stage.bind("Symbol70copy_3", [&play](Clip& c) {
        c.setFrameScript(1, [](Clip& self) { self.stop(); });
        c.setFrameScript(2, [](Clip& self) { self.stop(); });
        c.setFrameScript(3, [&play](Clip& self) {
            self.stop();
            ClipRef ref = self.weak_from_this();
            if (play.escape.relayed) play.escape.relayed();
            // Still on a room screen (the final screen was shown already): ready again.
            if (ClipPtr still = ref.lock()) still->showFrame(1);
        });
    });
    stage.bind("Symbol63copy_4", [&play](Clip& c) {
        c.setFrameScript(1, [](Clip& self) { self.stop(); });
        c.setFrameScript(37, [&play](Clip&) {
            if (play.escape.advertDue) play.escape.advertDue();
        });
        c.setFrameScript(48, [](Clip& self) {
            self.stop();
            if (Clip* ending = self.parent()) ending->showFrame("adv");
        });
    });
}

}  // namespace qv
