// The content loader: one clip file, and after a line "--svg--" the text of the one picture
// it may name (p.svg). Any input either loads or is refused with a ContentError.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content.h"

namespace {

namespace fs = std::filesystem;

const fs::path& folder() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("quarvel-fuzz-content-" + std::to_string(::getpid()));
        fs::create_directories(d / "pictures");
        return d;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string mark = "\n--svg--\n";
    const size_t split = input.find(mark);
    const std::string json = input.substr(0, split);
    const std::string svg = split == std::string::npos ? "" : input.substr(split + mark.size());
    std::ofstream(folder() / "pictures" / "p.svg", std::ios::binary) << svg;

    double w = 0, h = 0;
    qv::svgSizeOf(svg, w, h);
    qv::ContentLibrary lib(folder().string());
    try {
        lib.addJson(json, "clips/fuzz.json");
        lib.validate();
        lib.check({{"Room", 0, {"start"}, {"lamp"}}});
    } catch (const qv::ContentError&) {
    }
    return 0;
}
