/*
 * Hooks Xlib's two error handlers so that losing the window or the display connection ends the
 * game in an orderly way. watchDisplay() installs them and keeps the save callback in one shared
 * Watch. A lost window only raises the flag that windowGone() reports, while a lost connection
 * runs the save and exits from inside the handler.
 */
#include "platform/sdl/display_loss.h"

#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>

#include "platform/log.h"

namespace qv::sdl {

namespace {

// The display library's handler types and the head of its error event, as its interface
// fixes them; the library itself is the one the video driver has already loaded.
using ErrorHandler = int (*)(void* display, void* event);
using ConnectionHandler = int (*)(void* display);
struct ErrorEventHead {
    int type;
    void* display;
    unsigned long resourceid;
    unsigned long serial;
    unsigned char error_code;
};
constexpr unsigned char kBadWindow = 3;
constexpr unsigned char kBadDrawable = 9;

struct Watch {
    std::function<void()> lastSave;
    ErrorHandler previous = nullptr;
    std::atomic<bool> windowGone{false};
    bool ending = false;
};

Watch& watch() {
    static Watch w;
    return w;
}

int onError(void* display, void* event) {
    const auto* head = static_cast<const ErrorEventHead*>(event);
    if (head->error_code == kBadWindow || head->error_code == kBadDrawable) {
        watch().windowGone = true;
        return 0;
    }
    return watch().previous ? watch().previous(display, event) : 0;
}

// The library ends the process when this returns, so it does not return.
int onConnectionLost(void*) {
    Watch& w = watch();
    // Guards against re-entry: if the save itself touches the broken display and lands here again,
    // the second pass skips saving and exits.
    if (!w.ending) {
        w.ending = true;
        try {
            if (w.lastSave) w.lastSave();
        } catch (const std::exception& e) {
            platform::logLine(std::string("the last save failed: ") + e.what());
        }
        platform::logLine("the connection to the display was lost; the game ends with its last save");
    }
    endAtOnce(1);
}

}  // namespace

void watchDisplay(std::function<void()> lastSave) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return;
    // RTLD_NOLOAD gives a handle only if the library is already in the process, so this never
    // loads it anew.
    void* lib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!lib) return;
    auto setError = reinterpret_cast<ErrorHandler (*)(ErrorHandler)>(dlsym(lib, "XSetErrorHandler"));
    auto setConnection = reinterpret_cast<ConnectionHandler (*)(ConnectionHandler)>(dlsym(lib, "XSetIOErrorHandler"));
    if (!setError || !setConnection) return;
    Watch& w = watch();
    w.lastSave = std::move(lastSave);
    ErrorHandler before = setError(&onError);
    // On a second call the handler returned is onError itself; keeping it as previous would make
    // onError call itself without end.
    if (before != &onError) w.previous = before;
    setConnection(&onConnectionLost);
}

bool windowGone() { return watch().windowGone; }

void endAtOnce(int code) {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    // _exit skips static destructors, atexit handlers and stdio flushing, hence the flushes above.
    _exit(code);
}

}  // namespace qv::sdl
