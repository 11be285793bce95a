/*
 * Turns the results of saves and clears into log lines and a single on-screen notice. Two flags
 * carry the state between calls: whether the store is failing, which keeps repeated save failures
 * quiet, and whether a game is on the device, which chooses the wording.
 */
#include "shell/save_report.h"

#include "engine/stage.h"
#include "platform/log.h"

namespace qv {

void SaveReport::saved(bool ok, const std::string& error, Clip* root) {
    if (ok) {
        if (failing_) platform::logLine("the game is saved again");
        failing_ = false;
        saveOnDevice_ = true;
        return;
    }
    if (failing_) return;
    failing_ = true;
    platform::logLine("could not save the game: " + error +
                      (saveOnDevice_ ? " (the previous save is kept)" : " (no earlier save is kept)") +
                      "; the next saves are tried as usual, and a line says when one works");
    showNotice(root);
}

void SaveReport::cleared(bool ok, const std::string& error, Clip* root) {
    if (ok) {
        saveOnDevice_ = false;
        return;
    }
    // The old game stays on the device; the menu does not offer a store it cannot clear.
    failing_ = true;
    // Unlike a failed save, every failed clear is logged. The failing flag it leaves set silences
    // later save failures until a save works.
    platform::logLine("could not remove the saved game: " + error +
                      " (it stays on the device, and Continue will not offer it)");
    showNotice(root);
}

void SaveReport::showNotice(Clip* root) {
    // Without a root the notice is not marked as shown, so a later report can still show it.
    if (noticeShown_ || !root) return;
    noticeShown_ = true;
    if (Clip* old = root->child(kNoticeName)) root->removeChild(old);
    Clip& notice = stage_.buildInto(*root, static_cast<int>(root->children().size()), kNoticeClass, kNoticeName);
    if (Clip* ok = notice.child("okBtn")) {
        ok->setHandCursor(true);
        ok->on(TouchEvent::Click, "okBtn", [root](Clip&, const Touch&) {
            if (Clip* n = root->child(kNoticeName)) root->removeChild(n);
        });
    }
}

}  // namespace qv
