/*
 * Turns off SDL's screen saver so the display stays awake.
 */
#include "platform/sdl/sdl_device.h"

#include <SDL.h>

namespace qv::sdl {

void SdlDevice::keepAwake() { SDL_DisableScreenSaver(); }

}  // namespace qv::sdl
