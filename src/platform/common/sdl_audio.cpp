#include "platform/common/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <climits>
#include <cmath>
#include <filesystem>

#include "platform/log.h"

namespace qv::platform {

SdlAudio::SdlAudio(std::string soundsFolder) : folder_(std::move(soundsFolder)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logLine(std::string("no sound device: running silently (") + SDL_GetError() + ")");
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logLine(std::string("no sound device: running silently (") + Mix_GetError() + ")");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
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
