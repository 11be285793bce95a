#pragma once
// A stage over the engine's fixture content, with a virtual clock and no pictures drawn.
#include <gtest/gtest.h>

#include <string>

#include "engine/content.h"
#include "engine/stage.h"

namespace qv::test {

inline ContentLibrary fixtureContent() { return ContentLibrary::load(std::string(QV_TEST_FIXTURES) + "/engine", QV_FONT_DIR); }

struct StageFixture : ::testing::Test {
    ContentLibrary content = fixtureContent();
    Stage stage{content, nullptr};

    // Builds `cls` as the root.
    Clip& root(const std::string& cls) {
        stage.setRoot(stage.build(cls, "root"));
        return *stage.root();
    }
    void tap(Point p) {
        stage.queuePress(p);
        stage.tick(stage.now() + Stage::kFrameMs);
        stage.queueRelease(p);
        stage.tick(stage.now() + Stage::kFrameMs);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) stage.tick(stage.now() + Stage::kFrameMs);
    }
};

}  // namespace qv::test
