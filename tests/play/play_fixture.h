#pragma once
// The real game on the headless platform, with the real content plus small fixture classes,
// for tests of the play mechanics. Scripts run through the driver, so every tap goes through
// the hit test as a person's would.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "driver/headless_platform.h"
#include "driver/script.h"
#include "engine/content.h"
#include "engine/stage.h"
#include "platform/call_log.h"
#include "platform/common/sqlite_store.h"
#include "game/rooms.h"
#include "shell/ads.h"
#include "shell/settings.h"

namespace qv::test {

// The built content with the fixture classes of tests/fixtures/<name>/clips added; the
// fixture's own pictures (tests/fixtures/<name>/pictures) are named "<name>/...".
inline ContentLibrary contentWithFixtures(const std::string& name) {
    const std::string folder = std::string(QV_TEST_FIXTURES) + "/" + name;
    ContentLibrary lib = ContentLibrary::load(QV_CONTENT_DIR);
    if (std::filesystem::is_directory(folder + "/pictures")) lib.addPictureFolder(name, folder + "/pictures");
    lib.addClipsFolder(folder + "/clips", folder);
    lib.validate();
    return lib;
}

struct PlayFixture : ::testing::Test {
    explicit PlayFixture(const std::string& fixture = "play") : content(contentWithFixtures(fixture)) {}
    explicit PlayFixture(ContentLibrary lib) : content(std::move(lib)) {}

    ContentLibrary content;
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
        ads->play().navigation.setRooms(roomTable());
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
        std::ostringstream out;
        driver::Driver d(target(), log, out);
        auto r = d.run(driver::ScriptParser::parse(script));
        EXPECT_TRUE(r.ok) << r.message;
    }
    driver::Target target() {
        driver::Target t;
        t.stage = &stage;
        t.graphics = &host.graphics;
        t.device = &host.device;
        t.network = &host.network;
        t.hooks = &hooks;
        return t;
    }
    // Items come in as their pickups would give them, each flight finished.
    void give(std::vector<int> ids) {
        for (int id : ids) {
            ASSERT_EQ(hooks.give(id), "");
            stage.runFor(500);
        }
    }
};

}  // namespace qv::test
