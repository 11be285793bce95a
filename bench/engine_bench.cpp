// The engine's tick: a tree of 500 clips of which 50 play.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/content.h"
#include "engine/stage.h"

namespace {

void BM_TickOf500ClipsWith50Playing(benchmark::State& state) {
    qv::ContentLibrary content = qv::ContentLibrary::load(std::string(QV_TEST_FIXTURES) + "/engine", "/usr/share/fonts/truetype/quicksand");
    qv::Stage stage(content, nullptr);
    auto root = stage.makeEmpty("root");
    stage.setRoot(root);
    // Ten groups of fifty: five playing clips and forty-five still ones in each.
    for (int g = 0; g < 10; ++g) {
        auto group = stage.makeEmpty("g" + std::to_string(g));
        for (int i = 0; i < 45; ++i) {
            auto c = stage.makeEmpty("c" + std::to_string(i));
            c->setPosition(i * 3, g * 40);
            group->addChild(c);
        }
        for (int i = 0; i < 5; ++i) {
            auto s = stage.build("Spinner", "s" + std::to_string(i));
            s->playFrom(1);
            group->addChild(s);
        }
        root->addChild(group);
    }
    int64_t t = 0;
    for (auto _ : state) {
        t += qv::Stage::kFrameMs;
        stage.tick(t);
    }
    state.counters["clips"] = 10 * (1 + 50);
}
BENCHMARK(BM_TickOf500ClipsWith50Playing)->Unit(benchmark::kMicrosecond);

}  // namespace
