/*
 * Checks how a game is saved, judged fit to continue, and loaded again. The tests fill a MyVar and
 * a RootRecord through their accessor tables, pass them to writeGame, then call canContinue and
 * readGame and compare field by field. Tests that need a real file open a SqliteStore in the
 * fixture's own directory; the others use a MemoryStore, whose values and flush result can be
 * altered directly. Across the refusal cases, canContinue and readGame must agree, since a game
 * offered for continuing has to load.
 */
#include "state/save_record.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "game/rooms.h"
#include "memory_store.h"
#include "platform/common/sqlite_store.h"
#include "record_values.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using platform::StoreValue;

constexpr size_t kStoredVarFields = 181;  // every field but the eight run fields
// With the 181 above and the version key, a saved store holds 188 keys; adding a stored field
// means raising one of these counts.
constexpr size_t kRootFields = 6;

// Compares the text form that each accessor returns, so one loop serves both record types. With
// storedOnly true the run fields are skipped.
template <class Record>
void expectSameFields(const Record& got, const Record& want, bool storedOnly) {
    for (const auto& f : Record::fields())
        if (f.stored || !storedOnly) {
            EXPECT_EQ(f.get(got), f.get(want)) << f.name;
        }
}

// A game in which every field has a non-default value; the run fields that are not stored
// are all true.
struct Game {
    MyVar var;
    RootRecord root;
    // The values also have to pass the loader's checks: lastFrame becomes 5, a room, and the
    // root's array gets 61, 1 and a third number from 2 to 7, so no entry repeats.
    Game() {
        testing::setAllNonDefault(var);
        testing::setAllNonDefault(root);
    }
};

class SaveRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests running in parallel from sharing a
        // database.
        dir_ = fs::temp_directory_path() /
               ("qv-save-record-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A leftover directory from an earlier process with the same id would otherwise supply old
        // keys.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path() const { return (dir_ / "quarvel.db").string(); }

    fs::path dir_;
};

TEST_F(SaveRecordTest, SaveThenLoadAfterReopenRestoresEveryStoredField) {
    const Game saved;
    {
        // The inner scope destroys this store before the file is opened again, so the values read
        // below come from disk.
        platform::SqliteStore store(path());
        std::string error = "untouched";
        ASSERT_TRUE(writeGame(saved.var, saved.root, store, &error)) << store.lastError();
        EXPECT_EQ(error, "untouched") << "the error is only written on failure";
    }
    platform::SqliteStore store(path());

    // Exactly the stored fields are keys, and the format's version: no run field, no run-time
    // handle, no `once`.
    EXPECT_EQ(store.size(), kStoredVarFields + kRootFields + 1);
    EXPECT_EQ(store.get(kStoreVersionKey), StoreValue(static_cast<double>(kStoreVersion)));
    for (const auto& f : MyVar::fields())
        EXPECT_EQ(store.get(f.name).has_value(), f.stored) << f.name;
    EXPECT_FALSE(store.get("once"));
    // Int fields are stored as doubles, so the expected value is 5.0 and not an int.
    EXPECT_EQ(store.get("lastFrame"), StoreValue(5.0));
    EXPECT_EQ(store.get("pframe").value().index(), 2u) << "Text is stored as text";
    EXPECT_EQ(store.get("blue_taken"), StoreValue(true));
    EXPECT_EQ(store.get("array"), StoreValue(saved.root.array));

    // The loading copy's run fields differ from the saved ones, and from their defaults.
    MyVar current;
    // The handle is expected back unchanged in the loaded record, so it must be carried over from
    // current.
    current.so = &store;
    int i = 0;
    // The counter advances only on run fields, which therefore get false, true, false and so on.
    // The saved game has them all true, so a load that took them from there would fail on the
    // false ones.
    for (const auto& f : MyVar::fields())
        if (!f.stored) f.set(current, i++ % 2 ? "true" : "false");

    std::string why;
    EXPECT_TRUE(canContinue(store, roomFrames(), &why)) << why;
    const LoadResult loaded = readGame(store, roomFrames(), current);
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    EXPECT_EQ(loaded.error, "");
    // The expected side changes per field: stored ones must match the saved game, run fields the
    // record passed in as current.
    for (const auto& f : MyVar::fields())
        EXPECT_EQ(f.get(loaded.game->var), f.get(f.stored ? saved.var : current)) << f.name;
    EXPECT_EQ(loaded.game->var.so, &store);
    expectSameFields(loaded.game->root, saved.root, false);
}

