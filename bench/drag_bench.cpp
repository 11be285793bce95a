// One frame of the machine's drag on the real root: the pointer moves, the record trails it
// (the per-frame listener, in a whole stage tick) and the pixel-accurate overlap test of the
// record and the turntable that a release over it would make.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "driver/headless_platform.h"
#include "platform/common/sqlite_store.h"
#include "rooms/room_two/room_two_machine.h"
#include "shell/ads.h"
#include "shell/settings.h"

namespace {

struct MachineOpen {
    qv::ContentLibrary content = qv::ContentLibrary::load(QV_CONTENT_DIR);
    qv::platform::CallLog log;
    qv::driver::HeadlessPlatform host{content, log, "linux"};
    std::string path = (std::filesystem::temp_directory_path() / "quarvel-drag-bench.db").string();
    std::unique_ptr<qv::Ads> ads;
    qv::Clip* record = nullptr;
    qv::Clip* turntable = nullptr;

    explicit MachineOpen(double rasterScale) {
        std::filesystem::remove(path);
        host.platform.openStore = [this](const std::string&) { return std::make_unique<qv::platform::SqliteStore>(path); };
        ads = std::make_unique<qv::Ads>(host.stage, host.platform, qv::Settings::load(QV_CONTENT_DIR));
        qv::bindRoomTwoMachine(host.stage, ads->play());
        host.stage.setRasterScale(rasterScale);
        ads->start();
        host.stage.runFor(8100);
        ads->root().showFrame("main");
        host.stage.runFor(400);
        qv::Clip& holder = *ads->rootChild("holder");
        qv::Clip& cu = host.stage.buildInto(holder, static_cast<int>(holder.children().size()), "Symbol55_496", "cu");
        record = cu.child("m1");
        turntable = cu.child("dd");
        host.stage.queuePress(record->localToGlobal({0, 0}));
        host.stage.runFor(qv::Stage::kFrameMs);
    }
    ~MachineOpen() {
        ads.reset();
        std::filesystem::remove(path);
    }
};

void BM_DragFrameOfTheMachinesRecord(benchmark::State& state) {
    MachineOpen g(state.range(0) / 100.0);
    qv::Stage& stage = g.host.stage;
    // The pointer sways over the turntable, so that the record overlaps it and the test looks
    // at the pixels of both (its costly case).
    const qv::Point a{440, 168}, b{462, 160};
    stage.queueMove(a);
    stage.runFor(qv::Stage::kFrameMs * 30);
    if (!stage.shapesOverlap(*g.record, *g.turntable)) state.SkipWithError("the record does not reach the turntable");
    bool toB = true;
    for (auto _ : state) {
        stage.queueMove(toB ? b : a);
        toB = !toB;
        stage.tick(stage.now() + qv::Stage::kFrameMs);
        benchmark::DoNotOptimize(stage.shapesOverlap(*g.record, *g.turntable));
    }
    if (!g.record->onStage()) state.SkipWithError("the record was placed or left the stage");
}
// Pictures rasterised at the stage's own scale (as headless) and at a phone's (1080 px high).
BENCHMARK(BM_DragFrameOfTheMachinesRecord)->Arg(100)->Arg(225)->Unit(benchmark::kMicrosecond);

}  // namespace
