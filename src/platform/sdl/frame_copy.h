#pragma once
// Copies a composed frame into an SDL surface: the window's own surface, or a stand-in.
#include <vector>

#include "engine/geometry.h"
#include "engine/image.h"

struct SDL_Surface;

namespace qv::sdl {

// Copies the blocks `changed` of `frame` (all of it when `whole`) into `surface`, converting
// the pixels if the surface has another format. False with SDL's error when it cannot.
bool copyFrame(const Image& frame, SDL_Surface* surface, const std::vector<PixelRect>& changed, bool whole);

}  // namespace qv::sdl
