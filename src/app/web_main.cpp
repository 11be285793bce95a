// The game in a browser page: the browser build's program (see src/platform/web/). The
// content comes with the page; the saved game is read from the browser's storage before the
// game starts; then each frame is one call from the browser's loop. What the loop uses lives
// on the heap, as the page's stack is gone once main returns.
//
// For the page's tests it also answers where a clip can be touched, the game's state, and
// runs a driver script headless inside the page.
#include <emscripten.h>

#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "driver/clip_paths.h"
#include "driver/driver.h"
#include "driver/headless_app.h"
#include "driver/script.h"
#include "engine/content.h"
#include "engine/stage.h"
#include "game/game.h"
#include "platform/common/no_adverts.h"
#include "platform/common/os_network.h"
#include "platform/common/os_system.h"
#include "platform/common/sdl_audio.h"
#include "platform/common/sdl_graphics.h"
#include "platform/common/sqlite_store.h"
#include "platform/common/store_paths.h"
#include "platform/log.h"
#include "platform/sdl/sdl_device.h"
#include "platform/web/browser_storage.h"
#include "platform/web/late_audio.h"
#include "platform/web/web_browser.h"
#include "platform/web/web_network.h"
#include "platform/web/web_page.h"
#include "play/touch_reach.h"

namespace {

// Pictures kept for later beyond what the screen holds, as in the window.
constexpr size_t kPreparedBudget = 12u << 20;
// A band of a large picture made in one slice: a quarter of the stage (about 8 ms here; a
// whole room's picture took 25 to 35 ms in one frame).
constexpr size_t kBandPixels = 800 * 480 / 4;

struct App {
    qv::ContentLibrary content;
    qv::platform::SdlGraphics graphics;
    std::unique_ptr<qv::web::LateAudio> audio;
    qv::web::WebBrowser browser;
    qv::platform::OsSystem system{"web", /*phoneKeys=*/true};
    qv::platform::OsNetwork network{qv::web::browserNetwork};
    qv::sdl::SdlDevice device;
    qv::platform::NoAdverts noAdverts;
    qv::platform::Platform platform;
    std::unique_ptr<qv::Stage> stage;
    qv::GameHooks hooks;
    std::unique_ptr<qv::Game> game;
    std::unique_ptr<qv::web::WebPage> page;
    qv::platform::SqliteStore* store = nullptr;  // the game's, once it has opened it
    std::string answer;  // the last text handed to the page
};

App* app = nullptr;

// The sounds come beside the page (sounds/, named in its index.json), into the content's
// sounds folder; then qv_sounds_arrived opens the device.
void fetchSounds() {
    EM_ASM({
        var folder = UTF8ToString($0);
        try { FS.mkdirTree(folder); } catch (e) {}
        fetch('sounds/index.json').then(function(r) { return r.json(); }).then(function(names) {
            return Promise.all(names.map(function(name) {
                return fetch('sounds/' + name).then(function(r) {
                    if (!r.ok) throw new Error(name + ': ' + r.status);
                    return r.arrayBuffer();
                }).then(function(bytes) { FS.writeFile(folder + '/' + name, new Uint8Array(bytes)); });
            }));
        }).then(function() { Module._qv_sounds_arrived(); }, function(e) {
            console.error('the sounds could not be fetched: ' + e);
        });
    }, (app->content.folder() + "/sounds").c_str());
}

void startGame() {
    App& a = *app;
    a.audio = std::make_unique<qv::web::LateAudio>([folder = a.content.folder()] {
        return std::make_unique<qv::platform::SdlAudio>(folder + "/sounds");
    });
    EM_ASM({ Module.qvStorageAt = performance.now(); });
    a.stage = std::make_unique<qv::Stage>(a.content, &a.graphics);
    a.stage->setErrorSink([](const std::string& msg) { qv::platform::logLine(msg); });
    a.platform.graphics = &a.graphics;
    a.platform.audio = a.audio.get();
    a.platform.device = &a.device;
    a.platform.network = &a.network;
    a.platform.browser = &a.browser;
    a.platform.adverts = &a.noAdverts;
    a.platform.system = &a.system;
    a.platform.openStore = [](const std::string& name) {
        auto store = std::make_unique<qv::platform::SqliteStore>(qv::platform::storePathFor(name, ""));
        app->store = store.get();
        return qv::web::keepInBrowser(std::move(store));
    };
    // No threads in the page: what may come next is made in slices between frames, a large
    // picture a band at a time.
    a.stage->startPreparing(0, kPreparedBudget, kBandPixels);
    try {
        a.game = qv::makeGame(*a.stage, a.platform, a.hooks);
        a.game->startFirstScreen();
    } catch (const std::exception& e) {
        qv::platform::logLine(std::string("the game did not start: ") + e.what());
        return;
    }
    EM_ASM({ Module.qvGameStartedAt = performance.now(); });
    // After the first frame, a frame each: the rooms' and the hints' behaviour (the loader
    // needs neither), the sounds fetched (the device opens when they are in), and the
    // store's first save readied (its code compiled) long before the player's first step.
    a.page = std::make_unique<qv::web::WebPage>(*a.stage, a.device, a.network,
                                                std::vector<std::function<void()>>{
                                                    [] {
                                                        try {
                                                            app->game->bindPlaces();
                                                        } catch (const std::exception& e) {
                                                            qv::platform::logLine(std::string("the game did not start: ") + e.what());
                                                            app->device.quit();
                                                        }
                                                    },
                                                    [] { fetchSounds(); },
                                                    [] {
                                                        if (app->store) app->store->warmUp();
                                                    },
                                                });
    a.page->start();
}

const char* answer(std::string text) {
    app->answer = std::move(text);
    return app->answer.c_str();
}

}  // namespace

