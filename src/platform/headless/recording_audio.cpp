/*
 * Answers sound calls from a set of channel numbers, writing each call to the log if there is one.
 */
#include "platform/headless/recording_audio.h"

namespace qv::platform {

RecordingAudio::RecordingAudio(CallLog* log) : log_(log) {}

int RecordingAudio::play(const std::string& name, double startMs, int loops) {
    if (log_) log_->add("audio.play " + name + " " + CallLog::number(startMs) + " " + std::to_string(loops));
    // Numbers count up from 0 and stopAll() does not reset them, so a stopped channel is not
    // mistaken for a newer one.
    int channel = nextChannel_++;
    playing_.insert(channel);
    return channel;
}

void RecordingAudio::stopAll() {
    if (log_) log_->add("audio.stopAll");
    playing_.clear();
}

bool RecordingAudio::playing(int channel) const {
    if (log_) log_->add("audio.playing " + std::to_string(channel));
    return playing_.count(channel) != 0;
}

bool RecordingAudio::available() const {
    if (log_) log_->add("audio.available");
    return true;
}

}  // namespace qv::platform
