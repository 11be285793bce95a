#include "platform/common/sqlite_store.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/common/writable_file.h"
#include "platform/log.h"

namespace qv::platform {

namespace {

namespace fs = std::filesystem;

enum Kind : int { kBool = 0, kNumber = 1, kText = 2, kIntList = 3 };

// How long a statement waits for another connection's lock before giving up. The game is
// the only writer, so this only matters when something else has the file open.
constexpr int kBusyTimeoutMs = 500;

// Files SQLite may keep beside the database.
constexpr const char* kSideFiles[] = {"-journal", "-wal", "-shm"};

class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return rc_ == SQLITE_OK; }
    int prepareResult() const { return rc_; }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

std::string encodeIntList(const std::vector<int>& list) {
    std::string bytes(list.size() * 4, '\0');
    for (size_t i = 0; i < list.size(); ++i) {
        const auto u = static_cast<uint32_t>(list[i]);
        for (int k = 0; k < 4; ++k) bytes[i * 4 + k] = static_cast<char>((u >> (8 * k)) & 0xffu);
    }
    return bytes;
}

std::vector<int> decodeIntList(const unsigned char* bytes, size_t count) {
    std::vector<int> list(count);
    for (size_t i = 0; i < count; ++i) {
        uint32_t u = 0;
        for (int k = 0; k < 4; ++k) u |= static_cast<uint32_t>(bytes[i * 4 + k]) << (8 * k);
        list[i] = static_cast<int>(u);
    }
    return list;
}

// Reads row column 2 as a value of the given kind into out; false if the row does not make
// sense.
bool decodeValue(sqlite3_stmt* stmt, int kind, StoreValue& out) {
    const int type = sqlite3_column_type(stmt, 2);
    switch (kind) {
        case kBool: {
            if (type != SQLITE_INTEGER) return false;
            const auto v = sqlite3_column_int64(stmt, 2);
            if (v != 0 && v != 1) return false;
            out = (v == 1);
            return true;
        }
        case kNumber:
            if (type == SQLITE_NULL) {
                out = std::numeric_limits<double>::quiet_NaN();
                return true;
            }
            if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return false;
            out = sqlite3_column_double(stmt, 2);
            return true;
        case kText: {
            if (type != SQLITE_TEXT) return false;
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
            const int bytes = sqlite3_column_bytes(stmt, 2);
            out = std::string(text ? text : "", static_cast<size_t>(bytes));
            return true;
        }
        case kIntList: {
            if (type != SQLITE_BLOB) return false;
            const auto* blob = static_cast<const unsigned char*>(sqlite3_column_blob(stmt, 2));
            const auto bytes = static_cast<size_t>(sqlite3_column_bytes(stmt, 2));
            if (bytes % 4 != 0) return false;
            out = decodeIntList(blob, bytes / 4);
            return true;
        }
        default:
            return false;
    }
}

// Binds kind and value of one entry to parameters 2 and 3.
int bindValue(sqlite3_stmt* stmt, const StoreValue& value) {
    switch (value.index()) {
        case 0:
            sqlite3_bind_int(stmt, 2, kBool);
            return sqlite3_bind_int(stmt, 3, std::get<bool>(value) ? 1 : 0);
        case 1: {
            sqlite3_bind_int(stmt, 2, kNumber);
            const double d = std::get<double>(value);
            return std::isnan(d) ? sqlite3_bind_null(stmt, 3) : sqlite3_bind_double(stmt, 3, d);
        }
        case 2: {
            sqlite3_bind_int(stmt, 2, kText);
            const auto& text = std::get<std::string>(value);
            return sqlite3_bind_text(stmt, 3, text.data(), static_cast<int>(text.size()),
                                     SQLITE_TRANSIENT);
        }
        default: {
            sqlite3_bind_int(stmt, 2, kIntList);
            const std::string bytes = encodeIntList(std::get<std::vector<int>>(value));
            // A zero-length blob must not be bound from a null pointer (that binds NULL).
            if (bytes.empty()) return sqlite3_bind_zeroblob(stmt, 3, 0);
            return sqlite3_bind_blob(stmt, 3, bytes.data(), static_cast<int>(bytes.size()),
                                     SQLITE_TRANSIENT);
        }
    }
}

// Errors that say the file's contents are unusable, as opposed to the file being busy,
// out of reach or the device failing.
bool isUnreadable(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// What a flush runs (and a warm-up, rolled back).
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";
constexpr const char* kInsert = "INSERT OR REPLACE INTO entries(key, kind, value) VALUES(?1, ?2, ?3)";

// Rollback journal, fsync at every commit: a kill or power loss mid-flush rolls back on
// the next open.
bool configure(sqlite3* db) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return exec(db, "PRAGMA journal_mode=DELETE") && exec(db, "PRAGMA synchronous=FULL");
}

}  // namespace

