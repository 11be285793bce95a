#include "platform/common/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/log.h"

namespace qv::platform {

namespace {

// The sound library behind ALSA prints its own errors when it opens its default device on a
// machine with no sound card, and so does the sndio driver, which falls back to that device
// when no sndio server runs. They are tried only where they can have a device: a card is
// listed, a configuration may route ALSA's default device elsewhere, or a sndio server runs.
bool alsaMayHaveDevice() {
    std::ifstream cards("/proc/asound/cards");
    std::string line;
    while (std::getline(cards, line))
        if (line.find('[') != std::string::npos) return true;  // " 0 [PCH            ]: ..."
    const char* home = std::getenv("HOME");
    for (const std::string& conf : {std::string("/etc/asound.conf"), std::string(home ? home : "") + "/.asoundrc"})
        if (std::filesystem::exists(conf)) return true;
    return false;
}

// Opens the mixer on the audio subsystem as it is set up now; the error text if it cannot.
std::string openMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return "";
    std::string error = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return error;
}

}  // namespace

SdlAudio::SdlAudio(std::string soundsFolder) : folder_(std::move(soundsFolder)) {
    std::string error;
    if (std::getenv("SDL_AUDIODRIVER")) {
        // The user chose the driver.
        error = openMixer();
    } else {
        // Each driver in SDL's order, except those that cannot play to a device (a file, no
        // sound) and those that would print errors for want of a device.
        std::vector<std::string> drivers;
        for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) drivers.emplace_back(SDL_GetAudioDriver(i));
        error = "no sound server or sound card";
        for (const std::string& name : drivers) {
            if (name == "disk" || name == "dummy") continue;
            if (name == "alsa" && !alsaMayHaveDevice()) continue;
            if (name == "sndio" && !alsaMayHaveDevice() && !std::filesystem::exists("/tmp/sndio")) continue;
            SDL_SetHint(SDL_HINT_AUDIODRIVER, name.c_str());
            std::string e = openMixer();
            if (e.empty()) {
                error.clear();
                break;
            }
            if (name == "alsa") error = e;  // the one that had a device names why it failed
        }
        SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
    }
    if (!error.empty()) {
        logLine("no sound device: running silently (" + error + ")");
        return;
    }
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&rate_, &format, &channels);
    frameBytes_ = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    Mix_AllocateChannels(16);
    open_ = true;
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    offsets_.clear();  // views only: the samples belong to the assets
    for (auto& [name, chunk] : assets_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudio::file(const std::string& name) {
    if (auto it = files_.find(name); it != files_.end()) return it->second;
    std::string found;
    for (const char* ext : {".wav", ".ogg"}) {
        std::string path = folder_ + "/" + name + ext;
        if (std::filesystem::exists(path)) {
            found = path;
            break;
        }
    }
    if (found.empty()) logLine("sound not found: " + folder_ + "/" + name + ".wav or .ogg");
    files_[name] = found;
    return found;
}

Mix_Chunk* SdlAudio::asset(const std::string& name) {
    if (auto it = assets_.find(name); it != assets_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    std::string path = file(name);
    if (!path.empty()) {
        chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) logLine("cannot load sound " + path + ": " + Mix_GetError());
    }
    assets_[name] = chunk;
    return chunk;
}

int SdlAudio::stream(const std::string& name, const std::string& path, double startMs, int repeats) {
    if (!music_ || musicName_ != name) {
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        musicName_ = name;
        music_ = Mix_LoadMUS(path.c_str());  // reads the header only; samples come as played
        if (!music_) {
            logLine("cannot load sound " + path + ": " + Mix_GetError());
            return -1;
        }
    }
    // The mixer counts plays, not repeats: -1 is forever.
    if (Mix_PlayMusic(music_, repeats < 0 ? -1 : repeats + 1) != 0) return -1;
    if (startMs > 0 && Mix_SetMusicPosition(startMs / 1000.0) != 0) {
        Mix_HaltMusic();
        return -1;  // past its end, or a format that cannot seek
    }
    return kStreamChannel;
}

Mix_Chunk* SdlAudio::from(const std::string& name, Mix_Chunk* whole, long frames) {
    if (frames <= 0) return whole;
    Uint32 offset = static_cast<Uint32>(frames) * static_cast<Uint32>(frameBytes_);
    if (offset >= whole->alen) return nullptr;
    auto& view = offsets_[{name, frames}];
    if (!view) {
        view = std::make_unique<Mix_Chunk>();
        view->allocated = 0;
        view->abuf = whole->abuf + offset;
        view->alen = whole->alen - offset;
        view->volume = whole->volume;
    }
    return view.get();
}

int SdlAudio::play(const std::string& name, double startMs, int loops) {
    if (!open_) return -1;
    int repeats = loops == INT_MAX ? -1 : loops < 0 ? 0 : loops;
    std::string path = file(name);
    if (path.empty()) return -1;
    std::error_code ec;
    if (std::filesystem::file_size(path, ec) >= kStreamBytes && !ec) return stream(name, path, startMs, repeats);
    Mix_Chunk* whole = asset(name);
    if (!whole) return -1;
    long frames = startMs > 0 ? std::lround(startMs * rate_ / 1000.0) : 0;
    Mix_Chunk* chunk = from(name, whole, frames);
    if (!chunk) return -1;
    int channel = Mix_PlayChannel(-1, chunk, repeats);
    if (channel < 0) {
        // Every channel is busy: make room rather than drop the sound.
        Mix_AllocateChannels(Mix_AllocateChannels(-1) + 8);
        channel = Mix_PlayChannel(-1, chunk, repeats);
    }
    return channel;
}

void SdlAudio::stopAll() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
}

bool SdlAudio::playing(int channel) const {
    if (open_ && channel == kStreamChannel) return Mix_PlayingMusic() != 0;
    return open_ && channel >= 0 && channel < Mix_AllocateChannels(-1) && Mix_Playing(channel) != 0;
}

}  // namespace qv::platform
