#pragma once
// Sound whose device opens late: a browser's audio context takes a sixth of a second to make,
// and the sounds come after the page's first frame (fetched apart from the content). The
// page opens it once they have come; what asks to play before then plays nothing.
#include <functional>
#include <memory>

#include "platform/audio.h"

namespace qv::web {

class LateAudio : public platform::Audio {
public:
    explicit LateAudio(std::function<std::unique_ptr<platform::Audio>()> make) : make_(std::move(make)) {}

    void open() {
        if (!audio_) audio_ = make_();
    }
    int play(const std::string& name, double startMs, int loops) override {
        return audio_ ? audio_->play(name, startMs, loops) : -1;
    }
    void stopAll() override {
        if (audio_) audio_->stopAll();  // nothing plays before it opens
    }
    bool playing(int channel) const override { return audio_ && audio_->playing(channel); }
    bool available() const override { return audio_ && audio_->available(); }

private:
    std::function<std::unique_ptr<platform::Audio>()> make_;
    std::unique_ptr<platform::Audio> audio_;
};

}  // namespace qv::web
