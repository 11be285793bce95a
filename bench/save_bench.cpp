// Saving the whole game with a durable write, and reading it back for Continue.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "game/rooms.h"
#include "platform/common/sqlite_store.h"
#include "state/my_var.h"
#include "state/root_record.h"
#include "state/save_record.h"

namespace {

std::string freshPath(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / "quarvel-bench";
    std::filesystem::create_directories(dir);
    auto p = dir / name;
    std::filesystem::remove(p);
    return p.string();
}

// A game well under way: half the flags set, a full strip, a running clock.
void fillGame(qv::MyVar& var, qv::RootRecord& root) {
    int i = 0;
    for (const auto& f : qv::MyVar::fields())
        if (f.kind == qv::FieldKind::Bool && (i++ % 2 == 0)) f.set(var, "true");
    var.lastFrame = 6;
    root.array = {12, 3, 40, 27, 36, 5, 61, 18, 9, 22, 45, 30};
    root.timerunss = 1234;
    root.score = 1234 * 7;
    root.min = "20";
    root.sec = "34";
    root.timeCnt = 126;
}

void BM_SaveGameDurably(benchmark::State& state) {
    qv::platform::SqliteStore store(freshPath("save.db"));
    qv::MyVar var;
    qv::RootRecord root;
    fillGame(var, root);
    for (auto _ : state) {
        root.timerunss++;  // something changes between saves, as in play
        if (!qv::writeGame(var, root, store)) state.SkipWithError("the save failed");
    }
}
BENCHMARK(BM_SaveGameDurably)->Unit(benchmark::kMillisecond);

void BM_LoadGame(benchmark::State& state) {
    std::string path = freshPath("load.db");
    {
        qv::platform::SqliteStore store(path);
        qv::MyVar var;
        qv::RootRecord root;
        fillGame(var, root);
        qv::writeGame(var, root, store);
    }
    // Continue opens the store at launch and reads every key back.
    for (auto _ : state) {
        qv::platform::SqliteStore store(path);
        qv::LoadResult r = qv::readGame(store, qv::roomFrames());
        if (!r.ok()) state.SkipWithError(r.error.c_str());
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMillisecond);

}  // namespace
