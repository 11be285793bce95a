#include "platform/common/writable_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace qv::platform {

namespace fs = std::filesystem;

namespace {

// The file's type, or not_found when nothing is there (also when a folder on the way is
// missing or is a file: what is in the way is found further up).
fs::file_type typeOf(const fs::path& p) {
    std::error_code ec;
    fs::file_status s = fs::status(p, ec);
    return ec ? fs::file_type::not_found : s.type();
}

std::string denied(const std::string& what, const fs::path& p) {
    return "cannot " + what + " " + p.string() + ": " + std::strerror(errno);
}

}  // namespace

std::string whyNotWritable(const std::string& file) {
    if (file.empty()) return "no file named";
    const fs::path p(file);
    if (!p.has_filename()) return p.string() + " names a folder, not a file";
    switch (typeOf(p)) {
        case fs::file_type::not_found:
            break;
        case fs::file_type::directory:
            return p.string() + " is a folder";
        default:
            return ::access(p.c_str(), W_OK) == 0 ? "" : denied("write", p);
    }
    // The nearest folder on the way that is there must be a folder that takes new entries.
    fs::path dir = p;
    do {
        fs::path up = dir.parent_path();
        if (up.empty()) up = ".";
        if (up == dir) break;
        dir = up;
    } while (typeOf(dir) == fs::file_type::not_found);
    const fs::file_type type = typeOf(dir);
    if (type == fs::file_type::not_found) return "no folder of " + p.string() + " is there";
    if (type != fs::file_type::directory) return dir.string() + " is not a folder";
    return ::access(dir.c_str(), W_OK | X_OK) == 0 ? "" : denied("write in", dir);
}

}  // namespace qv::platform
