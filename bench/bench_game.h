#pragma once
// The game on the headless platform, its store in a file of its own, brought from start-up
// onto room one's screen, for the benchmarks of play.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "driver/headless_platform.h"
#include "game/hooks.h"
#include "platform/common/sqlite_store.h"
#include "shell/ads.h"
#include "shell/settings.h"

struct BenchGame {
    qv::ContentLibrary content;
    qv::platform::CallLog log;
    qv::driver::HeadlessPlatform host{content, log, "linux"};
    std::string path;
    qv::GameHooks hooks;
    std::unique_ptr<qv::Ads> ads;

    // `bindRooms` binds the room classes before the game starts.
    BenchGame(qv::ContentLibrary lib, const std::string& storeName,
              const std::function<void(qv::Stage&, qv::Ads&)>& bindRooms)
        : content(std::move(lib)), path((std::filesystem::temp_directory_path() / storeName).string()) {
        std::filesystem::remove(path);
        host.platform.openStore = [this](const std::string&) { return std::make_unique<qv::platform::SqliteStore>(path); };
        ads = std::make_unique<qv::Ads>(host.stage, host.platform, qv::Settings::load(QV_CONTENT_DIR));
        bindRooms(host.stage, *ads);
        ads->start();
        ads->registerHooks(hooks);
        host.stage.runFor(8100);
        ads->root().showFrame("main");
        host.stage.runFor(400);
    }
    ~BenchGame() {
        ads.reset();
        std::filesystem::remove(path);
    }
};
