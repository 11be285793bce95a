// quarvel [OPTION]... (kOptions below; --help lists them)
//
// In a window (the default) the game runs on the real clock with the SDL services. With
// --headless it runs a script on a virtual clock with the simulated device (see driver/).
// --record writes what the player (or the script) did as a script that replays it.
// --gallery DIR (headless) keeps a picture of every view the script enters, and a contact sheet.
// Exit codes: 0 done, 1 a script failed, no window could open or the display went away, 2 bad
// arguments, an unwritable --store or --record path, a script file that cannot be read, or bad
// content.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <iostream>
#include <string>
#include <thread>

#include "driver/driver.h"
#include "driver/headless_app.h"
#include "driver/recorder.h"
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
#include "platform/common/writable_file.h"
#include "platform/log.h"
#include "platform/sdl/display_loss.h"
#include "platform/sdl/sdl_device.h"
#include "platform/sdl/window.h"

namespace {

struct Options {
    bool headless = false;
    std::string script, store, os, content, record, gallery;
    bool freshStore = false;
    bool phoneKeys = false;
    bool help = false;
    bool checkTouchTargets = false;
    std::string bannerHeightText;  // --banner-height as given; bannerHeight once checked
    double bannerHeight = qv::platform::SimulatedAdverts::kDefaultBannerHeight;
};

// Every option, once: how it is parsed and how --help tells it. `fromScript`: a script's
// first line `# args: ...` may give it.
struct OptionRow {
    const char* name;
    const char* alias;
    const char* value;  // the value's form; null for a switch
    bool Options::*flag;
    std::string Options::*text;
    bool fromScript;
    const char* help;
};

// A row for a switch, and for an option that takes a value (`form` names it in --help).
constexpr OptionRow flag(const char* name, bool Options::*f, bool fromScript, const char* help, const char* alias = nullptr) {
    return {name, alias, nullptr, f, nullptr, fromScript, help};
}
constexpr OptionRow valued(const char* name, const char* form, std::string Options::*text, bool fromScript, const char* help) {
    return {name, nullptr, form, nullptr, text, fromScript, help};
}

const OptionRow kOptions[] = {
    flag("--headless", &Options::headless, false, "run a script on a virtual clock with a simulated device, without a window"),
    valued("--script", "FILE", &Options::script, false, "the script to run headless; its first line '# args: ...' gives further options (the command line's win)"),
    flag("--phone-keys", &Options::phoneKeys, true, "headless: the device keys act as in the window, which plays the phone, on any --os"),
    valued("--store", "PATH", &Options::store, true, "the file of the saved game; headless without it, a store of the run's own in a temporary folder"),
    flag("--fresh-store", &Options::freshStore, true, "start from an empty store: the store's file is deleted first"),
    valued("--os", "android|linux", &Options::os, true, "the system the game runs as; android has the simulated advert service (headless default: android)"),
    valued("--content", "DIR", &Options::content, true, "the content folder (clips/, pictures/, sounds/, fonts/); by default the one beside the program"),
    valued("--record", "FILE.play", &Options::record, false, "write what the player or the script did as a script that replays it"),
    valued("--banner-height", "N", &Options::bannerHeightText, true, "the simulated advert service's banner height in stage pixels (50; a small phone's is up to 67)"),
    flag("--check-touch-targets", &Options::checkTouchTargets, true, "headless: fail after any command that leaves a touch target too small, under the banner or covered"),
    valued("--gallery", "DIR", &Options::gallery, false, "headless: keep a picture of every view the script enters, and a contact sheet"),
    flag("--help", &Options::help, false, "this list", "-h"),
};

std::string usage() {
    std::string out = "usage: quarvel [OPTION]...\n"
                      "  Opens the game in a window, or with --headless runs a script. Exit codes: 0 done,\n"
                      "  1 a script failed or the window could not run, 2 bad options, script file or content.\n";
    for (const OptionRow& r : kOptions) {
        std::string left = std::string(r.name) + (r.alias ? std::string(", ") + r.alias : "") + (r.value ? std::string(" ") + r.value : "");
        out += "  " + left + std::string(left.size() < 26 ? 26 - left.size() : 1, ' ') + r.help + "\n";
    }
    return out;
}

// Parses `args` into o: the command line's, or with fromScript a script's '# args:'.
bool parseArgs(const std::vector<std::string>& args, Options& o, std::string& error, bool fromScript = false) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const OptionRow* row = nullptr;
        for (const OptionRow& r : kOptions)
            if (a == r.name || (r.alias && a == r.alias)) row = &r;
        if (!row) { error = "unknown option " + a; return false; }
        if (fromScript && !row->fromScript) { error = a + " is given on the command line, not in '# args:'"; return false; }
        if (row->flag) { o.*row->flag = true; continue; }
        if (i + 1 >= args.size()) { error = a + " needs a value"; return false; }
        o.*row->text = args[++i];
    }
    if (!o.os.empty() && o.os != "android" && o.os != "linux") { error = "--os takes android or linux, not " + o.os; return false; }
    return true;
}

