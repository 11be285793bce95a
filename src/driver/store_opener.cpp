/*
 * Resolves a store name to a path, clears that path on first use in a fresh run, then opens it
 * with SQLite.
 */
#include "driver/store_opener.h"

#include <filesystem>

#include "platform/common/store_paths.h"

namespace qv::driver {

// lastPath_ copies the member, not the moved-from parameter, so overridePath_ must stay declared
// before it.
StoreOpener::StoreOpener(std::string overridePath, bool fresh)
    : overridePath_(std::move(overridePath)), fresh_(fresh), lastPath_(overridePath_) {
    if (!overridePath_.empty()) freshen(overridePath_);
}

void StoreOpener::freshen(const std::string& path) {
    // insert reports false for a path already cleared, so reopening a store keeps what this run
    // wrote.
    if (!fresh_ || !freshened_.insert(path).second) return;
    std::error_code ec;
    // The side files go too, as SQLite could replay a leftover journal into the new database; a
    // missing file is no error.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) std::filesystem::remove(path + suffix, ec);
}

std::unique_ptr<platform::Store> StoreOpener::open(const std::string& name) {
    std::string path = platform::storePathFor(name, overridePath_);
    freshen(path);
    lastPath_ = path;
    return platform::openSqliteStore(path);
}

}  // namespace qv::driver
