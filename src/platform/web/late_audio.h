#pragma once
// Sound whose device opens late: a browser's audio context takes a sixth of a second to make,
// which the first frame need not wait for. The page opens it after the first frame, or the
// first call that needs it does.
#include <functional>
#include <memory>

#include "platform/audio.h"

namespace qv::web {

class LateAudio : public platform::Audio {
public:
    explicit LateAudio(std::function<std::unique_ptr<platform::Audio>()> make) : make_(std::move(make)) {}

    void open() const {
        if (!audio_) audio_ = make_();
    }
    int play(const std::string& name, double startMs, int loops) override {
        open();
        return audio_->play(name, startMs, loops);
    }
    void stopAll() override {
        if (audio_) audio_->stopAll();  // nothing plays before it opens
    }
    bool playing(int channel) const override { return audio_ && audio_->playing(channel); }
    bool available() const override {
        open();
        return audio_->available();
    }

private:
    std::function<std::unique_ptr<platform::Audio>()> make_;
    mutable std::unique_ptr<platform::Audio> audio_;
};

}  // namespace qv::web