int main() {
    EM_ASM({ Module.qvMainAt = performance.now(); });
    app = new App;
    // The browser reads the saved game meanwhile; its answer comes after main has returned.
    qv::web::mountBrowserStorage([] {
        if (app->content.folder().empty()) return;  // it did not load
        startGame();
    });
    try {
        app->content = qv::ContentLibrary::load("/content");
        EM_ASM({ Module.qvContentAt = performance.now(); });
    } catch (const std::exception& e) {  // ContentError, or what its reader threw
        qv::platform::logLine(e.what());
        return 2;
    }
    return 0;  // the page lives on: the storage's answer starts the game
}

extern "C" {

EMSCRIPTEN_KEEPALIVE void qv_sounds_arrived() {
    if (app && app->audio) app->audio->open();
}

// Where a tap on the clip at `path` lands, in stage coordinates ("x y"), as the driver's tap
// finds it; "! why" if it cannot be touched now.
EMSCRIPTEN_KEEPALIVE const char* qv_clip_point(const char* path) {
    if (!app || !app->stage) return answer("! the game has not started");
    std::string why;
    qv::Clip* clip = qv::driver::findClip(*app->stage, path, &why);
    if (!clip) return answer("! " + why);
    qv::TouchReach r = qv::reachClip(*app->stage, *clip, {});
    if (!r.point) return answer("! " + qv::driver::nameOf(*clip) + " cannot be touched now");
    return answer(std::to_string(r.point->x) + " " + std::to_string(r.point->y));
}

// The screen, the inventory and every field of the game-state record, as JSON.
EMSCRIPTEN_KEEPALIVE const char* qv_state() {
    if (!app || !app->game) return answer("{}");
    nlohmann::json j;
    j["screen"] = app->hooks.screen ? app->hooks.screen() : "";
    j["inventory"] = app->hooks.inventory ? app->hooks.inventory() : std::vector<int>{};
    for (const auto& [name, field] : app->hooks.fields) j["fields"][name] = field.get();
    return answer(j.dump());
}

// Where item N is in the inventory strip, as JSON: the path of its clip ("" if not held)
// and of the arrow that turns the strip towards it ("" while its page shows).
EMSCRIPTEN_KEEPALIVE const char* qv_strip_place(int item) {
    if (!app || !app->hooks.stripPlace) return answer("{}");
    qv::GameHooks::StripPlace at = app->hooks.stripPlace(item);
    return answer(nlohmann::json{{"item", at.item}, {"arrow", at.arrow}}.dump());
}

// Sets a field of the game-state record or of the root in the next tick, as the driver's
// `set` does (for measuring: `screen` sends the game to a screen).
EMSCRIPTEN_KEEPALIVE void qv_set(const char* name, const char* value) {
    if (!app || !app->page) return;
    auto field = app->hooks.fields.find(name);
    if (field == app->hooks.fields.end()) {
        qv::platform::logLine(std::string("no field ") + name);
        return;
    }
    app->page->queue([set = field->second.set, text = std::string(value)] {
        std::string error = set(text);
        if (!error.empty()) qv::platform::logLine(error);
    });
}

// Runs a driver script headless in the page, on a store of its own; "ok N" (commands run)
// or the failure.
EMSCRIPTEN_KEEPALIVE const char* qv_run_script(const char* text) {
    if (!app) return answer("! no content");
    try {
        std::vector<qv::driver::Command> script = qv::driver::ScriptParser::parse(text);
        // A first line "# args: ... --os NAME ..." names the system, as under ./test.
        std::string source = text, os = "android";
        if (source.rfind("# args:", 0) == 0) {
            std::istringstream args(source.substr(0, source.find('\n')));
            for (std::string word; args >> word;)
                if (word == "--os") args >> os;
        }
        qv::driver::HeadlessApp headless(app->content, {"/tmp/script.db", true, os, false});
        qv::driver::Target target = headless.start();
        std::ostringstream out;
        qv::driver::Driver driver(target, headless.log(), out);
        driver.onRestart([&headless] { return headless.restart(); });
        qv::driver::Driver::Result r = driver.run(script);
        return answer(r.ok ? "ok " + std::to_string(r.commands) : "! " + r.message);
    } catch (const std::exception& e) {
        return answer(std::string("! ") + e.what());
    }
}

}
