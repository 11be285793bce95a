#pragma once
// The real game on the headless platform, with the real content plus small fixture classes,
// for tests of the play mechanics. Scripts run through the driver, so every tap goes through
// the hit test as a person's would.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "driver/driver.h"
#include "driver/headless_platform.h"
#include "driver/script.h"
#include "engine/content.h"
#include "engine/stage.h"
#include "platform/call_log.h"
#include "platform/common/sqlite_store.h"
#include "shell/ads.h"
#include "shell/settings.h"

namespace qv::test {

// The built content with the fixture classes of `fixtureFolder`/clips added.
inline ContentLibrary contentWithFixtures(const std::string& fixtureFolder) {
    ContentLibrary lib = ContentLibrary::load(QV_CONTENT_DIR);
    lib.addClipsFolder(fixtureFolder + "/clips", fixtureFolder);
    lib.validate();
    return lib;
}

struct PlayFixture : ::testing::Test {
    ContentLibrary content = contentWithFixtures(std::string(QV_TEST_FIXTURES) + "/play");
    platform::CallLog log;
    driver::HeadlessPlatform host{content, log, "linux"};
    Stage& stage = host.stage;
    GameHooks hooks;
    std::string storePath;
    std::unique_ptr<Ads> ads;

    void SetUp() override {
        storePath = (std::filesystem::temp_directory_path() /
                     ("quarvel-play-" + std::to_string(::getpid()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db")).string();
        std::filesystem::remove(storePath);
        host.platform.openStore = [this](const std::string&) { return std::make_unique<platform::SqliteStore>(storePath); };
        ads = std::make_unique<Ads>(stage, host.platform, Settings::load(QV_CONTENT_DIR));
    }
    void TearDown() override {
        ads.reset();
        std::filesystem::remove(storePath);
    }

    // Starts the game and plays from the menu into room one.
    void startInRoomOne() {
        ads->start();
        ads->registerHooks(hooks);
        run("wait 8100\ntap /play_btn\nwait 800\ntap /next_btn\nexpect screen main");
    }

    // Replaces the room clip of the current screen by one of class `cls`.
    Clip& putRoom(const std::string& cls) {
        Clip* holder = ads->rootChild("holder");
        if (Clip* old = holder->child("dor")) holder->removeChild(old);
        return stage.buildInto(*holder, 0, cls, "dor");
    }

    // Runs a driver script; a failed expectation fails the test with the driver's message.
    void run(const std::string& script) {
        driver::Target t;
        t.stage = &stage;
        t.graphics = &host.graphics;
        t.device = &host.device;
        t.network = &host.network;
        t.hooks = &hooks;
        std::ostringstream out;
        driver::Driver d(t, log, out);
        auto r = d.run(driver::ScriptParser::parse(script));
        EXPECT_TRUE(r.ok) << r.message;
    }
};

}  // namespace qv::test
