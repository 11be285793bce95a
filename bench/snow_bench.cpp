// The snow component with its defaults (1024 flakes): building it, one frame update, making
// its draw items, and drawing them in the software renderer over a full 800x480 target.
#include <benchmark/benchmark.h>

#include "effects/snow_effect.h"
#include "engine/content.h"
#include "engine/software_renderer.h"
#include "engine/stage.h"

namespace {

using namespace qv;

// A stage whose root holds one built snow component.
struct SnowScene {
    ContentLibrary content;
    Stage stage{content, nullptr};
    ClipPtr root = stage.makeEmpty("root");
    ClipPtr holder = stage.makeEmpty("snow");
    SnowEffect* snow = nullptr;

    SnowScene() {
        stage.setRoot(root);
        root->addChild(holder);
        SnowEffect& s = SnowEffect::attach(*holder, stage);
        s.seed = 1;
        s.setComponentInspectorSetting(false);
        snow = &s;
    }
};

void BM_SnowBuild(benchmark::State& state) {
    ContentLibrary content;
    for (auto _ : state) {
        Stage stage(content, nullptr);
        ClipPtr holder = stage.makeEmpty("snow");
        SnowEffect& s = SnowEffect::attach(*holder, stage);
        s.seed = 1;
        s.setComponentInspectorSetting(false);
        benchmark::DoNotOptimize(s.flakeCount());
    }
}
BENCHMARK(BM_SnowBuild)->Unit(benchmark::kMillisecond);

// Averages the frames that move all 32 layers and those that move the near 8.
void BM_SnowUpdate(benchmark::State& state) {
    SnowScene scene;
    scene.snow->setWind(0.3);
    for (auto _ : state) {
        scene.snow->update();
        benchmark::ClobberMemory();
    }
    state.counters["flakes"] = scene.snow->flakeCount();
}
BENCHMARK(BM_SnowUpdate)->Unit(benchmark::kMicrosecond);

// The draw hook appending one item per flake, as the stage does when the snow moved.
void BM_SnowDrawList(benchmark::State& state) {
    SnowScene scene;
    for (auto _ : state) {
        scene.snow->update();
        benchmark::DoNotOptimize(scene.stage.drawList().items.data());
    }
}
BENCHMARK(BM_SnowDrawList)->Unit(benchmark::kMicrosecond);

void BM_SnowSoftwareDraw(benchmark::State& state) {
    SnowScene scene;
    scene.snow->update();
    DrawList list = scene.stage.drawList();
    Image target(Stage::kWidth, Stage::kHeight);
    for (auto _ : state) {
        SoftwareRenderer::draw(list, target);
        benchmark::DoNotOptimize(target.px.data());
    }
    state.counters["items"] = double(list.items.size());
}
BENCHMARK(BM_SnowSoftwareDraw)->Unit(benchmark::kMillisecond);

}  // namespace
