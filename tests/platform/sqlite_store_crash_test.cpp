// The store under kills: a child process saves the game again and again and is killed with
// SIGKILL at a random moment, a few hundred times over the same file. After every kill the
// store must open whole, offer Continue, and hold exactly one complete save: every stored
// field from the same save, never older than the save found after the previous kill.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "kill_child.h"
#include "game/rooms.h"
#include "platform/common/sqlite_store.h"
#include "state/save_record.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// The game as the n-th save holds it: every stored field carries n, so that fields of two
// different saves cannot pass for one.
LoadedGame gameOf(int n) {
    LoadedGame g;
    int i = 0;
    for (const auto& f : MyVar::fields()) {
        if (!f.stored) continue;
        ++i;
        switch (f.kind) {
            case FieldKind::Bool: f.set(g.var, (n + i) % 2 ? "true" : "false"); break;
            case FieldKind::Int: f.set(g.var, std::to_string(n + i)); break;
            case FieldKind::Number: f.set(g.var, std::to_string(n) + ".5"); break;
            case FieldKind::Text: f.set(g.var, "save " + std::to_string(n)); break;
            case FieldKind::IntList: break;
        }
    }
    g.var.lastFrame = 4 + n % 4;
    g.root.timerunss = n;
    g.root.score = 7 * n;
    g.root.timeCnt = n % 360;
    g.root.min = std::to_string(n / 60);
    g.root.sec = std::to_string(n % 60);
    g.root.array = {1 + n % 61, 1 + (n + 1) % 61};
    return g;
}

// Opens the store, says it is ready, and saves for ever.
template <class Ready>
[[noreturn]] void saveForever(const std::string& path, Ready ready) {
    platform::SqliteStore store(path);
    const LoadResult last = readGame(store, roomFrames());
    int n = last.ok() ? last.game->root.timerunss : 0;
    ready();
    for (;;) {
        const LoadedGame g = gameOf(++n);
        if (!writeGame(g.var, g.root, store)) _exit(3);
    }
}

// How long one save takes on this machine now, the median of a few, in microseconds.
long oneSaveUs(const fs::path& scratch) {
    platform::SqliteStore store(scratch.string());
    std::vector<long> us;
    for (int n = 1; n <= 7; ++n) {
        const LoadedGame g = gameOf(n);
        const auto t0 = std::chrono::steady_clock::now();
        writeGame(g.var, g.root, store);
        us.push_back(std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(us.begin(), us.end());
    return us[us.size() / 2];
}

// Every stored field of `got` is the one of save n.
void expectOneSave(const LoadedGame& got, int n) {
    const LoadedGame want = gameOf(n);
    for (const auto& f : MyVar::fields())
        if (f.stored) {
            ASSERT_EQ(f.get(got.var), f.get(want.var)) << f.name << " is not from save " << n;
        }
    for (const auto& f : RootRecord::fields())
        if (f.stored) {
            ASSERT_EQ(f.get(got.root), f.get(want.root)) << f.name << " is not from save " << n;
        }
}

TEST(SqliteStoreCrash, KilledWhileSavingTheStoreHoldsExactlyOneCompleteSave) {
    const fs::path dir = fs::temp_directory_path() / ("quarvel-store-crash-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "quarvel.db").string();

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    // Kills fall within the first few saves: the range follows what one save takes here (a
    // loaded machine or the sanitizers make it many times longer), and is at least 8 ms.
    std::uniform_int_distribution<int> delayUs(0, std::max(8000, 3 * static_cast<int>(oneSaveUs(dir / "timing.db"))));

    int last = 0, midSave = 0;
    constexpr int kRounds = 300;
    for (int round = 0; round < kRounds; ++round) {
        const int delay = delayUs(rng);
        SCOPED_TRACE("round " + std::to_string(round) + ", killed " + std::to_string(delay) + " us into saving");
        ASSERT_NO_FATAL_FAILURE(testing::killWhileRunning(
            std::chrono::microseconds(delay), [&](auto ready) { saveForever(path, ready); }, true));
        // A journal left behind means the kill came in the middle of a save.
        if (fs::exists(path + "-journal")) ++midSave;

        platform::SqliteStore store(path);
        ASSERT_EQ(store.lastError(), "") << "the store did not open whole";
        ASSERT_FALSE(fs::exists(path + ".bad-1")) << "the store was taken for a damaged one";
        if (store.size() == 0) {
            ASSERT_EQ(last, 0) << "a complete save was lost";
            continue;
        }
        std::string why;
        ASSERT_TRUE(canContinue(store, roomFrames(), &why)) << why;
        const LoadResult loaded = readGame(store, roomFrames());
        const int n = loaded.game->root.timerunss;
        ASSERT_GE(n, last) << "the store went back to an older save";
        expectOneSave(*loaded.game, n);
        last = n;
    }
    EXPECT_GT(last, 0) << "no save ever completed";
    EXPECT_GT(midSave, 0) << "no kill came in the middle of a save";
    fs::remove_all(dir);
}

}  // namespace
}  // namespace qv
