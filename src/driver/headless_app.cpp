/*
 * Builds a headless run and hands its parts out as a Target. The constructor settles the options
 * and prepares the stores; start() then builds a Life, gives its platform the store opener, makes
 * and starts the game and returns pointers into that Life. The stores and the call log belong to
 * the app and not to the Life, so a restart goes on with both.
 */
#include "driver/headless_app.h"

#include "driver/headless_platform.h"
#include "game/game.h"
#include "platform/common/store_paths.h"

namespace qv::driver {

// One run: the device, then the game on it (torn down first).
struct HeadlessApp::Life {
    HeadlessPlatform host;
    GameHooks hooks;
    std::unique_ptr<Game> game;

    Life(const ContentLibrary& content, platform::CallLog& log, const HeadlessOptions& o) : host(content, log, o.osName, o.phoneKeys, o.bannerHeight) {}
};

namespace {

// The options with a store path: the given one, or a file in a new temporary folder.
HeadlessOptions withStore(HeadlessOptions o, std::unique_ptr<TemporaryFolder>& scratch) {
    if (o.storePath.empty()) {
        scratch = std::make_unique<TemporaryFolder>("quarvel-store");
        o.storePath = scratch->path() + "/quarvel.db";
    }
    return o;
}

}  // namespace

HeadlessApp::HeadlessApp(const ContentLibrary& content, HeadlessOptions options)
    : content_(content), options_(withStore(std::move(options), scratch_)), stores_(options_.storePath, options_.freshStore) {}

HeadlessApp::~HeadlessApp() = default;

Target HeadlessApp::start() {
    life_ = std::make_unique<Life>(content_, log_, options_);
    life_->host.platform.openStore = [this](const std::string& name) {
        log_.add("store.open " + name);
        return stores_.open(name);
    };
    life_->game = makeGame(life_->host.stage, life_->host.platform, life_->hooks);
    life_->game->start();

    // The pointers lead into the current Life, so a restart leaves an older Target dangling and
    // the caller must use the new one.
    Target t;
    t.stage = &life_->host.stage;
    t.graphics = &life_->host.graphics;
    t.device = &life_->host.device;
    t.network = &life_->host.network;
    t.adverts = &life_->host.adverts;
    t.hooks = &life_->hooks;
    t.readStore = [this]() -> std::unique_ptr<platform::Store> {
        if (stores_.lastPath().empty()) return nullptr;
        return platform::openSqliteStore(stores_.lastPath());
    };
    return t;
}

Target HeadlessApp::restart() {
    // Dropped first, since start() alone would build the second Life while the first still stands.
    life_.reset();
    return start();
}

}  // namespace qv::driver
