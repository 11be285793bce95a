#pragma once
// Sound through SDL_mixer: assets by name from one folder (<name>.wav or <name>.ogg). Short
// ones are decoded once and kept; a long one (the music) is streamed from its file as it
// plays, one such at a time, so that starting it costs no decoding. Without a sound device
// every call does nothing and the game runs silently.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/audio.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace qv::platform {

class SdlAudio : public Audio {
public:
    explicit SdlAudio(std::string soundsFolder);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    int play(const std::string& name, double startMs, int loops) override;
    void stopAll() override;
    bool playing(int channel) const override;
    bool available() const override { return open_; }

    // Files at least this large are streamed rather than decoded whole.
    static constexpr uintmax_t kStreamBytes = 512 * 1024;
    // The channel number of the streamed sound.
    static constexpr int kStreamChannel = 1 << 20;

private:
    // The asset's file, "" (reported once) when there is none.
    std::string file(const std::string& name);
    Mix_Chunk* asset(const std::string& name);  // null (reported once) when missing
    int stream(const std::string& name, const std::string& path, double startMs, int repeats);
    // A chunk that starts `frames` sample frames into the asset's buffer; null past its end.
    Mix_Chunk* from(const std::string& name, Mix_Chunk* whole, long frames);

    std::string folder_;
    bool open_ = false;
    int frameBytes_ = 0;  // bytes per sample frame of the device format
    int rate_ = 0;
    std::map<std::string, Mix_Chunk*> assets_;  // null entries: missing, already reported
    std::map<std::string, std::string> files_;  // "" entries: missing, already reported
    _Mix_Music* music_ = nullptr;  // the streamed sound that plays or played last
    std::string musicName_;
    // Views into the assets' buffers for plays from a position; they own no samples.
    std::map<std::pair<std::string, long>, std::unique_ptr<Mix_Chunk>> offsets_;
};

}  // namespace qv::platform