TEST_F(SaveRecordTest, MissingKeysGiveTheDefaults) {
    testing::MemoryStore store;
    store.set("lastFrame", 6.0);
    store.set("wood_taken3", true);
    const Game current;  // every stored field away from its default

    const LoadResult loaded = readGame(store, roomFrames(), current.var);
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    const MyVar& var = loaded.game->var;
    EXPECT_EQ(var.lastFrame, 6);
    EXPECT_TRUE(var.wood_taken3);
    EXPECT_FALSE(var.wood_taken2);
    // This default is 1, so filling missing keys with zero would be caught here.
    EXPECT_EQ(var.bgf, 1);
    EXPECT_EQ(var.pframe, "");
    EXPECT_EQ(var.IconCount, 0);
    EXPECT_TRUE(var.monopen) << "a run field keeps its current value";
    expectSameFields(loaded.game->root, RootRecord{}, false);
}

TEST_F(SaveRecordTest, EmptyStoreOrNoRoomCannotContinue) {
    testing::MemoryStore store;
    std::string why;
    EXPECT_FALSE(canContinue(store, roomFrames(), &why));
    EXPECT_NE(why, "");

    store.set("score", 70.0);  // something, but no room was ever recorded
    EXPECT_FALSE(canContinue(store, roomFrames(), &why));
    EXPECT_NE(why.find("\"lastFrame\""), std::string::npos) << why;

    store.set("lastFrame", 4.0);
    EXPECT_TRUE(canContinue(store, roomFrames(), &why)) << why;
    // The previous refusal left its text in why, so success has to clear it, unlike writeGame,
    // which leaves error alone.
    EXPECT_EQ(why, "");
}

TEST_F(SaveRecordTest, BadValuesRefuseTheWholeGameNamingTheKey) {
    struct Case {
        const char* key;
        StoreValue value;
    };
    // Covers wrong types, frames that are not rooms, a fraction or 1e12 for an integer, and lists
    // with an entry outside 1 to 61 or a repeated one.
    const Case cases[] = {
        {"blue_taken", 1.0},
        {"pframe", false},
        {"IconCount", std::string("2")},
        {"lastFrame", std::string("5")},
        {"lastFrame", 3.0},
        {"lastFrame", 8.0},
        {"lastFrame", 0.0},
        {"TopCount", 2.5},
        {"bgf", 1e12},
        {"score", std::vector<int>{1}},
        {"array", 3.0},
        {"array", std::vector<int>{4, 0}},
        {"array", std::vector<int>{62}},
        {"array", std::vector<int>{5, 9, 5}},
        // Values the clock and the score cannot reach: near the integer limit they would
        // overflow once the clock runs.
        {"timerunss", 2147483600.0},
        {"timerunss", static_cast<double>(kMaxPlaySeconds) + 1},
        {"timerunss", -1.0},
        {"score", 2147483645.0},
        {"score", -7.0},
        {"timeCnt", 361.0},
        {"timeCnt", std::numeric_limits<double>::quiet_NaN()},
        {"timeCnt", -1e308},
        {"version", 1.5},
        {"version", 0.0},
        {"version", std::string("1")},
    };
    Game good;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // A fresh store per case, shown to be continuable before one key is replaced, ties the
        // refusal to that key alone.
        testing::MemoryStore store;
        ASSERT_TRUE(writeGame(good.var, good.root, store));
        ASSERT_TRUE(canContinue(store, roomFrames()));
        store.set(c.key, c.value);

        std::string why;
        EXPECT_FALSE(canContinue(store, roomFrames(), &why));
        // The quotes are part of the search, so a longer key containing this one does not match.
        EXPECT_NE(why.find('"' + std::string(c.key) + '"'), std::string::npos) << why;
        EXPECT_EQ(why.find('\n'), std::string::npos) << why;
        const LoadResult loaded = readGame(store, roomFrames());
        EXPECT_FALSE(loaded.ok());
        EXPECT_EQ(loaded.error, why);
    }
}

