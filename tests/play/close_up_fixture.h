#pragma once
// The play fixture with the helpers of close-up tests: close-ups put straight into the room
// of the current screen, touch points found through the driver's hit test, and raw taps.
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "play_fixture.h"

namespace qv::test {

struct CloseUpFixture : PlayFixture {
    explicit CloseUpFixture(const std::string& fixture) : PlayFixture(fixture) {}

    Clip& room() { return *stage.find("/holder/dor"); }
    // A close-up put straight into the room, in the place where the hotspots open theirs.
    Clip& put(const std::string& cls) {
        if (Clip* old = room().child("cu")) room().removeChild(old);
        Clip& c = stage.buildInto(room(), static_cast<int>(room().children().size()), cls, "cu");
        c.setPosition(150, 60);
        return c;
    }
    // Where a tap on the clip lands now; the test fails if nothing of it can be touched.
    Point pointOn(const std::string& path) {
        std::ostringstream out;
        driver::Driver d(target(), log, out);
        std::string why;
        Clip* c = stage.find(path);
        EXPECT_NE(c, nullptr) << path;
        auto p = c ? d.touchPoint(*c, &why) : std::nullopt;
        EXPECT_TRUE(p.has_value()) << why;
        return p.value_or(Point{0, 0});
    }
    // A press and a release at a point, whatever takes them.
    void tapAt(Point p) {
        stage.queuePress(p);
        stage.runFor(Stage::kFrameMs);
        stage.queueRelease(p);
        stage.runFor(Stage::kFrameMs);
    }
    bool inputOn() { return ads->root().touchable() && ads->root().childrenTouchable(); }
    std::vector<int> held() { return ads->array; }
};

}  // namespace qv::test
