// The loader's animation against the frames the shell acts on: by the interstitial at frame 134
// the key stands in the keyhole and has turned and the shackle is open, and the bar and its
// percentage are full when the menu comes (800 ms after that interstitial, or at the last frame).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/content.h"
#include "engine/stage.h"

namespace qv {
namespace {

struct Loader : ::testing::Test {
    ContentLibrary content = ContentLibrary::load(QV_CONTENT_DIR);
    Stage stage{content, nullptr};
    ClipPtr loader = stage.build("Symbol6copy21_1", "mainloadmc");

    Clip& at(int frame, const std::string& child) {
        loader->showFrame(frame);
        Clip* c = loader->child(child);
        if (!c) throw std::runtime_error("the loader places no " + child + " on frame " + std::to_string(frame));
        return *c;
    }
    std::string percentShown(int frame) {
        loader->showFrame(frame);
        std::string shown;
        for (const ClipPtr& c : loader->children())
            if (c->text().rfind("Loading", 0) == 0) shown += c->text();
        return shown;
    }
};

TEST_F(Loader, TheKeyIsInTheKeyholeAndTurnedAndTheShackleOpenByTheInterstitial) {
    constexpr int kInterstitial = 134;
    // The key's tip is its origin; the keyhole is the middle of the plate over it.
    Clip& plate = at(kInterstitial, "plate");
    Clip& key = at(kInterstitial, "key");
    EXPECT_NEAR(key.x(), plate.x() + 24, 1);
    EXPECT_NEAR(key.y(), plate.y() + 24, 1);
    EXPECT_DOUBLE_EQ(key.rotation(), -90) << "standing in the keyhole, bow up, not lying beside it";
    EXPECT_LT(key.scaleY(), key.scaleX() / 2) << "turned a quarter about its shaft: the bow seen edge-on";
    EXPECT_LT(at(kInterstitial, "shackle").rotation(), -10) << "swung open";
    // Before its approach the key lies beside the lock, and the shackle is shut.
    EXPECT_GT(at(90, "key").x(), at(90, "lock").x() + 128);
    EXPECT_DOUBLE_EQ(at(90, "shackle").rotation(), 0);
}

TEST_F(Loader, TheBarIsFullWhenTheMenuComes) {
    const int afterInterstitial = 134 + 800 / Stage::kFrameMs;
    for (int frame : {afterInterstitial, loader->totalFrames()}) {
        EXPECT_DOUBLE_EQ(at(frame, "bar").scaleX(), 1) << "frame " << frame;
        EXPECT_EQ(percentShown(frame), "Loading\u2026 100%") << "frame " << frame;
    }
    EXPECT_LT(at(afterInterstitial - 10, "bar").scaleX(), 1);
    EXPECT_EQ(percentShown(1), "Loading\u2026 0%");
}

}  // namespace
}  // namespace qv
