// Saving the game: 300 keys of mixed kinds set and flushed durably in one transaction.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/common/sqlite_store.h"

namespace {

namespace fs = std::filesystem;

// The kind follows key % 4, so 300 keys give 75 of each. The round enters every value, so no key
// keeps its value from one round to the next: key 5 goes from 3.5 in round 1 to 4.5 in round 2.
qv::platform::StoreValue mixedValue(int key, int round) {
    switch (key % 4) {
        case 0: return (key + round) % 2 == 0;
        case 1: return key * 0.5 + round;
        case 2: return "room " + std::to_string(key) + " seen in round " + std::to_string(round);
        default: return std::vector<int>(12, key + round);
    }
}

void BM_StoreSet300AndFlush(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("quarvel-store-bench-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::vector<std::string> keys;
    // Built ahead of the loop to stay out of the timing; the values are made inside it and count.
    for (int k = 0; k < 300; ++k) keys.push_back("save.key" + std::to_string(k));
    {
        // This scope closes the store before its folder is removed.
        qv::platform::SqliteStore store((dir / "save.db").string());
        int round = 0;
        for (auto _ : state) {
            ++round;
            for (int k = 0; k < 300; ++k) store.set(keys[k], mixedValue(k, round));
            if (!store.flush()) {
                state.SkipWithError(store.lastError().c_str());
                break;
            }
        }
    }
    fs::remove_all(dir);
}
// Wall time, since waiting on the disk uses no processor time.
BENCHMARK(BM_StoreSet300AndFlush)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
