#pragma once
// Sound of a headless run: nothing is heard; every call is recorded. A channel counts as
// playing from its play() until stopAll(), since no sound has a length here.
//
// Call lines: "audio.play NAME START LOOPS" (e.g. "audio.play bgSound 0 2147483647"),
// "audio.stopAll", "audio.playing CHANNEL", "audio.available".
#include <set>

#include "platform/audio.h"
#include "platform/call_log.h"

namespace qv::platform {

class RecordingAudio : public Audio {
public:
    explicit RecordingAudio(CallLog* log);

    int play(const std::string& name, double startMs, int loops) override;
    void stopAll() override;
    bool playing(int channel) const override;
    bool available() const override;

private:
    CallLog* log_;
    int nextChannel_ = 0;
    std::set<int> playing_;
};

}  // namespace qv::platform
