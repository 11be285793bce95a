/*
 * Copies changed rectangles of a 32-bit frame into a locked SDL surface, by plain memory copy when
 * the pixel layout matches and through SDL's converter otherwise.
 */
#include "platform/sdl/frame_copy.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace qv::sdl {

bool copyFrame(const Image& frame, SDL_Surface* surface, const std::vector<PixelRect>& changed, bool whole) {
    // The area both share from the top left: an 800x600 frame on a 640x480 surface gives 640x480.
    // Each rectangle is clipped to it so that neither buffer is overrun.
    const PixelRect all{0, 0, std::min(frame.w, surface->w), std::min(frame.h, surface->h)};
    if (all.empty()) return true;
    if (SDL_LockSurface(surface) != 0) return false;
    const Uint32 format = surface->format->format;
    // The same bytes (the window ignores alpha): copied row by row.
    const bool same = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
    bool ok = true;
    auto copy = [&](PixelRect r) {
        r = r.intersected(all);
        if (r.empty()) return;
        const uint32_t* from = frame.px.data() + size_t(r.y0) * frame.w + r.x0;
        uint8_t* to = static_cast<uint8_t*>(surface->pixels) + size_t(r.y0) * surface->pitch + size_t(r.x0) * 4;
        if (same) {
            for (int y = r.y0; y < r.y1; ++y, from += frame.w, to += surface->pitch)
                std::memcpy(to, from, size_t(r.x1 - r.x0) * 4);
        } else {
            to = static_cast<uint8_t*>(surface->pixels) + size_t(r.y0) * surface->pitch +
                 size_t(r.x0) * surface->format->BytesPerPixel;
            // The conversion stands before "&& ok", so one failed rectangle does not keep later
            // ones from being converted, yet the result stays false.
            ok = SDL_ConvertPixels(r.x1 - r.x0, r.y1 - r.y0, SDL_PIXELFORMAT_ARGB8888, from, frame.w * 4, format, to,
                                   surface->pitch) == 0 && ok;
        }
    };
    if (whole) copy(all);
    else for (const PixelRect& r : changed) copy(r);
    SDL_UnlockSurface(surface);
    return ok;
}

}  // namespace qv::sdl