SqliteStore::SqliteStore(std::string path) : path_(std::move(path)) {
    std::string reason;
    switch (load(reason)) {
        case Load::Ok:
            break;
        case Load::Unreadable:
            values_.clear();
            moveAside(reason);
            break;
        case Load::Failed:
            // The file may be fine but out of reach just now: leave it where it is.
            values_.clear();
            closeDb();
            lastError_ = "cannot read store file " + path_ + ": " + reason;
            logLine(lastError_ + "; starting with an empty store");
            break;
    }
}

SqliteStore::~SqliteStore() { closeDb(); }

SqliteStore::Load SqliteStore::load(std::string& reason) {
    std::error_code ec;
    if (!fs::exists(path_, ec)) {
        if (!ec) return Load::Ok;
        reason = ec.message();
        return Load::Failed;
    }
    if (fs::is_directory(path_, ec)) {
        reason = "it is a folder";
        return Load::Failed;
    }

    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    auto fail = [&](int code) {
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        return isUnreadable(code) ? Load::Unreadable : Load::Failed;
    };
    if (rc != SQLITE_OK) return fail(rc);
    if (!configure(db_)) return fail(sqlite3_extended_errcode(db_));

    // quick_check reads every page and checks its structure; a file with a valid header but
    // damaged pages is caught here instead of by a later write.
    {
        Statement check(db_, "PRAGMA quick_check");
        if (!check.ok()) return fail(check.prepareResult());
        rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) return fail(rc);
        const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        if (!first || std::string(first) != "ok") {
            reason = std::string("damaged: ") + (first ? first : "quick_check failed");
            return Load::Unreadable;
        }
    }

    // A database with no tables at all is a store whose first flush never completed.
    {
        Statement count(db_, "SELECT count(*) FROM sqlite_master");
        if (!count.ok()) return fail(count.prepareResult());
        rc = sqlite3_step(count.get());
        if (rc != SQLITE_ROW) return fail(rc);
        if (sqlite3_column_int(count.get(), 0) == 0) return Load::Ok;
    }

    {
        Statement columns(db_, "SELECT name, pk FROM pragma_table_info('entries') ORDER BY cid");
        if (!columns.ok()) return fail(columns.prepareResult());
        const std::pair<const char*, int> expected[] = {{"key", 1}, {"kind", 0}, {"value", 0}};
        size_t n = 0;
        while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
            const auto* name =
                reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 0));
            if (n >= std::size(expected) || !name || std::string(name) != expected[n].first ||
                sqlite3_column_int(columns.get(), 1) != expected[n].second) {
                reason = "not a store: unexpected layout of table entries";
                return Load::Unreadable;
            }
            ++n;
        }
        if (rc != SQLITE_DONE) return fail(rc);
        if (n != std::size(expected)) {
            reason = "not a store: no table entries";
            return Load::Unreadable;
        }
    }

    Statement rows(db_, "SELECT key, kind, value FROM entries");
    if (!rows.ok()) return fail(rows.prepareResult());
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        if (sqlite3_column_type(rows.get(), 0) != SQLITE_TEXT ||
            sqlite3_column_type(rows.get(), 1) != SQLITE_INTEGER) {
            reason = "not a store: entry with a bad key or kind";
            return Load::Unreadable;
        }
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 0));
        std::string keyText(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(rows.get(), 0)));
        StoreValue value;
        if (!decodeValue(rows.get(), sqlite3_column_int(rows.get(), 1), value)) {
            reason = "not a store: entry \"" + keyText + "\" has a bad value";
            return Load::Unreadable;
        }
        values_.insert_or_assign(std::move(keyText), std::move(value));
    }
    if (rc != SQLITE_DONE) return fail(rc);
    return Load::Ok;
}

void SqliteStore::moveAside(const std::string& reason) {
    closeDb();
    std::error_code ec;
    std::string bad;
    for (int n = 1;; ++n) {
        bad = path_ + ".bad-" + std::to_string(n);
        if (!fs::exists(bad, ec) && !fs::exists(bad + "-journal", ec)) break;
    }
    fs::rename(path_, bad, ec);
    if (ec) {
        lastError_ = "store file " + path_ + " cannot be read (" + reason +
                     ") and could not be moved aside (" + ec.message() + ")";
        logLine(lastError_ + "; starting with an empty store");
        return;
    }
    // A journal left beside a bad file belongs to it: keep them together, and keep it
    // from being played back into the new file.
    for (const char* side : kSideFiles) {
        std::error_code sideEc;
        if (fs::exists(path_ + side, sideEc)) fs::rename(path_ + side, bad + side, sideEc);
    }
    lastError_ = "store file " + path_ + " cannot be read (" + reason + "); moved it to " + bad;
    logLine(lastError_ + " and started with an empty store");
}

