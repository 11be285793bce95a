/*
 * Drives the SQLite-backed key-value store through its life on real files: round trips, clearing,
 * damaged and locked files, failed flushes, a killed writer and the choice of path. A store
 * answers from memory, pending changes included, so what reached the disk is checked by opening
 * another store on the same path. The two parameterized suites take their cases as functions: one
 * spoils a file before it is opened, the other puts an obstacle in the way of a flush for as long
 * as an object lives. The kill test computes its values from a generation number, so that a mix of
 * two writes shows up.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <sstream>
#include <thread>

#include "kill_child.h"
#include "platform/common/sqlite_store.h"
#include "platform/common/store_paths.h"

namespace qv::platform {
namespace {

namespace fs = std::filesystem;

// The case numbers are positions in the StoreValue variant: 0 bool, 1 double, 2 string, and the
// int list for the rest. Reordering the alternatives would make std::get throw here. A list is cut
// down to its length and both ends: {1, 2, 3} gives "list of 3 [1 .. 3]".
std::string describe(const StoreValue& v) {
    std::ostringstream out;
    switch (v.index()) {
        case 0: out << (std::get<bool>(v) ? "true" : "false"); break;
        case 1: out << std::get<double>(v); break;
        case 2: out << '"' << std::get<std::string>(v) << '"'; break;
        default: {
            const auto& list = std::get<std::vector<int>>(v);
            out << "list of " << list.size();
            if (!list.empty()) out << " [" << list.front() << " .. " << list.back() << "]";
        }
    }
    return out.str();
}

// Equal values of the same kind; NaN equals NaN, and the sign of zero counts.
bool same(const std::optional<StoreValue>& a, const StoreValue& b) {
    // A missing value matches nothing. Kinds are compared before contents, so a stored true cannot
    // pass for 1.0, and both std::get calls below are sure to find a double.
    if (!a || a->index() != b.index()) return false;
    if (b.index() == 1) {
        const double x = std::get<double>(*a), y = std::get<double>(b);
        // NaN == NaN is false, so without this line the "not a number" entry could never match.
        if (std::isnan(x) || std::isnan(y)) return std::isnan(x) && std::isnan(y);
        // 0.0 == -0.0 is true; only the sign bit shows that a store has lost the minus.
        return x == y && std::signbit(x) == std::signbit(y);
    }
    return *a == b;
}

// A macro, so that a failure is reported at the line of the test and not in a helper. A value with
// a comma inside braces needs round brackets of its own, as in (StoreValue{std::vector<int>{1,
// 2}}), because the preprocessor would otherwise split it into two arguments.
#define EXPECT_STORED(store, key, value)                                                   \
    do {                                                                                   \
        const auto got_ = (store).get(key);                                                \
        EXPECT_TRUE(same(got_, value)) << "key \"" << (key) << "\": got "                  \
                                       << (got_ ? describe(*got_) : std::string("nothing")) \
                                       << ", want " << describe(value);                    \
    } while (0)

// Binary mode and buffer iterators keep every byte, nuls and whitespace too, so results can be
// compared byte for byte. A file that cannot be opened reads as an empty string.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The temporary stream is closed at the end of the statement, so
// the next opener sees all the bytes.
void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// Runs SQL on the file through a connection of its own.
void rawExec(const fs::path& p, const std::string& sql) {
    sqlite3* db = nullptr;
    // SQLite creates the file if there is none, which the cases that build a foreign database
    // depend on. A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "");
    // The message is allocated only on an error and belongs to the caller; sqlite3_free accepts
    // null.
    sqlite3_free(err);
    sqlite3_close(db);
}

// Gives each test an empty folder of its own and a path in it where no store exists yet. The tests
// open the store themselves, because how it opens is often the thing under test.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        // The process id keeps parallel test programs apart, the counter keeps tests of one
        // process apart, and the random number avoids a folder left by an earlier run that had the
        // same id.
        dir_ = fs::temp_directory_path() /
               ("quarvel-store-" + std::to_string(getpid()) + "-" + std::to_string(counter++) +
                "-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_);
        path_ = (dir_ / "save.db").string();
    }
    void TearDown() override {
        std::error_code ec;
        // Owner rights are put back first, since a folder without them cannot be emptied. Errors
        // go into ec, so cleaning up neither throws nor fails a test.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }

    // Opens the store at path_ and returns what it logged while opening.
    std::string openLogged(std::unique_ptr<SqliteStore>& store) {
        ::testing::internal::CaptureStderr();
        // Only the construction runs under the capture, so the returned text is what opening wrote
        // to stderr and nothing else.
        store = std::make_unique<SqliteStore>(path_);
        return ::testing::internal::GetCapturedStderr();
    }

    fs::path dir_;
    // Lies inside dir_, so that side files such as the journal or a ".bad-1" copy are removed
    // along with the folder.
    std::string path_;
};

struct Entry {
    std::string key;
    StoreValue value;
};

// Makes 10,005 numbers: 10,000 evenly spaced ones from -40,000,000 to 39,182,081, then the limits
// of int and the values around zero. The largest product, 9999 * 7919 = 79,182,081, still fits an
// int.
std::vector<int> longList() {
    std::vector<int> list;
    for (int i = 0; i < 10000; ++i) list.push_back(i * 7919 - 40000000);
    list.insert(list.end(), {INT_MIN, INT_MAX, -1, 0, 1});
    return list;
}

// Values at the edges of each kind, among them the largest finite double and the smallest positive
// one. The keys must stay distinct, as the size of the store is compared with the number of
// entries. The text with a nul is given its length of 3, or it would end at the "a". The key with
// a quote would break any SQL put together by pasting keys into it.
const std::vector<Entry>& everyKind() {
    static const std::vector<Entry> entries = {
        {"flag.true", true},
        {"flag.false", false},
        {"zero", 0.0},
        {"negative zero", -0.0},
        {"negative", -42.0},
        {"fraction", 0.1},
        {"large", 1.7976931348623157e308},
        {"tiny", 4.9e-324},
        {"large with fraction", 123456789012345.678},
        {"infinity", -std::numeric_limits<double>::infinity()},
        {"not a number", std::numeric_limits<double>::quiet_NaN()},
        {"empty text", std::string()},
        {"unicode text", std::string("\xc3\xa9t\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x94\x91")},
        {"text with a nul", std::string("a\0b", 3)},
        {"long text", std::string(100000, 'q')},
        {"empty list", std::vector<int>{}},
        {"one item", std::vector<int>{-7}},
        {"long list", longList()},
        {"", std::string("empty key")},
        {"cl\xc3\xa9 \xf0\x9f\x97\x9d", 3.0},
        {"quote'); DROP TABLE entries; --", std::string("'); DROP TABLE entries; --")},
    };
    return entries;
}

// Opens the file three times: to write, to read back and rewrite, and to read again. The rewrite
// moves each value one key back, so rows change kind in place: "flag.false" goes from a bool to
// 0.0, and the last key wraps round to true.
TEST_F(StoreTest, EveryKindSurvivesCloseAndReopen) {
    const auto& entries = everyKind();
    {
        // The scope closes this store before the next one opens, so what the next one holds can
        // only come from the file.
        SqliteStore store(path_);
        EXPECT_EQ(store.size(), 0u);
        for (const auto& e : entries) store.set(e.key, e.value);
        ASSERT_TRUE(store.flush()) << store.lastError();
    }
    {
        std::unique_ptr<SqliteStore> store;
        EXPECT_EQ(openLogged(store), "");
        EXPECT_EQ(store->size(), entries.size());
        for (const auto& e : entries) EXPECT_STORED(*store, e.key, e.value);
        EXPECT_FALSE(store->get("never set").has_value());

        // Give every key the value (and so mostly the kind) of the next one.
        for (size_t i = 0; i < entries.size(); ++i)
            store->set(entries[i].key, entries[(i + 1) % entries.size()].value);
        ASSERT_TRUE(store->flush()) << store->lastError();
    }
    SqliteStore store(path_);
    EXPECT_EQ(store.size(), entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
        EXPECT_STORED(store, entries[i].key, entries[(i + 1) % entries.size()].value);
}

TEST_F(StoreTest, UnflushedChangesAreNotOnDisk) {
    {
        SqliteStore store(path_);
        store.set("kept", 1.0);
        ASSERT_TRUE(store.flush());
        store.set("kept", 2.0);
        store.set("new", true);
        EXPECT_STORED(store, "kept", StoreValue{2.0});
    }
    // Destroying the store above wrote nothing: the pending 2.0 and the new key went with it, and
    // the file still holds its one flushed entry.
    SqliteStore store(path_);
    EXPECT_EQ(store.size(), 1u);
    EXPECT_STORED(store, "kept", StoreValue{1.0});
    EXPECT_FALSE(store.get("new").has_value());
}

TEST_F(StoreTest, NothingToWriteCreatesNoFile) {
    SqliteStore store(path_);
    // A flush without changes counts as a success, and neither it nor opening the store makes a
    // file.
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(fs::exists(path_));
}

// The warm-up ahead of the first save runs a flush's work and rolls it back: what the store
// holds stays as it was, in memory and in the file, and the next save writes as ever.
TEST_F(StoreTest, AWarmUpLeavesWhatTheStoreHolds) {
    // The two rounds put the same pending change on top of no file at all and on top of an earlier
    // save.
    for (const bool saved : {false, true}) {
        fs::remove(path_);
        if (saved) {
            SqliteStore first(path_);
            first.set("kept", 1.0);
            ASSERT_TRUE(first.flush()) << first.lastError();
        }
        SqliteStore store(path_);
        store.set("pending", true);
        store.warmUp();
        EXPECT_EQ(store.lastError(), "");
        // size() counts pending entries: the kept one plus the pending one, or the pending one
        // alone.
        EXPECT_EQ(store.size(), saved ? 2u : 1u);
        // Asked of a second store, since the first would count its pending key. Where nothing was
        // saved, 0 is right whether or not a file exists.
        EXPECT_EQ(SqliteStore(path_).size(), saved ? 1u : 0u) << "the warm-up wrote to the file";
        EXPECT_FALSE(fs::exists(path_ + "-journal"));

        // The pending key must have outlived the rolled-back work. Had the warm-up marked it as
        // written, this flush would skip it and the reopened store would lack it.
        ASSERT_TRUE(store.flush()) << store.lastError();
        SqliteStore reopened(path_);
        EXPECT_EQ(reopened.size(), saved ? 2u : 1u);
        EXPECT_STORED(reopened, "pending", StoreValue{true});
    }
}

TEST_F(StoreTest, ClearRemovesTheFileAndTheStoreStaysUsable) {
    SqliteStore store(path_);
    store.set("a", 1.0);
    store.set("b", std::string("x"));
    ASSERT_TRUE(store.flush());
    ASSERT_TRUE(fs::exists(path_));

    // A change still pending when clear() comes must be dropped as well, or the flush below would
    // write it and bring the file back.
    store.set("unflushed", true);
    store.clear();
    EXPECT_EQ(store.size(), 0u);
    EXPECT_FALSE(store.get("a").has_value());
    EXPECT_FALSE(fs::exists(path_));
    EXPECT_FALSE(fs::exists(path_ + "-journal"));
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(fs::exists(path_)) << "a flush with nothing to write brought the file back";
    EXPECT_EQ(SqliteStore(path_).size(), 0u);

    // The same object has to create its file and table anew after the removal, not just accept
    // values in memory.
    store.set("c", std::vector<int>{1, 2});
    ASSERT_TRUE(store.flush()) << store.lastError();
    EXPECT_TRUE(fs::exists(path_));
    SqliteStore reopened(path_);
    EXPECT_EQ(reopened.size(), 1u);
    EXPECT_STORED(reopened, "c", (StoreValue{std::vector<int>{1, 2}}));
}

TEST_F(StoreTest, ZeroLengthFileIsAnEmptyStore) {
    // SQLite takes a file of zero bytes for a new, empty database, so this one must open without a
    // word and stay in place, unlike the damaged files below.
    writeFile(path_, "");
    std::unique_ptr<SqliteStore> store;
    EXPECT_EQ(openLogged(store), "");
    EXPECT_EQ(store->size(), 0u);
    EXPECT_FALSE(fs::exists(path_ + ".bad-1"));
    store->set("a", true);
    ASSERT_TRUE(store->flush()) << store->lastError();
    EXPECT_STORED(SqliteStore(path_), "a", StoreValue{true});
}

// A valid store file of several pages, for the damage cases to spoil.
void writeValidStore(const std::string& path) {
    // 200 texts of 100 letters are at least 20,000 bytes, more than the four pages of 4096 bytes
    // (16,384) that the DamagedPages case insists on. The store is closed on return, so the caller
    // may edit the file.
    SqliteStore store(path);
    for (int i = 0; i < 200; ++i)
        store.set("key " + std::to_string(i), std::string(100, static_cast<char>('a' + i % 26)));
    ASSERT_TRUE(store.flush()) << store.lastError();
}

// The name also becomes the end of the test's name, so it must be unique and without spaces.
// `make` leaves a file at the path that the store must refuse.
struct BadFile {
    const char* name;
    std::function<void(const std::string& path)> make;
};
// GoogleTest finds this by argument-dependent lookup and prints the name in place of the object's
// bytes.
void PrintTo(const BadFile& b, std::ostream* os) { *os << b.name; }


class BadStoreFileTest : public StoreTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadStoreFileTest, IsMovedAsideOnceAndTheStoreStartsEmpty) {
    GetParam().make(path_);
    // Read before the store opens, to compare with the moved file afterwards.
    const std::string original = readFile(path_);

    std::unique_ptr<SqliteStore> store;
    const std::string log = openLogged(store);
    EXPECT_EQ(store->size(), 0u);
    EXPECT_FALSE(store->lastError().empty());

    const std::string moved = path_ + ".bad-1";
    // The log must be a single line that starts with the prefix (rfind from position 0 matches
    // only there) and names both the old path and the new one.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_EQ(log.rfind("quarvel: ", 0), 0u) << log;
    EXPECT_NE(log.find(path_), std::string::npos) << log;
    EXPECT_NE(log.find(moved), std::string::npos) << log;
    ASSERT_TRUE(fs::exists(moved));
    EXPECT_EQ(readFile(moved), original) << "the bad file must be kept as it was";
    EXPECT_FALSE(fs::exists(path_));

    store->set("fresh", 5.0);
    ASSERT_TRUE(store->flush()) << store->lastError();
    // Closes the first store before the path is opened again; the assignment in openLogged would
    // otherwise build the new store while the old one was still open.
    store.reset();
    EXPECT_EQ(openLogged(store), "");
    EXPECT_EQ(store->size(), 1u);
    EXPECT_STORED(*store, "fresh", StoreValue{5.0});
}

// The cases run from files that are no database at all, through damaged databases, to sound ones
// whose table or rows are not the store's.
INSTANTIATE_TEST_SUITE_P(
    Files, BadStoreFileTest,
    ::testing::Values(
        BadFile{"Text", [](const std::string& p) { writeFile(p, "not a saved game\n"); }},
        BadFile{"RandomBytes",
                [](const std::string& p) {
                    // A fixed seed gives the same bytes on every run, so a failure can be
                    // repeated.
                    std::mt19937 rng(7);
                    std::string bytes(8192, '\0');
                    for (auto& c : bytes) c = static_cast<char>(rng());
                    writeFile(p, bytes);
                }},
        BadFile{"HeaderThenGarbage",
                [](const std::string& p) {
                    // The first 16 bytes, closing nul included, are the mark of an SQLite file, so
                    // the file passes a look at its start and fails on what follows. With the
                    // filler it is 4096 bytes long.
                    writeFile(p, std::string("SQLite format 3\0", 16) + std::string(4080, '\xab'));
                }},
        BadFile{"DamagedPages",
                [](const std::string& p) {
                    writeValidStore(p);
                    std::string bytes = readFile(p);
                    ASSERT_GT(bytes.size(), 4u * 4096);
                    // Overwrites bytes 8192 to 12287 and leaves the header as it was, so the
                    // damage lies deeper than the start of the file. The size check above makes
                    // sure that this range exists.
                    for (size_t i = 2 * 4096; i < 3 * 4096; ++i) bytes[i] = '\x5a';
                    writeFile(p, bytes);
                }},
        BadFile{"Truncated",
                [](const std::string& p) {
                    writeValidStore(p);
                    std::string bytes = readFile(p);
                    // The header stays whole, but half of the content it describes is gone.
                    writeFile(p, bytes.substr(0, bytes.size() / 2));
                }},
        BadFile{"OtherTables", [](const std::string& p) { rawExec(p, "CREATE TABLE scores(a, b)"); }},
        BadFile{"EntriesOfAnotherLayout",
                [](const std::string& p) {
                    // The table has the right name and the wrong columns, so a check of the name
                    // alone would let it through.
                    rawExec(p, "CREATE TABLE entries(id INTEGER PRIMARY KEY, name TEXT)");
                }},
        BadFile{"UnknownKind",
                [](const std::string& p) {
                    writeValidStore(p);
                    // One row of a kind the store does not know, among 200 good ones, is enough to
                    // have the whole file set aside.
                    rawExec(p, "INSERT INTO entries VALUES('odd', 9, 1)");
                }},
        BadFile{"ListOfBrokenLength",
                [](const std::string& p) {
                    writeValidStore(p);
                    // The blob is three bytes long, which is not a whole number of four-byte ints.
                    rawExec(p, "INSERT INTO entries VALUES('odd', 3, x'010203')");
                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, SecondBadFileDoesNotReplaceTheFirst) {
    // With the first name taken the store must go on to the next number; reusing ".bad-1" would
    // destroy the file kept earlier.
    writeFile(path_ + ".bad-1", "first");
    writeFile(path_, "second");
    std::unique_ptr<SqliteStore> store;
    const std::string log = openLogged(store);
    EXPECT_EQ(readFile(path_ + ".bad-1"), "first");
    EXPECT_EQ(readFile(path_ + ".bad-2"), "second");
    EXPECT_NE(log.find(path_ + ".bad-2"), std::string::npos) << log;
}

// A second connection holding the write lock, as another program could.
class ExclusiveLock {
public:
    // EXCLUSIVE takes the lock at once and not at the first write. With a rollback journal it also
    // keeps other connections from reading, which the test of opening a busy file needs.
    explicit ExclusiveLock(const std::string& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~ExclusiveLock() {
        // Ends the transaction with nothing changed, which lets go of the lock.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }

private:
    sqlite3* db_ = nullptr;
};

TEST_F(StoreTest, BusyFileAtOpenIsNotTakenForABadOne) {
    {
        SqliteStore store(path_);
        store.set("a", 1.0);
        ASSERT_TRUE(store.flush());
    }
    {
        ExclusiveLock lock(path_);
        std::unique_ptr<SqliteStore> store;
        const std::string log = openLogged(store);
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_FALSE(store->lastError().empty());
    }
    // A locked file is reported but not damaged, and moving it aside would take a good save away.
    // Once the lock is gone the same path opens with its value.
    EXPECT_FALSE(fs::exists(path_ + ".bad-1"));
    EXPECT_STORED(SqliteStore(path_), "a", StoreValue{1.0});
}

// The shared_ptr<void> lets a case return anything at all, as long as destroying it clears the
// obstacle.
struct FlushFailure {
    const char* name;
    // Makes the next flush of the file at the path fail until the returned object is gone.
    std::function<std::shared_ptr<void>(const std::string& path)> provoke;
};
void PrintTo(const FlushFailure& f, std::ostream* os) { *os << f.name; }


class FailedFlushTest : public StoreTest, public ::testing::WithParamInterface<FlushFailure> {};

TEST_P(FailedFlushTest, KeepsOldContentsAndPendingChanges) {
    SqliteStore store(path_);
    store.set("a", 1.0);
    store.set("b", std::string("old"));
    ASSERT_TRUE(store.flush());

    store.set("a", 2.0);
    store.set("c", std::vector<int>{1, 2, 3});
    {
        // Lives to the end of this scope, so the obstacle is gone before the file is read and
        // flushed again below.
        const auto blocker = GetParam().provoke(path_);
        EXPECT_FALSE(store.flush());
        EXPECT_FALSE(store.lastError().empty());
        EXPECT_STORED(store, "a", StoreValue{2.0});
    }
    {
        std::unique_ptr<SqliteStore> onDisk;
        // The file must hold the first flush whole: "a" is still 1.0 and "c" is not there.
        EXPECT_EQ(openLogged(onDisk), "");
        EXPECT_EQ(onDisk->size(), 2u);
        EXPECT_STORED(*onDisk, "a", StoreValue{1.0});
        EXPECT_STORED(*onDisk, "b", StoreValue{std::string("old")});
    }

    // No set() comes in between, so this works only if the failed flush kept "a" and "c" pending.
    // A success must also clear the earlier error.
    ASSERT_TRUE(store.flush()) << store.lastError();
    EXPECT_EQ(store.lastError(), "");
    SqliteStore onDisk(path_);
    EXPECT_EQ(onDisk.size(), 3u);
    EXPECT_STORED(onDisk, "a", StoreValue{2.0});
    EXPECT_STORED(onDisk, "b", StoreValue{std::string("old")});
    EXPECT_STORED(onDisk, "c", (StoreValue{std::vector<int>{1, 2, 3}}));
}

INSTANTIATE_TEST_SUITE_P(
    Causes, FailedFlushTest,
    ::testing::Values(
        FlushFailure{"FileLockedByAnotherConnection",
                     [](const std::string& p) -> std::shared_ptr<void> {
                         return std::make_shared<ExclusiveLock>(p);
                     }},
        // The journal cannot be created, so the failure comes once the transaction has begun.
        FlushFailure{"JournalCannotBeCreated",
                     [](const std::string& p) -> std::shared_ptr<void> {
                         const std::string journal = p + "-journal";
                         fs::create_directory(journal);
                         // A shared_ptr given a deleter runs it even for a null pointer, so this
                         // one serves only to remove the folder when the scope ends.
                         return std::shared_ptr<void>(nullptr, [journal](void*) {
                             fs::remove_all(journal);
                         });
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

// The kill test: a child process writes generation after generation of the same keys and is
// killed at a random moment; the file must then hold exactly one whole generation.
constexpr int kGenerationKeys = 50;

// The key picks the kind and the generation the contents: for generation 7, key 0 holds 7.0, key 2
// the list {7, 2, 7} and key 3 true. Key 0 must stay a number, because the generation is read back
// from it. The bools tell only odd from even, so the other kinds have to catch a mix of
// generations 7 and 9.
StoreValue generationValue(int key, long generation) {
    switch (key % 4) {
        case 0: return static_cast<double>(generation);
        case 1: return "generation " + std::to_string(generation) + " " + std::string(200, 'g');
        case 2: return std::vector<int>{static_cast<int>(generation), key, static_cast<int>(generation)};
        default: return generation % 2 == 1;
    }
}

std::string generationKey(int key) { return "key " + std::to_string(key); }

// The generation every key holds, or -1 (with a failure) if they disagree.
long storedGeneration(const Store& store) {
    const auto first = store.get(generationKey(0));
    if (!first || first->index() != 1) {
        ADD_FAILURE() << "key 0 missing or not a number";
        return -1;
    }
    const auto generation = static_cast<long>(std::get<double>(*first));
    // Starts at key 0 again on purpose: the cast above drops a fraction, and comparing with the
    // recomputed value would show it.
    for (int k = 0; k < kGenerationKeys; ++k) {
        const auto got = store.get(generationKey(k));
        if (!same(got, generationValue(k, generation))) {
            ADD_FAILURE() << "key " << k << " holds "
                          << (got ? describe(*got) : std::string("nothing"))
                          << " but key 0 holds generation " << generation;
            return -1;
        }
    }
    return generation;
}

[[noreturn]] void writeGenerationsForever(const std::string& path) {
    SqliteStore store(path);
    // Goes on from the generation in the file, so the numbers rise from round to round and the
    // test can demand that they do not fall.
    long generation = store.size() == 0 ? 0 : static_cast<long>(std::get<double>(*store.get(generationKey(0))));
    for (;;) {
        ++generation;
        for (int k = 0; k < kGenerationKeys; ++k) store.set(generationKey(k), generationValue(k, generation));
        // _exit ends the child at once, without running exit handlers or static destructors.
        if (!store.flush()) _exit(3);
    }
}

TEST_F(StoreTest, KillDuringFlushLeavesOneWholeGeneration) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayMs(5, 80);

    long last = 0;
    for (int round = 0; round < 20; ++round) {
        const int delay = delayMs(rng);
        SCOPED_TRACE("round " + std::to_string(round) + ", killed after " + std::to_string(delay) + " ms");
        ASSERT_NO_FATAL_FAILURE(qv::testing::killWhileRunning(std::chrono::milliseconds(delay),
                                                              [&](auto) { writeGenerationsForever(path_); }));

        std::unique_ptr<SqliteStore> store;
        // A kill in the middle of a flush can leave a journal behind. SQLite rolls it back when
        // the file is next read, and the store must not report that as a fault.
        EXPECT_EQ(openLogged(store), "");
        EXPECT_EQ(store->lastError(), "");
        if (store->size() == 0) {
            // An empty store is fine only until some generation has been found; after that it
            // means lost data.
            EXPECT_EQ(last, 0) << "a written generation was lost";
            continue;
        }
        ASSERT_EQ(store->size(), static_cast<size_t>(kGenerationKeys));
        const long generation = storedGeneration(*store);
        // An equal number is allowed, as the child may die before it finishes a new flush.
        ASSERT_GE(generation, last) << "the store went back to an older generation";
        last = generation;
    }
    // Guards against a hollow pass: if every child died before its first flush, the checks above
    // would have compared nothing.
    EXPECT_GT(last, 0) << "the writer never finished a flush";
}

TEST_F(StoreTest, StoreInAMissingFolderCreatesItOnFirstFlush) {
    const std::string path = (dir_ / "nested" / "folder" / "save.db").string();
    auto store = openSqliteStore(path);
    // Opening must leave the disk alone; both missing folders are made by the flush.
    EXPECT_FALSE(fs::exists(dir_ / "nested"));
    store->set("a", true);
    ASSERT_TRUE(store->flush()) << store->lastError();
    EXPECT_STORED(*openSqliteStore(path), "a", StoreValue{true});
}

// A file where a folder of the store should be: the store opens empty, clearing it has nothing
// to remove, and a save fails saying first what is in the way, with its path.
TEST_F(StoreTest, AFileInPlaceOfItsFolderIsWhatASaveFailureNamesFirst) {
    const fs::path file = dir_ / "a_file";
    std::ofstream(file) << "not a folder";
    // The file is the direct parent in the first path and two levels up in the second. The message
    // must name a_file in both, not the missing "deeper" folder.
    for (const fs::path& path : {file / "save.db", file / "deeper" / "save.db"}) {
        SCOPED_TRACE(path.string());
        auto store = openSqliteStore(path.string());
        EXPECT_EQ(store->size(), 0u);
        EXPECT_EQ(store->lastError(), "");
        EXPECT_TRUE(store->clear()) << store->lastError();
        store->set("a", true);
        EXPECT_FALSE(store->flush());
        EXPECT_EQ(store->lastError(), file.string() + " is not a folder, so store file " + path.string() + " cannot be written");
    }
}

TEST_F(StoreTest, StorePathIsTheOverrideOrInTheUserDataFolder) {
    EXPECT_EQ(storePathFor("progress", "/some/where.db"), "/some/where.db");

    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer from getenv. Afterwards `old` serves only
    // to tell a variable that was set, even to nothing, from one that was not.
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", dir_.c_str(), 1);
    const std::string path = storePathFor("progress", "");
    if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1); else unsetenv("XDG_DATA_HOME");

    EXPECT_EQ(fs::path(path), dir_ / "Quarvel" / "quarvel" / "progress.db");
    // The folder is there as soon as the path is returned, though no store was opened.
    EXPECT_TRUE(fs::is_directory(dir_ / "Quarvel" / "quarvel"));
}

}  // namespace
}  // namespace qv::platform
