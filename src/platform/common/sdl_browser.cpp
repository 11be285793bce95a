/*
 * Hands the address to SDL and turns its zero-for-success result into true, logging a failure.
 */
#include "platform/common/sdl_browser.h"

#include <SDL.h>

#include "platform/log.h"

namespace qv::platform {

bool SdlBrowser::open(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    logLine("cannot open " + url + " in the browser: " + SDL_GetError());
    return false;
}

}  // namespace qv::platform
