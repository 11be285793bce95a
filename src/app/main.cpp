// quarvel [--headless --script FILE] [--store PATH] [--fresh-store] [--os android|linux]
//         [--content DIR]
//
// In a window (the default) the game runs on the real clock with the SDL services. With
// --headless it runs a script on a virtual clock with the simulated device (see driver/).
// Exit codes: 0 done, 1 a script failed, no window could open or the display went away, 2 bad
// arguments or content.
#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "driver/driver.h"
#include "driver/headless_app.h"
#include "driver/script.h"
#include "driver/store_opener.h"
#include "engine/content.h"
#include "engine/stage.h"
#include "game/game.h"
#include "platform/common/no_adverts.h"
#include "platform/common/os_network.h"
#include "platform/common/os_system.h"
#include "platform/common/sdl_audio.h"
#include "platform/common/sdl_browser.h"
#include "platform/common/sdl_graphics.h"
#include "platform/common/simulated_adverts.h"
#include "platform/log.h"
#include "platform/sdl/display_loss.h"
#include "platform/sdl/sdl_device.h"
#include "platform/sdl/window.h"

namespace {

constexpr const char* kUsage =
    "usage: quarvel [--headless --script FILE] [--store PATH] [--fresh-store] [--os android|linux] [--content DIR]";

struct Options {
    bool headless = false;
    std::string script, store, os, content;
    bool freshStore = false;
};

bool parseArgs(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) { error = a + " needs a value"; return false; }
            into = argv[++i];
            return true;
        };
        if (a == "--headless") o.headless = true;
        else if (a == "--fresh-store") o.freshStore = true;
        else if (a == "--script") { if (!value(o.script)) return false; }
        else if (a == "--store") { if (!value(o.store)) return false; }
        else if (a == "--content") { if (!value(o.content)) return false; }
        else if (a == "--os") {
            if (!value(o.os)) return false;
            if (o.os != "android" && o.os != "linux") { error = "--os takes android or linux, not " + o.os; return false; }
        } else { error = "unknown option " + a; return false; }
    }
    if (o.headless && o.script.empty()) { error = "--headless needs --script FILE"; return false; }
    if (!o.headless && !o.script.empty()) { error = "--script runs only with --headless"; return false; }
    return true;
}

// The content folder next to the executable.
std::string defaultContent() {
    char* base = SDL_GetBasePath();
    std::string dir = base ? std::string(base) + "content" : "content";
    SDL_free(base);
    return dir;
}

int runHeadless(const Options& o, const std::vector<qv::driver::Command>& script, const qv::ContentLibrary& content) {
    qv::driver::HeadlessApp app(content, {o.store, o.freshStore, o.os.empty() ? "android" : o.os});
    qv::driver::Target target;
    try {
        target = app.start();
    } catch (const std::exception& e) {
        qv::platform::logLine(std::string("the game did not start: ") + e.what());
        return 2;
    }
    qv::driver::Driver driver(target, app.log());
    driver.onRestart([&app] { return app.restart(); });
    qv::driver::Driver::Result r = driver.run(script);
    if (!r.ok) {
        std::cerr << o.script << ": " << r.message << "\n";
        return 1;
    }
    std::cout << "script " << o.script << ": " << r.commands << " commands ok\n";
    return 0;
}

bool displayAvailable() {
#if defined(__linux__)
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
#endif
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

int runWindowed(const Options& o, const qv::ContentLibrary& content) {
    qv::platform::SdlGraphics graphics;
    qv::platform::SdlAudio audio(content.folder() + "/sounds");
    qv::platform::SdlBrowser browser;
    qv::platform::OsSystem system(o.os);
    qv::platform::OsNetwork network;
    qv::sdl::SdlDevice device;
    qv::Stage stage(content, &graphics);
    stage.setErrorSink([](const std::string& msg) { qv::platform::logLine(msg); });
    qv::platform::NoAdverts noAdverts;
    std::unique_ptr<qv::platform::SimulatedAdverts> simulated;
    if (system.osName() == "android") simulated = std::make_unique<qv::platform::SimulatedAdverts>(&stage, &graphics, nullptr);
    qv::driver::StoreOpener stores(o.store, o.freshStore);

    qv::platform::Platform platform;
    platform.graphics = &graphics;
    platform.audio = &audio;
    platform.device = &device;
    platform.network = &network;
    platform.browser = &browser;
    platform.adverts = simulated ? static_cast<qv::platform::Adverts*>(simulated.get()) : &noAdverts;
    platform.system = &system;
    platform.openStore = [&stores](const std::string& name) { return stores.open(name); };

    qv::GameHooks hooks;
    std::unique_ptr<qv::Game> game;
    try {
        game = qv::makeGame(stage, platform, hooks);
        game->start();
    } catch (const std::exception& e) {
        qv::platform::logLine(std::string("the game did not start: ") + e.what());
        return 2;
    }
    // Once the window has closed the game has saved; the process ends there, without the
    // teardown of the sound device and the rest (see endAtOnce).
    qv::sdl::endAtOnce(qv::sdl::runWindow(stage, device, &network, simulated.get(), qv::sdl::WindowOptions{}));
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    std::string error;
    if (!parseArgs(argc, argv, o, error)) {
        std::cerr << "quarvel: " << error << "\n" << kUsage << "\n";
        return 2;
    }
    // What can fail without the content fails first: the script, the display.
    std::vector<qv::driver::Command> script;
    if (o.headless) {
        try {
            script = qv::driver::ScriptParser::parseFile(o.script);
        } catch (const qv::driver::ScriptError& e) {
            std::cerr << o.script << ": " << e.what() << "\n";
            return e.line() == 0 ? 2 : 1;
        }
    } else if (!displayAvailable()) {
        std::cerr << "quarvel: no display found; run a script headless with: quarvel --headless --script FILE\n";
        return 1;
    }
    if (o.content.empty()) o.content = defaultContent();
    qv::ContentLibrary content;
    try {
        content = qv::ContentLibrary::load(o.content);
    } catch (const qv::ContentError& e) {
        qv::platform::logLine(e.what());
        return 2;
    }
    int code = o.headless ? runHeadless(o, script, content) : runWindowed(o, content);
    SDL_Quit();
    return code;
}
