#pragma once
// What the log and the player are told about keeping the game on the device.
//
// A save that fails is said in one line when saving starts to fail, and once more when a save
// works again, however many saves fail between. The line says what is true of the device:
// that the previous save is kept, or that none is (after Play removed it). A clear that
// fails is reported as a failed save is. The first time in a run that the store fails, the
// game shows a notice that progress cannot be kept.
#include <string>

namespace qv {

class Clip;
class Stage;

class SaveReport {
public:
    // `saveOnDevice`: whether the store held a game when it was opened.
    SaveReport(Stage& stage, bool saveOnDevice) : stage_(stage), saveOnDevice_(saveOnDevice) {}

    // After each save, with its result and the store's reason; `root` shows the notice.
    void saved(bool ok, const std::string& error, Clip* root);
    // After each clear of the store (Play, Play again).
    void cleared(bool ok, const std::string& error, Clip* root);

    bool failing() const { return failing_; }

    static constexpr const char* kNoticeClass = "StoreNotice";
    static constexpr const char* kNoticeName = "storeNotice";

private:
    void showNotice(Clip* root);

    Stage& stage_;
    bool saveOnDevice_;
    bool failing_ = false;
    bool noticeShown_ = false;
};

}  // namespace qv
