// The store loader with the continue check: any file at the store's path opens (as a store,
// or moved aside as unreadable), and the continue check and the load give an answer.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/rooms.h"
#include "platform/common/sqlite_store.h"
#include "state/save_record.h"

namespace {

namespace fs = std::filesystem;

const fs::path& folder() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("quarvel-fuzz-store-" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder(), ec)) fs::remove_all(entry.path(), ec);
    const std::string path = (folder() / "quarvel.db").string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    qv::platform::SqliteStore store(path);
    std::string why;
    if (qv::canContinue(store, qv::roomFrames(), &why)) {
        qv::LoadResult loaded = qv::readGame(store, qv::roomFrames());
        if (!loaded.ok()) __builtin_trap();  // the continue check promised a game
    }
    return 0;
}
