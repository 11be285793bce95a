/*
 * Turns a store's name into a database path and opens a SqliteStore on a path, two separate steps
 * for the caller to join.
 */
#include "platform/common/store_paths.h"

#include <SDL.h>

#include "platform/common/sqlite_store.h"
#include "platform/log.h"

namespace qv::platform {

std::string storePathFor(const std::string& name, const std::string& overridePath) {
    if (!overridePath.empty()) return overridePath;
    // Creates the folder if needed; the result ends with a separator.
    char* folder = SDL_GetPrefPath("Quarvel", "quarvel");
    if (!folder) {
        logLine("no data folder for the store (" + std::string(SDL_GetError()) +
                "); using the current folder");
        // A bare relative name: "scores" becomes scores.db in whatever folder the process is
        // running in.
        return name + ".db";
    }
    std::string path = std::string(folder) + name + ".db";
    SDL_free(folder);
    return path;
}

std::unique_ptr<Store> openSqliteStore(const std::string& path) {
    return std::make_unique<SqliteStore>(path);
}

}  // namespace qv::platform
