#pragma once
// GPU (or software renderer) textures for the draw list's pictures, kept by image id and
// dropped when a picture has not been drawn for a while.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/draw_list.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace qv::sdl {

class TextureCache {
public:
    // Draws after which a texture that was not used is destroyed.
    static constexpr uint64_t kKeepDraws = 50;

    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Starts a new draw; textures of the previous ones that went unused long enough go.
    void beginDraw();
    // The item's texture with its opacity applied; null if it could not be made.
    SDL_Texture* texture(const DrawItem& item);
    size_t size() const { return textures_.size(); }
    // Whether the renderer blends premultiplied pixels directly (else they are uploaded
    // with straight alpha and blended the ordinary way).
    bool premultiplied() const { return premultiplied_; }

private:
    SDL_Texture* upload(const Image& img);

    struct Entry { SDL_Texture* texture; uint64_t lastDraw; };
    SDL_Renderer* renderer_;
    bool premultiplied_ = false;
    uint64_t draw_ = 0;
    std::unordered_map<uint64_t, Entry> textures_;
    std::vector<SDL_Texture*> transient_;  // pictures without an id: one draw only
    std::vector<uint32_t> straight_;       // scratch for un-premultiplied uploads
};

}  // namespace qv::sdl
