// A soak run: many random touches, keys and lifecycle events over every screen. It must end
// without a crash or a sanitizer report, and no progress flag may go from true to false within
// a game (only Play again resets the record).
#include <random>
#include <set>
#include <string>
#include <vector>

#include "play_fixture.h"

namespace qv::test {
namespace {

struct Soak : PlayFixture {};

TEST_F(Soak, RandomTouchesNeverCrashOrUndoProgress) {
    ads->start();
    ads->registerHooks(hooks);
    const auto& fields = MyVar::fields();
    size_t firstFlag = 0;
    while (firstFlag < fields.size() && std::string(fields[firstFlag].name) != "blue_taken") ++firstFlag;
    ASSERT_LT(firstFlag, fields.size());
    std::vector<std::string> before(fields.size());

    std::set<std::string> screens;
    std::mt19937 rng(20261222);
    std::uniform_real_distribution<double> x(0, Stage::kWidth), y(0, Stage::kHeight);
    std::uniform_int_distribution<int> what(0, 99);
    for (int step = 0; step < 4000; ++step) {
        for (size_t i = firstFlag; i < fields.size(); ++i) before[i] = fields[i].get(ads->var);
        const bool newGame = ads->screen() == "finalpages";  // Play again may reset the record
        int w = what(rng);
        if (w < 80) {
            Point p{x(rng), y(rng)};
            stage.queuePress(p);
            stage.runFor(Stage::kFrameMs);
            stage.queueRelease(p);
        } else if (w < 84) {
            host.device.pressKey(platform::DeviceKey::Back);
        } else if (w < 88) {
            host.device.deactivate();
            stage.runFor(Stage::kFrameMs);
            host.device.activate();
        } else if (w < 91) {
            host.network.setConnected(w % 2 == 0);
        } else if (w < 93) {
            if (ads->onRoomScreen()) hooks.give(1 + static_cast<int>(rng() % 61));
        }
        stage.runFor(Stage::kFrameMs * (1 + static_cast<int>(rng() % 8)));
        screens.insert(ads->screen());
        if (newGame) continue;
        for (size_t i = firstFlag; i < fields.size(); ++i)
            ASSERT_FALSE(before[i] == "true" && fields[i].get(ads->var) == "false")
                << fields[i].name << " went from true to false at step " << step;
    }
    // The touches reached the rooms, not only the menu.
    EXPECT_TRUE(screens.count("main")) << "screens seen: " << screens.size();
    EXPECT_TRUE(screens.count("playpage"));
}

}  // namespace
}  // namespace qv::test
