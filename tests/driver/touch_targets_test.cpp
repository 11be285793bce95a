// Every view the whole game passes, played on android with the banner up, holds each of its
// touch targets to the touch rules: a table of the views met and what each breaks, at the
// simulated banner's height and at a small phone's.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <iostream>
#include <sstream>

#include "driver/clip_paths.h"
#include "driver/driver.h"
#include "driver/headless_app.h"
#include "driver/script.h"
#include "engine/content.h"

namespace qv::driver {
namespace {

struct ViewRow {
    int firstLine = 0;
    size_t targets = 0;           // the most targets seen in it at once
    std::vector<std::string> faults;
};

class TouchTargetsOfTheWholeGame : public ::testing::TestWithParam<int> {};

TEST_P(TouchTargetsOfTheWholeGame, EveryViewKeepsTheRules) {
    const ContentLibrary content = ContentLibrary::load(QV_CONTENT_DIR);
    const auto script = ScriptParser::parseFile(std::string(QV_TEST_FIXTURES) + "/../scenarios/whole_game.play");
    const std::string store =
        ::testing::TempDir() + "/touch-targets-" + std::to_string(GetParam()) + "-" + std::to_string(::getpid()) + ".db";
    HeadlessApp app(content, {store, true, "android", false, double(GetParam())});
    std::ostringstream out;
    Driver driver(app.start(), app.log(), out);
    driver.onRestart([&app] { return app.restart(); });

    std::map<std::string, ViewRow> views;
    Rect smallest{0, 0, 1e9, 1e9};
    std::string smallestWhat;
    for (const Command& c : script) {
        auto r = driver.run({c});
        ASSERT_TRUE(r.ok) << r.message;
        if (driver.ended()) break;
        const std::string view = driver.view();
        ViewRow& row = views[view];
        if (!row.firstLine) row.firstLine = c.line;
        for (const TouchFault& f : driver.touchFaultsNow()) {
            std::string d = driver.describe(f);
            if (std::find(row.faults.begin(), row.faults.end(), d) == row.faults.end()) row.faults.push_back(d);
        }
        const Stage& stage = *driver.stage();
        if (!stage.root() || !stage.root()->childrenTouchable()) continue;
        size_t reached = 0;
        for (Clip* t : touchTargets(*stage.root())) {
            TouchReach at = reachClip(stage, *t, {}, /*armedOnly=*/true);
            if (!at.point) continue;
            ++reached;
            if (std::min(at.area.w, at.area.h) < std::min(smallest.w, smallest.h)) {
                smallest = at.area;
                smallestWhat = nameOf(*t) + " in " + view;
            }
        }
        row.targets = std::max(row.targets, reached);
    }
    // The play passes the menu, every room and many close-ups.
    EXPECT_GE(views.size(), 40u);
    for (const auto& [view, row] : views) {
        SCOPED_TRACE(view + " (first at line " + std::to_string(row.firstLine) + ")");
        EXPECT_TRUE(row.faults.empty()) << ::testing::PrintToString(row.faults);
    }
    // The table, for the record: each view, where the play first meets it, and its targets.
    for (const auto& [view, row] : views) out << view << ": line " << row.firstLine << ", " << row.targets << " targets\n";
    std::cout << views.size() << " views; the smallest touch area: " << smallestWhat << " " << smallest.w << "x" << smallest.h << "\n";
    EXPECT_GE(std::min(smallest.w, smallest.h), kMinTouchSide - 0.5);
    std::filesystem::remove(store);
}

INSTANTIATE_TEST_SUITE_P(BannerHeights, TouchTargetsOfTheWholeGame, ::testing::Values(50, 67));

}  // namespace
}  // namespace qv::driver
