// Recording a play (--record): a scripted play through the real game is recorded, and the
// recording, played on a fresh store, reaches the same screen, inventory and record.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "driver/driver.h"
#include "driver/headless_app.h"
#include "driver/recorder.h"
#include "driver/script.h"
#include "state/my_var.h"

namespace qv::driver {
namespace {

namespace fs = std::filesystem;

struct RecordReplay : ::testing::Test {
    ContentLibrary content = ContentLibrary::load(QV_CONTENT_DIR);

    std::string store(const std::string& name) {
        stores_.push_back((fs::path(::testing::TempDir()) / ("quarvel-rec-" + std::to_string(::getpid()) + "-" + name + ".db")).string());
        return stores_.back();
    }
    void TearDown() override {
        std::error_code ec;
        for (const std::string& s : stores_) fs::remove(s, ec);
    }
    std::vector<std::string> stores_;

    // Plays `script` and returns what was recorded.
    std::string record(const std::string& script, const std::string& os) {
        HeadlessApp app(content, {store("record"), true, os});
        Target t = app.start();
        Driver driver(t, app.log(), out);
        driver.onRestart([&app] { return app.restart(); });
        Recorder recorder(*t.stage, *t.hooks, "--os " + os);
        driver.record(&recorder);
        auto r = driver.run(ScriptParser::parse(script));
        EXPECT_TRUE(r.ok) << r.message;
        return recorder.script(driver.ended());
    }

    Driver::Result replay(const std::string& recorded, const std::string& os) {
        HeadlessApp app(content, {store("replay"), true, os});
        Driver d(app.start(), app.log(), out);
        d.onRestart([&app] { return app.restart(); });
        return d.run(ScriptParser::parse(recorded));
    }

    std::ostringstream out;
};

const char* const kIntoRoomOne = "wait 8100\ntap /play_btn\nwait 800\ntap /next_btn\n";

TEST_F(RecordReplay, APlayRecordedReplaysToTheSameState) {
    const std::string play = std::string(kIntoRoomOne) +
        "tap /holder/dor/sk2\nwait 500\n"                          // a pickup in the room
        "tap /holder/dor/m3\nwait 100\n"                           // a close-up
        "tap @Symbol48_95/sk\nwait 500\ntap @Symbol48_95/sk1\nwait 500\n"
        "select 1\ntap @Symbol48_95/w1\nwait 100\n"                // an item applied
        "press /hot_btn\nwait 600\nrelease\n"                      // a held press
        "background\nwait 2000\nforeground\nwait 100\n"
        "tap /holder/Down_btn\nwait 250\n"
        "key back\nwait 1000\ntap /ext_level/exNo\nwait 100\n";
    std::string recorded = record(play, "android");

    for (const char* line : {"# args: --os android\n", "\ntap /holder/dor/m3\n", "\nbackground\n", "\nforeground\n",
                             "\nkey back\n", "\ntap /ext_level/exNo\n", "\npress /hot_btn\n", "\nrelease\n",
                             "\nexpect screen main\n", "\nexpect inventory 7 1 10\n", "\nexpect var TopCount 0\n"})
        EXPECT_NE(recorded.find(line), std::string::npos) << line << "\n" << recorded;
    // Every field of the record is checked.
    size_t fields = 0;
    for (size_t at = recorded.find("\nexpect var "); at != std::string::npos; at = recorded.find("\nexpect var ", at + 1)) ++fields;
    EXPECT_EQ(fields, MyVar::fields().size());
    EXPECT_EQ(recorded.find("give"), std::string::npos);  // everything came in by play

    auto r = replay(recorded, "android");
    EXPECT_TRUE(r.ok) << r.message << "\n" << recorded;

    // The recording is of this play: on a store whose game went on further, it fails.
    r = replay(std::string(kIntoRoomOne) + "tap /holder/dor/sk2\nwait 500\n" +
               recorded.substr(recorded.find("expect screen")), "android");
    EXPECT_FALSE(r.ok);
}

// A play that ends the application checks the state before the input that ended it.
TEST_F(RecordReplay, APlayEndedByTheExitDialogIsCheckedBeforeItsLastTap) {
    std::string recorded = record(std::string(kIntoRoomOne) + "tap /holder/dor/sk2\nwait 500\nkey back\nwait 1000\ntap /ext_level/exYes\n",
                                  "android");
    const size_t expect = recorded.find("expect screen main"), yes = recorded.find("tap /ext_level/exYes");
    ASSERT_NE(expect, std::string::npos) << recorded;
    ASSERT_NE(yes, std::string::npos) << recorded;
    EXPECT_LT(expect, yes) << recorded;
    auto r = replay(recorded + "expect called device.quit\n", "android");
    EXPECT_TRUE(r.ok) << r.message << "\n" << recorded;
}

TEST(RecorderPaths, NameUnnamedClipsByTheirClassOnlyWhereThatFindsThem) {
    ContentLibrary content = ContentLibrary::load(QV_CONTENT_DIR);
    HeadlessApp app(content, {(fs::path(::testing::TempDir()) / "quarvel-rec-paths.db").string(), true, "linux"});
    Target t = app.start();
    Driver d(t, app.log());
    ASSERT_TRUE(d.run(ScriptParser::parse(std::string(kIntoRoomOne) + "tap /holder/dor/m3\nwait 100\n")).ok);
    Clip* sk = t.stage->find("@Symbol48_95/sk");
    ASSERT_NE(sk, nullptr);
    std::string path = Recorder::pathTo(*t.stage, *sk);
    EXPECT_EQ(t.stage->find(path), sk) << path;
    EXPECT_EQ(Recorder::pathTo(*t.stage, *t.stage->root()), "");  // the root is not a place
}

}  // namespace
}  // namespace qv::driver
