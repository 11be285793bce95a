/*
 * Reads the settings from one JSON file and checks them all before returning, so a caller gets a
 * complete set or a ContentError.
 */
#include "shell/settings.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/content.h"

namespace qv {

Settings Settings::load(const std::string& contentFolder) {
    const std::string path = (std::filesystem::path(contentFolder) / "settings.json").string();
    std::ifstream in(path);
    if (!in) throw ContentError(path + ": settings file not found");
    nlohmann::json j;
    try {
        in >> j;
    } catch (const nlohmann::json::exception& e) {
        throw ContentError(path + ": not valid JSON: " + e.what());
    }
    Settings s;
    auto field = [&](const char* key, std::string& out) {
        // The order matters: indexing a missing key would add it to `j`, and get on a value that
        // is not text would throw the library's own error. A file whose top level is not an object
        // fails here at the first field.
        if (!j.contains(key) || !j[key].is_string() || j[key].get<std::string>().empty())
            throw ContentError(path + ": " + key + ": expected a non-empty text");
        out = j[key].get<std::string>();
    };
    field("advertApplicationId", s.advertApplicationId);
    field("bannerUnitId", s.bannerUnitId);
    field("interstitialUnitId", s.interstitialUnitId);
    field("walkthroughUrl", s.walkthroughUrl);
    field("privacyUrl", s.privacyUrl);
    // With a start of 0, rfind matches only at the very beginning.
    for (const std::string* url : {&s.walkthroughUrl, &s.privacyUrl})
        if (url->rfind("https://", 0) != 0) throw ContentError(path + ": web addresses must start with https://");
    return s;
}

}  // namespace qv
