// The save that follows a pickup in play: the game in room one on the real store, an item
// taken as its pickup takes it (flag set, item listed, flight started), and the tick at whose
// end the game is written to the device in one durable transaction.
#include <benchmark/benchmark.h>

#include "bench_game.h"
#include "game/rooms.h"
#include "play/item_catalogue.h"
#include "state/save_record.h"

namespace {

struct RoomOne : qv::bench::BenchGame {
    RoomOne() : BenchGame(qv::ContentLibrary::load(QV_CONTENT_DIR), "quarvel-autosave-bench.db",
                          [](qv::Stage& s, qv::Play& p) { qv::bindRooms(s, p); }) {
        toRoomOne();
    }
};

void BM_SaveAfterPickup(benchmark::State& state) {
    RoomOne g;
    int id = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (++id > 61) {
            // Every item is held: the strip is emptied for the next round of pickups.
            id = 1;
            for (const qv::ItemInfo& info : qv::allItems())
                for (const std::string& flag : info.pickupFlags) g.hooks.fields.at(flag).set("false");
            g.ads->array.clear();
            g.ads->var.IconCount = g.ads->var.IconCount1 = g.ads->var.IconCount2 = 0;
        }
        state.ResumeTiming();
        g.hooks.give(id);
        g.host.stage.runFor(qv::Stage::kFrameMs);  // the tick that ends in the save
        state.PauseTiming();
        g.host.stage.runFor(500);  // the flight lands
        state.ResumeTiming();
    }
    // What was timed did write the game: the device holds the strip as it is.
    qv::platform::SqliteStore device(g.path);
    qv::LoadResult r = qv::readGame(device, qv::roomFrames());
    if (!r.ok() || r.game->root.array != g.ads->array) state.SkipWithError("the pickups were not saved");
}
BENCHMARK(BM_SaveAfterPickup)->Unit(benchmark::kMillisecond);

// An idle tick in room one, with the progress check at its end (1) and without it (0): the
// difference is what the check costs the ticks that save nothing, which are nearly all.
void BM_IdleTickInRoomOne(benchmark::State& state) {
    RoomOne g;
    g.hooks.give(10);
    g.host.stage.runFor(500);
    if (state.range(0) == 0) g.host.stage.setAfterTick(nullptr);
    for (auto _ : state) g.host.stage.tick(g.host.stage.now() + qv::Stage::kFrameMs);
}
BENCHMARK(BM_IdleTickInRoomOne)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