bool SqliteStore::openForWriting() {
    if (db_) return true;
    std::error_code ec;
    const fs::path parent = fs::path(path_).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    // What is in the way comes first, with its path: "/etc/hostname is not a folder".
    auto blocked = [this](const std::string& otherwise) {
        const std::string why = whyNotWritable(path_);
        lastError_ = why.empty() ? otherwise : why + ", so store file " + path_ + " cannot be written";
        return false;
    };
    if (ec) return blocked("cannot create folder " + parent.string() + ": " + ec.message());
    const int rc = sqlite3_open_v2(path_.c_str(), &db_,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK || !configure(db_)) {
        const std::string reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        closeDb();
        return blocked("cannot open store file " + path_ + ": " + reason);
    }
    return true;
}

void SqliteStore::closeDb() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

std::optional<StoreValue> SqliteStore::get(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void SqliteStore::set(const std::string& key, StoreValue value) {
    values_[key] = std::move(value);
    pending_.insert(key);
}

size_t SqliteStore::size() const { return values_.size(); }

bool SqliteStore::clear() {
    values_.clear();
    pending_.clear();
    closeDb();
    std::error_code ec;
    // A file that is not there is cleared, also where a file stands in for one of its folders.
    if (fs::exists(path_, ec)) fs::remove(path_, ec);
    if (!ec) {
        clearPending_ = false;
        for (const char* side : kSideFiles) {
            std::error_code sideEc;
            fs::remove(path_ + side, sideEc);
        }
        lastError_.clear();
        return true;
    }
    // The rows are still on the device: empty the table now. If that fails as well, the next
    // flush tries again before it writes anything.
    const std::string deleteError = "cannot delete store file " + path_ + ": " + ec.message();
    clearPending_ = true;
    if (flush()) return true;
    lastError_ = deleteError + ", nor empty it (" + lastError_ + ")";
    return false;
}

bool SqliteStore::canClear() const {
    std::error_code ec;
    if (!fs::exists(path_, ec)) return !ec;
    const std::string probe = path_ + ".clear-probe";
    fs::remove(probe, ec);
    fs::create_hard_link(path_, probe, ec);
    if (ec) return false;
    fs::remove(probe, ec);
    return !ec;
}

bool SqliteStore::flush() {
    if (pending_.empty() && !clearPending_) {
        lastError_.clear();
        return true;
    }
    if (!openForWriting()) return false;

    // Rolls back, keeps the pending changes in memory, and starts from a fresh connection next
    // time in case the file changed under this one.
    auto fail = [&](const std::string& step) {
        lastError_ = "cannot write store file " + path_ + " (" + step + "): " + sqlite3_errmsg(db_);
        if (!sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK");
        closeDb();
        return false;
    };

    // IMMEDIATE takes the write lock up front, so a busy file fails here and not halfway.
    if (!exec(db_, "BEGIN IMMEDIATE")) return fail("begin");
    if (!exec(db_, kCreateTable)) return fail("create table");
    if (clearPending_ && !exec(db_, "DELETE FROM entries")) return fail("clear");
    {
        Statement insert(db_, kInsert);
        if (!insert.ok()) return fail("prepare");
        sqlite3_stmt* stmt = insert.get();
        for (const auto& key : pending_) {
            if (sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()),
                                  SQLITE_TRANSIENT) != SQLITE_OK ||
                bindValue(stmt, values_.at(key)) != SQLITE_OK)
                return fail("bind");
            if (sqlite3_step(stmt) != SQLITE_DONE) return fail("write \"" + key + "\"");
            sqlite3_reset(stmt);
        }
    }
    if (!exec(db_, "COMMIT")) return fail("commit");

    pending_.clear();
    clearPending_ = false;
    lastError_.clear();
    return true;
}

void SqliteStore::warmUp() {
    const std::string kept = lastError_;
    if (openForWriting() && exec(db_, "BEGIN IMMEDIATE")) {
        exec(db_, kCreateTable);
        Statement insert(db_, kInsert);
        if (insert.ok()) {
            const std::string key = "warm-up";
            sqlite3_bind_text(insert.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            bindValue(insert.get(), StoreValue(key));
            sqlite3_step(insert.get());
        }
        exec(db_, "ROLLBACK");
    }
    lastError_ = kept;
}

std::string SqliteStore::lastError() const { return lastError_; }

}  // namespace qv::platform
