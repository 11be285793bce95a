/*
 * Claims a fresh directory by creating it under random names until one is new; the constructor
 * either stores that path or throws, so the destructor only ever deletes a folder made here.
 */
#include "driver/temporary_folder.h"

#include <filesystem>
#include <random>
#include <stdexcept>

namespace qv::driver {

namespace fs = std::filesystem;

TemporaryFolder::TemporaryFolder(const std::string& prefix) {
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    if (ec) throw std::runtime_error("no temporary folder for the store: " + ec.message());
    std::random_device seed;
    std::mt19937_64 random(seed());
    // create_directory says whether it made the folder: a name already taken is tried anew.
    for (int tries = 0; tries < 100; ++tries) {
        // The suffix runs from 0 to 999999999 without padding: prefix "run" and remainder 42 give
        // "run-42".
        const fs::path p = base / (prefix + "-" + std::to_string(random() % 1000000000));
        if (fs::create_directory(p, ec)) {
            fs::permissions(p, fs::perms::owner_all, fs::perm_options::replace, ec);
            path_ = p.string();
            return;
        }
        if (ec) throw std::runtime_error("cannot make a temporary folder in " + base.string() + ": " + ec.message());
    }
    throw std::runtime_error("cannot make a temporary folder in " + base.string() + ": every name tried is taken");
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ec;
    // The error_code overload reports a failed deletion through ec; an exception leaving a
    // destructor would end the program.
    fs::remove_all(path_, ec);
}

}  // namespace qv::driver
