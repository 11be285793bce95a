// The play mechanics on the real root: building a room of 14 hotspots and opening one of
// its close-ups; one tick while an item flies into the strip and the strip scrolls back.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_game.h"
#include "play/hotspot_room.h"

namespace {

qv::ContentLibrary benchContent() {
    qv::ContentLibrary lib = qv::ContentLibrary::load(QV_CONTENT_DIR);
    lib.addClipsFolder(std::string(QV_TEST_FIXTURES) + "/play/clips", QV_TEST_FIXTURES);
    lib.validate();
    return lib;
}

const qv::RoomRow kBenchRoom{"BenchRoom",
                             {{1, nullptr, nullptr}, {2, nullptr, nullptr}, {3, nullptr, nullptr}, {4, nullptr, nullptr},
                              {5, nullptr, nullptr}, {6, nullptr, nullptr}, {7, nullptr, nullptr}, {8, nullptr, nullptr},
                              {9, nullptr, nullptr}, {10, nullptr, nullptr}, {11, nullptr, nullptr}, {12, nullptr, nullptr},
                              {13, nullptr, nullptr}, {14, nullptr, nullptr}},
                             nullptr};

// The game on a room screen.
struct Game : qv::bench::BenchGame {
    Game() : BenchGame(benchContent(), "quarvel-play-bench.db", [](qv::Stage& s, qv::Play& a) { qv::bindRoom(s, a, kBenchRoom); }) {
        toRoomOne();
    }
};

void BM_BuildRoomOf14HotspotsAndOpenOne(benchmark::State& state) {
    Game g;
    qv::Clip& holder = *g.ads->rootChild("holder");
    for (auto _ : state) {
        if (qv::Clip* old = holder.child("dor")) holder.removeChild(old);
        qv::Clip& room = g.host.stage.buildInto(holder, 0, "BenchRoom", "dor");
        qv::HotspotRoom::of(room)->open(7);
        g.host.stage.runFor(10);  // the 10 ms opening step
        if (room.child("m7")->currentFrame() != 2) state.SkipWithError("the close-up did not open");
        g.host.stage.runFor(30);  // back onto the frame grid
        room.behaviour<qv::HotspotRoom>()->endFun();
    }
}
BENCHMARK(BM_BuildRoomOf14HotspotsAndOpenOne)->Unit(benchmark::kMicrosecond);

// Ten ticks a flight, each with its draw list made: the time reported is for ten ticks.
void BM_TenTicksWhileAnItemFliesAndTheStripScrolls(benchmark::State& state) {
    Game g;
    qv::Clip& content = *g.ads->play().inventory.stripContent();
    int id = 1;
    for (auto _ : state) {
        state.PauseTiming();
        // A new item while the strip shows its second page: it flies and the strip scrolls back.
        g.ads->array.clear();
        content.setY(-390);
        g.ads->subtakeInv(id);
        g.ads->saveFun();  // in play the pickup's own tick saves it; the flight's ticks do not
        id = id % 60 + 1;
        state.ResumeTiming();
        for (int i = 0; i < 10; ++i) {  // the 0.4 s flight
            g.host.stage.tick(g.host.stage.now() + qv::Stage::kFrameMs);
            benchmark::DoNotOptimize(g.host.stage.drawList());
        }
    }
}
BENCHMARK(BM_TenTicksWhileAnItemFliesAndTheStripScrolls)->Unit(benchmark::kMicrosecond);

}  // namespace
