// A stored count of a counted item that no play can reach is mended when the game continues,
// with one line saying so, and the item's use can then be finished: both units of the ivory
// piece go into the ivory lock of room four, which opens.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "driver/driver.h"
#include "driver/headless_app.h"
#include "driver/script.h"
#include "platform/common/sqlite_store.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

const ContentLibrary& content() {
    static const ContentLibrary lib = ContentLibrary::load(QV_CONTENT_DIR);
    return lib;
}

driver::Driver::Result play(const std::string& store, bool fresh, const std::string& script) {
    driver::HeadlessApp app(content(), {store, fresh, "linux"});
    std::ostringstream out;
    driver::Driver d(app.start(), app.log(), out);
    return d.run(driver::ScriptParser::parse(script));
}

// Room four open, the ivory piece taken `units` times, the game saved in room four.
std::string saveWithIvory(int units) {
    std::string s = "wait 8100\ntap /play_btn\nwait 800\ntap /next_btn\nset piece_hitted2 true\nset screen f3\nwait 500\n";
    for (int i = 0; i < units; ++i) s += "give 27\nwait 500\n";
    return s + "expect var IconCount " + std::to_string(units) + "\nbackground\nwait 100\n";
}

// Continues, checks the mended count, and puts every unit into the lock.
std::string continueAndUse(int units) {
    std::string s = "wait 8100\ntap /loadbtn\nwait 500\nexpect screen f3\nexpect inventory 27\n"
                    "expect var IconCount " + std::to_string(units) + "\n"
                    "expect /pannals/content/md27/gtxt text \"" + std::to_string(units) + "\"\n"
                    "tap /holder/dor/m3\nwait 100\n";
    for (int i = 1; i <= units; ++i) s += "select 27\ntap @Symbol97_725/w1\nwait 100\nexpect var ivory_hitted" + std::to_string(i) + " true\n";
    return s + "expect inventory\nexpect var IconCount 0\n";
}

TEST(CountedStore, ACountOutsideItsBoundsIsMendedAndTheItemsUseFinishes) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        int units;       // taken in play
        double stored;   // what the store is made to hold
    };
    const Case cases[] = {{1, -1}, {1, -5}, {1, 0}, {1, 1e18}, {1, nan}, {1, 0.5},
                          {2, -1}, {2, 0}, {2, 3}, {2, 1e18}, {2, nan}, {2, 1.5}};
    const std::string store = (fs::path(::testing::TempDir()) / ("quarvel-counted-" + std::to_string(::getpid()) + ".db")).string();
    for (const Case& c : cases) {
        SCOPED_TRACE("units " + std::to_string(c.units) + ", stored " + std::to_string(c.stored));
        auto saved = play(store, true, saveWithIvory(c.units));
        ASSERT_TRUE(saved.ok) << saved.message;
        {
            platform::SqliteStore s(store);
            s.set("IconCount", c.stored);
            ASSERT_TRUE(s.flush()) << s.lastError();
        }
        ::testing::internal::CaptureStderr();
        auto continued = play(store, false, continueAndUse(c.units));
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(continued.ok) << continued.message;
        // One line, naming the count, what it held and what it holds now.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find("count IconCount of item 27"), std::string::npos) << err;
        EXPECT_NE(err.find("it holds " + std::to_string(c.units) + ","), std::string::npos) << err;
    }
    // A count within its bounds is left as it is, without a line.
    ASSERT_TRUE(play(store, true, saveWithIvory(2)).ok);
    ::testing::internal::CaptureStderr();
    auto r = play(store, false, continueAndUse(2));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(r.ok) << r.message;
    std::error_code ec;
    fs::remove(store, ec);
}

}  // namespace
}  // namespace qv::test
