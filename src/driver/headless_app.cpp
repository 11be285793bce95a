#include "driver/headless_app.h"

#include "game/game.h"
#include "platform/common/sdl_graphics.h"
#include "platform/common/store_paths.h"
#include "platform/headless/headless_system.h"
#include "platform/headless/recording_audio.h"
#include "platform/headless/recording_browser.h"
#include "platform/log.h"

namespace qv::driver {

// Declared in build order, so that it is torn down in reverse: the game first, the stage
// after the services that schedule on it.
struct HeadlessApp::Life {
    platform::SdlGraphics graphics;
    platform::RecordingAudio audio;
    platform::RecordingBrowser browser;
    platform::HeadlessSystem system;
    Stage stage;
    platform::HeadlessDevice device;
    platform::SimNetwork network;
    platform::SimulatedAdverts adverts;
    platform::Platform platform;
    GameHooks hooks;
    std::unique_ptr<Game> game;

    Life(const ContentLibrary& content, platform::CallLog& log, const std::string& osName)
        : audio(&log), browser(&log), system(&log, osName), stage(content, &graphics),
          device(stage, &log), network(stage, &log), adverts(&stage, &graphics, &log) {
        platform.graphics = &graphics;
        platform.audio = &audio;
        platform.device = &device;
        platform.network = &network;
        platform.browser = &browser;
        platform.adverts = &adverts;
        platform.system = &system;
        stage.setErrorSink([](const std::string& msg) { platform::logLine(msg); });
    }
};

HeadlessApp::HeadlessApp(const ContentLibrary& content, HeadlessOptions options)
    : content_(content), options_(std::move(options)), stores_(options_.storePath, options_.freshStore) {}

HeadlessApp::~HeadlessApp() = default;

Target HeadlessApp::start() {
    life_ = std::make_unique<Life>(content_, log_, options_.osName);
    life_->platform.openStore = [this](const std::string& name) {
        log_.add("store.open " + name);
        return stores_.open(name);
    };
    life_->game = makeGame(life_->stage, life_->platform, life_->hooks);
    life_->game->start();

    Target t;
    t.stage = &life_->stage;
    t.graphics = &life_->graphics;
    t.device = &life_->device;
    t.network = &life_->network;
    t.adverts = &life_->adverts;
    t.hooks = &life_->hooks;
    t.readStore = [this]() -> std::unique_ptr<platform::Store> {
        if (stores_.lastPath().empty()) return nullptr;
        return platform::openSqliteStore(stores_.lastPath());
    };
    return t;
}

Target HeadlessApp::restart() {
    life_.reset();
    return start();
}

}  // namespace qv::driver
