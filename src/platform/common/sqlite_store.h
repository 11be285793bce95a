#pragma once
// The persistent key-value store kept in one SQLite file.
//
// The file holds one table, entries(key TEXT PRIMARY KEY, kind INTEGER, value):
//   kind 0  Boolean          value INTEGER 0 or 1
//   kind 1  number           value REAL (NULL stands for NaN, which SQLite cannot hold)
//   kind 2  text             value TEXT (UTF-8, any bytes kept)
//   kind 3  list of integers value BLOB, each integer as 4 bytes little-endian two's complement
//
// Every key is read into memory when the store is opened; set() only changes memory, and
// flush() writes the changed keys in one transaction. The file uses the rollback journal with
// synchronous=FULL, so a crash or kill at any point of a flush leaves either the old contents or
// the new ones on the device, never a mix. The file is created by the first flush that has
// something to write (with its folder, if missing), or empty by warmUp().
//
// A file that cannot be read (not a database, corrupt, or not laid out as above) is renamed
// to <path>.bad-<n>, reported in one log line, and the store starts empty. A file that is
// there but out of reach just now (locked by another program, a folder) is left where it is,
// reported the same way, and the store starts empty.
//
// clear() deletes the file; where that fails it empties the table in one transaction
// instead, and only if that fails too is the clear reported as failed.
#include <set>
#include <string>

#include "platform/store.h"

struct sqlite3;

namespace qv::platform {

class SqliteStore : public Store {
public:
    explicit SqliteStore(std::string path);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    std::optional<StoreValue> get(const std::string& key) const override;
    void set(const std::string& key, StoreValue value) override;
    size_t size() const override;
    bool clear() override;
    // Whether the file could be deleted now: a hard link to it can be made beside it and
    // removed again (which an unwritable folder, an immutable file or a read-only file system
    // refuses, as they refuse the deletion).
    bool canClear() const override;
    bool flush() override;
    // Opens the file and runs what a flush runs in a transaction that is rolled back, so that
    // the first save costs no more than the next (the browser compiles code when it first
    // runs). What the store holds, in memory and on the device, stays as it was.
    void warmUp();
    // The reason the last open or flush failed; empty after a successful flush.
    std::string lastError() const override;

    const std::string& path() const { return path_; }

private:
    enum class Load { Ok, Unreadable, Failed };
    Load load(std::string& reason);
    bool openForWriting();
    void closeDb();
    void moveAside(const std::string& reason);

    std::string path_;
    sqlite3* db_ = nullptr;
    std::map<std::string, StoreValue> values_;
    std::set<std::string> pending_;
    // Set when clear() could not delete the file: the next flush empties the table first.
    bool clearPending_ = false;
    std::string lastError_;
};

}  // namespace qv::platform
