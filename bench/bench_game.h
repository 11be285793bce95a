#pragma once
// The game on the headless platform over a store of its own, started, for the benchmarks.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "driver/headless_platform.h"
#include "shell/hooks.h"
#include "platform/common/sqlite_store.h"
#include "game/rooms.h"
#include "shell/ads.h"
#include "shell/settings.h"

namespace qv::bench {

struct BenchGame {
    ContentLibrary content;
    platform::CallLog log;
    driver::HeadlessPlatform host{content, log, "linux"};
    std::string path;
    GameHooks hooks;
    std::unique_ptr<Ads> ads;

    // `bind` runs between making the root and starting it (to bind the rooms, or a room of the
    // bench's own).
    BenchGame(ContentLibrary lib, const std::string& storeName, const std::function<void(Stage&, Play&)>& bind = {})
        : content(std::move(lib)), path((std::filesystem::temp_directory_path() / storeName).string()) {
        std::filesystem::remove(path);
        host.platform.openStore = [this](const std::string&) { return std::make_unique<platform::SqliteStore>(path); };
        ads = std::make_unique<Ads>(host.stage, host.platform, Settings::load(QV_CONTENT_DIR));
        ads->play().navigation.setRooms(roomTable());
        if (bind) bind(host.stage, ads->play());
        ads->start();
        ads->registerHooks(hooks);
    }
    ~BenchGame() {
        ads.reset();
        std::filesystem::remove(path);
    }

    // From start-up past the loader onto room one's screen.
    void toRoomOne() {
        host.stage.runFor(8100);
        ads->root().showFrame("main");
        host.stage.runFor(400);
    }
};

}  // namespace qv::bench
