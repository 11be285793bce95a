// What the shell's code relies on in the content: classes, frame counts, labels and the names
// of the children it addresses. Held against the content at start-up and by a test.
#include "shell/ads.h"

namespace qv {

const std::vector<Expectation>& shellExpectations() {
    static const std::vector<Expectation> list = {
        // The room screens' frames and labels are the room table's, checked where it is bound.
        {"Ads", 0, {"playpage", "instrcutionpage", "finalpages"},
         {"mainloadmc", "play_btn", "loadbtn", "rateBtn", "next_btn", "holder", "Left_btn", "Right_btn", "Up_btn",
          "Down_btn", "pannals", "panel", "called", "tmt", "txt1", "mute_btn", "walk_btn", "hot_btn", "outlines", "watch_vid", "nMc",
          "total_txt", "time_txt", "again_btn", "mute_bg", "ext_level", "popUp", "Exitbgshow"}},
        {"Symbol6copy21_1", 176, {}, {}},
        {"HotspotOutline", 0, {}, {"top", "bottom", "left", "right"}},
        {"ContinueButton", 2, {}, {}},
        {"Symbol10_88", 0, {}, {"Down_btn"}},
        {"ClockDisplay", 0, {}, {"timer_txt"}},
        {"Symbol199copy_411", 1, {}, {"bg_snd", "e_snd", "cls", "rateBtn"}},
        {"ExitDialog", 0, {}, {"exYes", "exNo"}},
        {"OfflineNotice", 0, {}, {"content"}},
        {"StoreNotice", 1, {}, {"okBtn"}},
        {"Symbol1copy41_11", 1, {}, {"okBtn"}},
        {"Symbol14copy12_21", 2, {}, {}},
        {"Symbol6copy11_427", 1, {}, {}},
        {"Symbol2copy7_424", 1, {}, {"vid_Btn", "vidNo_Btn"}},
        {"morebg_7_7", 0, {}, {"yes", "no", "rateBtn"}},
        {"Symbol1copy99_83", 0, {}, {}},
    };
    return list;
}

}  // namespace qv
