#pragma once
// Everything the device offers, as one bundle handed to the game. Each backend (sdl/,
// headless/) fills it with its own implementations.
#include <functional>
#include <memory>
#include <string>

#include "adverts.h"
#include "audio.h"
#include "browser.h"
#include "device.h"
#include "graphics.h"
#include "network.h"
#include "overlay.h"
#include "store.h"
#include "system.h"

namespace qv::platform {

struct Platform {
    Graphics* graphics = nullptr;
    Audio* audio = nullptr;
    Device* device = nullptr;
    Network* network = nullptr;
    Browser* browser = nullptr;
    Adverts* adverts = nullptr;
    System* system = nullptr;
    Overlay* overlay = nullptr;  // what the platform draws over the stage; null: nothing
    // Opens the named persistent store (its file is in the user's data folder, or the path
    // given with --store).
    std::function<std::unique_ptr<Store>(const std::string& name)> openStore;
};

}  // namespace qv::platform
