/*
 * Turns draw items' pictures into ARGB textures of one SDL renderer. beginDraw() advances the draw
 * counter and destroys expired textures; texture() then finds or uploads an item's picture and
 * sets its opacity. The constructor's blend mode probe decides the pixel format of uploads, their
 * blend mode and how opacity is applied, so these three must change together.
 */
#include "platform/sdl/texture_cache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace qv::sdl {
namespace {

// Source-over for premultiplied pixels: dst = src + dst * (1 - srcAlpha).
SDL_BlendMode premultipliedOver() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
    // The software renderer supports only SDL's fixed blend modes: ask once.
    if (SDL_Texture* probe = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                               SDL_TEXTUREACCESS_STATIC, 1, 1)) {
        premultiplied_ = SDL_SetTextureBlendMode(probe, premultipliedOver()) == 0;
        SDL_DestroyTexture(probe);
    }
}

TextureCache::~TextureCache() {
    // The renderer must still exist here, as SDL destroys a renderer's textures along with it.
    for (auto& [id, e] : textures_) SDL_DestroyTexture(e.texture);
    for (SDL_Texture* t : transient_) SDL_DestroyTexture(t);
}

void TextureCache::beginDraw() {
    ++draw_;
    for (SDL_Texture* t : transient_) SDL_DestroyTexture(t);
    transient_.clear();
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A texture last used in draw 10 survives draw 60 and goes in draw 61, as 51 > 50.
        if (draw_ - it->second.lastDraw > kKeepDraws) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Texture* TextureCache::upload(const Image& img) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, img.w, img.h);
    if (!t) return nullptr;
    const uint32_t* pixels = img.px.data();
    if (!premultiplied_) {
        straight_.resize(img.px.size());
        std::transform(img.px.begin(), img.px.end(), straight_.begin(), [](uint32_t p) {
            uint32_t a = p >> 24;
            // Alpha 0 would divide by zero below; at 255 both forms are equal.
            if (a == 0 || a == 255) return p;
            // Adding a / 2 rounds to nearest: c = 64 with a = 128 gives 16384 / 128 = 128. The cap
            // keeps a colour above its alpha from spilling into the next channel.
            auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
            return (a << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) | un(p & 255);
        });
        pixels = straight_.data();
    }
    SDL_UpdateTexture(t, nullptr, pixels, img.w * 4);
    SDL_SetTextureBlendMode(t, premultiplied_ ? premultipliedOver() : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

SDL_Texture* TextureCache::texture(const DrawItem& item) {
    if (!item.image || item.image->empty()) return nullptr;
    SDL_Texture* t = nullptr;
    if (item.imageId == 0) {
        t = upload(*item.image);
        if (t) transient_.push_back(t);
    } else if (auto it = textures_.find(item.imageId); it != textures_.end()) {
        it->second.lastDraw = draw_;
        t = it->second.texture;
    } else if ((t = upload(*item.image))) {
        // A failed upload is not stored, so the next request tries again.
        textures_[item.imageId] = {t, draw_};
    }
    if (!t) return nullptr;
    auto m = static_cast<Uint8>(std::lround(std::clamp(item.alpha, 0.0, 1.0) * 255));
    // The texture keeps this setting, and items with the same id share it: draw each one before
    // asking for the next.
    SDL_SetTextureAlphaMod(t, m);
    // Premultiplied colours fade with their alpha; straight ones keep their colour.
    if (premultiplied_) SDL_SetTextureColorMod(t, m, m, m);
    return t;
}

}  // namespace qv::sdl