// What the command line leaves open is taken from the script's options.
void takeMissing(Options& o, const Options& fromScript) {
    for (const OptionRow& r : kOptions) {
        if (r.flag) o.*r.flag = o.*r.flag || fromScript.*r.flag;
        else if ((o.*r.text).empty()) o.*r.text = fromScript.*r.text;
    }
}

bool checkArgs(Options& o, std::string& error) {
    if (!o.bannerHeightText.empty()) {
        const std::string& v = o.bannerHeightText;
        char* end = nullptr;
        long n = std::strtol(v.c_str(), &end, 10);
        if (*end || n < 1 || n > qv::Stage::kHeight / 2) {
            error = "--banner-height takes a whole number of stage pixels from 1 to " + std::to_string(qv::Stage::kHeight / 2) + ", not " + v;
            return false;
        }
        o.bannerHeight = double(n);
    }
    if (o.headless && o.script.empty()) { error = "--headless needs --script FILE"; return false; }
    if (!o.headless && !o.script.empty()) { error = "--script runs only with --headless"; return false; }
    if (!o.headless && !o.gallery.empty()) { error = "--gallery runs only with --headless"; return false; }
    if (!o.headless && o.phoneKeys) { error = "--phone-keys is for --headless (the window always plays the phone)"; return false; }
    if (!o.headless && o.checkTouchTargets) { error = "--check-touch-targets is for --headless"; return false; }
    return true;
}

// A store or recording path that cannot be written is refused before the game starts.
bool checkPaths(const Options& o, std::string& error) {
    for (auto [option, path] : {std::pair{"--store", &o.store}, std::pair{"--record", &o.record}}) {
        if (path->empty()) continue;
        if (std::string why = qv::platform::whyNotWritable(*path); !why.empty()) {
            error = why + ", so " + option + " " + *path + " cannot be written";
            return false;
        }
    }
    return true;
}

// The content folder next to the executable.
std::string defaultContent() {
    char* base = SDL_GetBasePath();
    std::string dir = base ? std::string(base) + "content" : "content";
    SDL_free(base);
    return dir;
}

// The options a replay of this run needs.
std::string replayArgs(const Options& o, bool phoneKeys) {
    std::string args = "--os " + (o.os.empty() ? std::string(o.headless ? "android" : qv::platform::OsSystem().osName()) : o.os);
    if (o.bannerHeight != qv::platform::SimulatedAdverts::kDefaultBannerHeight)
        args += " --banner-height " + std::to_string(int(o.bannerHeight));
    return phoneKeys ? args + " --phone-keys" : args;
}

bool writeRecording(qv::driver::Recorder& recorder, const std::string& file, bool ended) {
    std::string error;
    if (recorder.write(file, ended, &error)) return true;
    qv::platform::logLine(error);
    return false;
}

