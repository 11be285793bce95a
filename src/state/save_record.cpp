// Writing and reading the saved game.
//
// Only the keys that a continued game reads are written: the stored fields of MyVar and the
// root's RootRecord (inventory list, clock, score). The run-time values that have no effect on
// a continued game are NOT written: the sound and timer handles (bgSndObj, subSoundObj, gid,
// cleartimer), the clip references (anothermov, dummyclip, sizingMc), the last selected
// id (ans), and the root fields that nothing in the game changes (clueArr, gameStatus,
// backArray, puzzlearry, arr, ksk, objectTaken, gesec, sub, mm, pFrame). After a continue the
// sounds, the clock interval and the selection are made afresh, so nothing would read them.
// The key `once` is never written; the caller loads it as false.
#include "state/save_record.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <variant>

namespace qv {

namespace {

constexpr int kFirstItemId = 1;
constexpr int kLastItemId = kItemCount;

platform::StoreValue toStore(bool v) { return v; }
platform::StoreValue toStore(int v) { return static_cast<double>(v); }
platform::StoreValue toStore(double v) { return v; }
platform::StoreValue toStore(const std::string& v) { return v; }
platform::StoreValue toStore(const std::vector<int>& v) { return v; }

const char* storedKind(const platform::StoreValue& v) {
    switch (v.index()) {
        case 0: return "a Boolean";
        case 1: return "a number";
        case 2: return "a text";
        default: return "a list of integers";
    }
}

std::string keyError(const char* key, const std::string& what) {
    return std::string("key \"") + key + "\": " + what;
}

std::string wrongKind(const char* key, const platform::StoreValue& v, FieldKind expected) {
    return keyError(key, std::string("holds ") + storedKind(v) + ", expected a " +
                             kindName(expected));
}

std::string fromStore(const char* key, const platform::StoreValue& v, bool& out) {
    if (!std::holds_alternative<bool>(v)) return wrongKind(key, v, FieldKind::Bool);
    out = std::get<bool>(v);
    return {};
}

std::string fromStore(const char* key, const platform::StoreValue& v, int& out) {
    if (!std::holds_alternative<double>(v)) return wrongKind(key, v, FieldKind::Int);
    const double d = std::get<double>(v);
    if (!std::isfinite(d) || d != std::trunc(d))
        return keyError(key, "holds " + fieldText(d) + ", expected a whole number");
    if (d < INT_MIN || d > INT_MAX)
        return keyError(key, "holds " + fieldText(d) + ", out of the range of a whole number");
    out = static_cast<int>(d);
    return {};
}

std::string fromStore(const char* key, const platform::StoreValue& v, double& out) {
    if (!std::holds_alternative<double>(v)) return wrongKind(key, v, FieldKind::Number);
    out = std::get<double>(v);
    return {};
}

std::string fromStore(const char* key, const platform::StoreValue& v, std::string& out) {
    if (!std::holds_alternative<std::string>(v))
        return wrongKind(key, v, FieldKind::Text);
    out = std::get<std::string>(v);
    return {};
}

std::string fromStore(const char* key, const platform::StoreValue& v, std::vector<int>& out) {
    if (!std::holds_alternative<std::vector<int>>(v))
        return wrongKind(key, v, FieldKind::IntList);
    out = std::get<std::vector<int>>(v);
    return {};
}

// Reads one key into `field`; a missing key gives `def`.
template <class T>
std::string readKey(const platform::Store& store, const char* key, T& field, const T& def) {
    const std::optional<platform::StoreValue> value = store.get(key);
    if (!value) {
        field = def;
        return {};
    }
    return fromStore(key, *value, field);
}

std::string checkLastFrame(int frame, const RoomFrames& rooms) {
    if (std::find(rooms.begin(), rooms.end(), frame) != rooms.end()) return {};
    std::string list;
    for (int f : rooms) list += (list.empty() ? "" : ", ") + std::to_string(f);
    return keyError("lastFrame", "holds " + std::to_string(frame) + ", expected a room frame (" + list + ")");
}

// A value the game's own play can reach: from 0 up to `max`.
std::string checkRange(const char* key, double value, double max) {
    if (value >= 0 && value <= max) return {};
    return keyError(key, "holds " + fieldText(value) + ", expected 0 to " + fieldText(max));
}

std::string checkVersion(const platform::Store& store) {
    const std::optional<platform::StoreValue> value = store.get(kStoreVersionKey);
    if (!value) return {};
    int version = 0;
    if (std::string error = fromStore(kStoreVersionKey, *value, version); !error.empty()) return error;
    if (version < 1) return keyError(kStoreVersionKey, "holds " + std::to_string(version) + ", expected a format version from 1");
    if (version > kStoreVersion)
        return "the store is of format version " + std::to_string(version) + ", newer than this game's version " +
               std::to_string(kStoreVersion);
    return {};
}

std::string checkInventory(const std::vector<int>& ids) {
    std::set<int> seen;
    for (size_t i = 0; i < ids.size(); ++i) {
        const int id = ids[i];
        if (id < kFirstItemId || id > kLastItemId)
            return keyError("array", "entry " + std::to_string(i + 1) + " is " +
                                         std::to_string(id) + ", expected an item id " +
                                         std::to_string(kFirstItemId) + " to " +
                                         std::to_string(kLastItemId));
        if (!seen.insert(id).second)
            return keyError("array", "item " + std::to_string(id) + " is listed twice");
    }
    return {};
}

}  // namespace

bool writeGame(const MyVar& var, const RootRecord& root, platform::Store& store,
               std::string* error) {
#define QV_WRITE_VAR(kind, name, def, stored) \
    if (stored) store.set(#name, toStore(var.name));
    QV_MYVAR_FIELDS(QV_WRITE_VAR)
#undef QV_WRITE_VAR
#define QV_WRITE_ROOT(kind, name, def, stored) \
    if (stored) store.set(#name, toStore(root.name));
    QV_ROOT_RECORD_FIELDS(QV_WRITE_ROOT)
#undef QV_WRITE_ROOT
    store.set(kStoreVersionKey, static_cast<double>(kStoreVersion));
    const bool ok = store.flush();
    if (!ok && error) *error = store.lastError();
    return ok;
}

LoadResult readGame(const platform::Store& store, const RoomFrames& rooms, const MyVar& current) {
    LoadResult result;
    LoadedGame game{current, RootRecord{}};
    const MyVar varDefaults{};
    const RootRecord rootDefaults{};
    // A later format may mean anything by its keys: nothing else is read from it.
    std::string error = checkVersion(store);
#define QV_READ_VAR(kind, name, def, stored)                                           \
    if (stored && error.empty())                                                       \
        error = readKey(store, #name, game.var.name, varDefaults.name);
    QV_MYVAR_FIELDS(QV_READ_VAR)
#undef QV_READ_VAR
#define QV_READ_ROOT(kind, name, def, stored)                                          \
    if (stored && error.empty())                                                       \
        error = readKey(store, #name, game.root.name, rootDefaults.name);
    QV_ROOT_RECORD_FIELDS(QV_READ_ROOT)
#undef QV_READ_ROOT
    if (error.empty() && store.get("lastFrame")) error = checkLastFrame(game.var.lastFrame, rooms);
    if (error.empty()) error = checkRange("timerunss", game.root.timerunss, kMaxPlaySeconds);
    if (error.empty()) error = checkRange("score", game.root.score, kMaxScore);
    if (error.empty()) error = checkRange("timeCnt", game.root.timeCnt, kCountdownStart);
    if (error.empty()) error = checkInventory(game.root.array);
    if (error.empty()) result.game = std::move(game);
    else result.error = std::move(error);
    return result;
}

bool canContinue(const platform::Store& store, const RoomFrames& rooms, std::string* why) {
    std::string reason;
    if (store.size() == 0) {
        reason = "the store is empty";
    } else if (std::string version = checkVersion(store); !version.empty()) {
        reason = std::move(version);
    } else if (!store.get("lastFrame")) {
        reason = "key \"lastFrame\" is missing: no room was saved";
    } else {
        reason = readGame(store, rooms).error;
    }
    if (why) *why = reason;
    return reason.empty();
}

}  // namespace qv