// The format version: a store of version 1 (a file kept from the first format) continues
// with what it holds; one of a later version is not continued, and one line says why.
TEST_F(SaveRecordTest, AVersionOneStoreContinuesAndANewerOneDoesNot) {
    const fs::path fixture = fs::path(QV_TEST_FIXTURES) / "store" / "version1.db";
    // Working on a copy keeps the fixture itself unchanged.
    fs::copy_file(fixture, path());
    {
        platform::SqliteStore store(path());
        ASSERT_EQ(store.lastError(), "");
        std::string why;
        ASSERT_TRUE(canContinue(store, roomFrames(), &why)) << why;
        const LoadResult loaded = readGame(store, roomFrames());
        ASSERT_TRUE(loaded.ok()) << loaded.error;
        EXPECT_EQ(loaded.game->var.lastFrame, 5);
        EXPECT_TRUE(loaded.game->var.blue_taken);
        EXPECT_EQ(loaded.game->var.IconCount, 2);
        EXPECT_EQ(loaded.game->root.timerunss, 125);
        EXPECT_EQ(loaded.game->root.score, 875);
        // The clock's text agrees with timerunss: 125 seconds is 2 minutes and 5 seconds, each
        // padded to two digits.
        EXPECT_EQ(loaded.game->root.min, "02");
        EXPECT_EQ(loaded.game->root.sec, "05");
        EXPECT_EQ(loaded.game->root.array, (std::vector<int>{27, 3, 1}));
    }

    testing::MemoryStore newer;
    ASSERT_TRUE(writeGame(Game().var, Game().root, newer));
    newer.set(kStoreVersionKey, static_cast<double>(kStoreVersion + 1));
    std::string why;
    EXPECT_FALSE(canContinue(newer, roomFrames(), &why));
    // Both version numbers are spelled out, so raising kStoreVersion means changing this text too.
    EXPECT_EQ(why, "the store is of format version 2, newer than this game's version 1");
    EXPECT_FALSE(readGame(newer, roomFrames()).ok());
}

TEST_F(SaveRecordTest, FailedFlushLeavesThePreviousSaveWhole) {
    testing::MemoryStore store;
    MyVar first;
    // Frame 4 is a room; readGame refuses a frame that is not, and the reload below must succeed.
    first.lastFrame = 4;
    first.blue_taken = true;
    RootRecord firstRoot;
    firstRoot.array = {1};
    firstRoot.score = 7;
    ASSERT_TRUE(writeGame(first, firstRoot, store));
    ASSERT_EQ(store.flushes, 1) << "one save is one transaction";

    const Game second;
    // From here flush fails and leaves device alone, whatever the second save has already put in
    // memory.
    store.failFlush = true;
    std::string error;
    EXPECT_FALSE(writeGame(second.var, second.root, store, &error));
    EXPECT_EQ(store.flushes, 2);
    // This is the store's own lastError text, passed on by writeGame.
    EXPECT_EQ(error, "disk full");

    testing::MemoryStore device(store.device);  // what a relaunch finds
    const LoadResult loaded = readGame(device, roomFrames());
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    expectSameFields(loaded.game->var, first, true);
    expectSameFields(loaded.game->root, firstRoot, false);
}

}  // namespace
}  // namespace qv