int runHeadless(const Options& o, const std::vector<qv::driver::Command>& script, const qv::ContentLibrary& content) {
    std::unique_ptr<qv::driver::HeadlessApp> made;
    qv::driver::Target target;
    try {
        made = std::make_unique<qv::driver::HeadlessApp>(
            content, qv::driver::HeadlessOptions{o.store, o.freshStore, o.os.empty() ? "android" : o.os, o.phoneKeys, o.bannerHeight});
        if (std::string folder = made->temporaryStoreFolder(); !folder.empty())
            qv::platform::logLine("no --store given: this run keeps its game in " + folder + ", removed at the end");
        target = made->start();
    } catch (const std::exception& e) {
        qv::platform::logLine(std::string("the game did not start: ") + e.what());
        return 2;
    }
    qv::driver::HeadlessApp& app = *made;
    qv::driver::Driver driver(target, app.log());
    driver.onRestart([&app] { return app.restart(); });
    driver.checkTouchTargets(o.checkTouchTargets);
    std::unique_ptr<qv::driver::Recorder> recorder;
    if (!o.record.empty()) {
        recorder = std::make_unique<qv::driver::Recorder>(*target.stage, *target.hooks, replayArgs(o, o.phoneKeys));
        driver.record(recorder.get());
    }
    std::unique_ptr<qv::driver::Gallery> gallery;
    if (!o.gallery.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(o.gallery, ec);
        gallery = std::make_unique<qv::driver::Gallery>(o.gallery, *target.graphics);
        driver.gallery(gallery.get());
    }
    qv::driver::Driver::Result r = driver.run(script);
    if (recorder && !writeRecording(*recorder, o.record, driver.ended())) return 1;
    if (gallery) {
        std::string error;
        if (!gallery->finish(&error)) {
            std::cerr << error << "\n";
            return 1;
        }
        std::cout << "gallery " << o.gallery << ": " << gallery->pictures() << " pictures of "
                  << gallery->views() << " views, sheet.png\n";
    }
    if (!r.ok) {
        std::cerr << o.script << ": " << r.message << "\n";
        return 1;
    }
    std::cout << "script " << o.script << ": " << r.commands << " commands ok\n";
    return 0;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kForkSafeAllocator = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kForkSafeAllocator = false;
#else
constexpr bool kForkSafeAllocator = true;
#endif
#else
constexpr bool kForkSafeAllocator = true;
#endif

// The stages of start-up, for measuring it: when main began and each stage since.
struct StartMarks {
    double mainStartUnixMs = qv::sdl::unixTimeMs();
    std::string marks;
    void mark(const char* stage) {
        char text[64];
        std::snprintf(text, sizeof text, " %s +%.1f,", stage, qv::sdl::unixTimeMs() - mainStartUnixMs);
        marks += text;
    }
};
StartMarks& startMarks() {
    static StartMarks marks;
    return marks;
}

bool displayAvailable() {
#if defined(__linux__)
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
#endif
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

// QUARVEL_MEASURE_TOUR=main,f1,... sends the window through those screens, the first
// QUARVEL_MEASURE_START_MS after the first frame, then one every QUARVEL_MEASURE_STEP_MS
// (both 2000), staying QUARVEL_MEASURE_HOLD_MS (the step) on the last, for
// bench/measure_window.sh; unset, there is no tour.
qv::sdl::MeasureTour measureTour(const qv::GameHooks& hooks) {
    qv::sdl::MeasureTour tour;
    tour.mainStartUnixMs = startMarks().mainStartUnixMs;
    tour.startMarks = startMarks().marks;
    const char* list = std::getenv("QUARVEL_MEASURE_TOUR");
    auto screen = hooks.fields.find("screen");
    if (!list || screen == hooks.fields.end()) return tour;
    std::string all = list;
    for (size_t at = 0; at <= all.size();) {
        size_t comma = std::min(all.find(',', at), all.size());
        if (comma > at) tour.screens.push_back(all.substr(at, comma - at));
        at = comma + 1;
    }
    if (const char* step = std::getenv("QUARVEL_MEASURE_STEP_MS")) tour.stepMs = std::max(100, std::atoi(step));
    tour.startMs = tour.holdMs = tour.stepMs;
    if (const char* start = std::getenv("QUARVEL_MEASURE_START_MS")) tour.startMs = std::max(100, std::atoi(start));
    if (const char* hold = std::getenv("QUARVEL_MEASURE_HOLD_MS")) tour.holdMs = std::max(100, std::atoi(hold));
    auto set = screen->second.set;
    tour.show = [set](const std::string& label) {
        std::string error = set(label);
        if (!error.empty()) qv::platform::logLine("measure tour: " + error);
    };
    return tour;
}

int runWindowed(const Options& o, const qv::ContentLibrary& content) {
    qv::platform::SdlGraphics graphics;
    qv::platform::SdlAudio audio(content.folder() + "/sounds");
    qv::platform::SdlBrowser browser;
    qv::platform::OsSystem system(o.os, /*phoneKeys=*/true);  // the window plays the phone
    qv::platform::OsNetwork network;
    qv::sdl::SdlDevice device;
    qv::Stage stage(content, &graphics);
    stage.setErrorSink([](const std::string& msg) { qv::platform::logLine(msg); });
    qv::platform::NoAdverts noAdverts;
    std::unique_ptr<qv::platform::SimulatedAdverts> simulated;
    if (system.osName() == "android") simulated = std::make_unique<qv::platform::SimulatedAdverts>(&stage, &graphics, nullptr, o.bannerHeight);
    qv::driver::StoreOpener stores(o.store, o.freshStore);

    qv::platform::Platform platform;
    platform.graphics = &graphics;
    platform.audio = &audio;
    platform.device = &device;
    platform.network = &network;
    platform.browser = &browser;
    platform.adverts = simulated ? static_cast<qv::platform::Adverts*>(simulated.get()) : &noAdverts;
    platform.system = &system;
    platform.overlay = simulated.get();
    platform.openStore = [&stores](const std::string& name) { return stores.open(name); };

    // Pictures are made on worker threads, ahead of the screens that show them; what is kept
    // for later beyond what the screen holds stays within the budget.
    constexpr size_t kPreparedBudget = 12u << 20;
    const int threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 2u, 4u));
    stage.startPreparing(threads - 1, kPreparedBudget);
    graphics.setBandThreads(threads);

    qv::GameHooks hooks;
    std::unique_ptr<qv::Game> game;
    try {
        game = qv::makeGame(stage, platform, hooks);
        game->start();
        startMarks().mark("game");
    } catch (const std::exception& e) {
        qv::platform::logLine(std::string("the game did not start: ") + e.what());
        return 2;
    }
    qv::sdl::WindowOptions options;
    std::unique_ptr<qv::driver::Recorder> recorder;
    if (!o.record.empty()) {
        // The window plays the phone: its replay runs with phone keys on the same system.
        recorder = std::make_unique<qv::driver::Recorder>(stage, hooks, replayArgs(o, system.osName() != "android"));
        options.watcher = recorder.get();
    }
    int code = qv::sdl::runWindow(stage, device, &network, simulated.get(), options, measureTour(hooks));
    if (recorder && !writeRecording(*recorder, o.record, device.quitting())) code = 1;
    // Once the window has closed the game has saved (and the recording is written); the
    // process ends there, without the teardown of the sound device and the rest (see endAtOnce).
    qv::sdl::endAtOnce(code);
}

}  // namespace

