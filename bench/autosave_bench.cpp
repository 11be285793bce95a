// The save that follows a pickup in play: the game in room one on the real store, an item
// taken as its pickup takes it (flag set, item listed, flight started), and the tick at whose
// end the game is written to the device in one durable transaction.
#include <benchmark/benchmark.h>

#include "bench_game.h"
#include "game/rooms.h"
#include "play/item_catalogue.h"
#include "state/save_record.h"

namespace {

struct RoomOne : BenchGame {
    RoomOne() : BenchGame(qv::ContentLibrary::load(QV_CONTENT_DIR), "quarvel-autosave-bench.db", qv::bindRooms) {}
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
    qv::LoadResult r = qv::readGame(device);
    if (!r.ok() || r.game->root.array != g.ads->array) state.SkipWithError("the pickups were not saved");
}
BENCHMARK(BM_SaveAfterPickup)->Unit(benchmark::kMillisecond);

}  // namespace