int main(int argc, char** argv) {
    startMarks();
    Options o;
    std::string error;
    auto refuse = [&error](bool showUsage) {
        std::cerr << "quarvel: " << error << "\n";
        if (showUsage) std::cerr << "usage: quarvel [OPTION]... (quarvel --help lists them)\n";
        return 2;
    };
    if (!parseArgs(std::vector<std::string>(argv + 1, argv + argc), o, error)) return refuse(true);
    if (o.help) {
        std::cout << usage();
        return 0;
    }
    // A script run directly runs as under ./test: with the options of its first line.
    if (o.headless && !o.script.empty()) {
        Options fromScript;
        if (!parseArgs(qv::driver::ScriptParser::argsOf(o.script), fromScript, error, /*fromScript=*/true)) {
            std::cerr << o.script << ": line 1: # args: " << error << "\n";
            return 2;
        }
        takeMissing(o, fromScript);
    }
    if (!checkArgs(o, error)) return refuse(true);
    if (!checkPaths(o, error)) return refuse(false);
    // The content loads on its own thread meanwhile: the display's connection takes as long.
    // Connecting may start a helper process (a fork) from this thread; the C library's
    // allocator is safe across that, the address sanitizer's is not (the child can find it
    // locked by the loading thread and hang), so a sanitized build loads first.
    if (o.content.empty()) o.content = defaultContent();
    auto loading = std::async(kForkSafeAllocator ? std::launch::async : std::launch::deferred,
                              [folder = o.content] { return qv::ContentLibrary::load(folder); });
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
    if (!o.headless) startMarks().mark("display");
    qv::ContentLibrary content;
    try {
        content = loading.get();
        startMarks().mark("content");
    } catch (const qv::ContentError& e) {
        qv::platform::logLine(e.what());
        return 2;
    }
    int code = o.headless ? runHeadless(o, script, content) : runWindowed(o, content);
    SDL_Quit();
    return code;
}
