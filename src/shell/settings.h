#pragma once
// The game's settings: advert ids and the two web addresses, read from content/settings.json.
#include <string>

namespace qv {

struct Settings {
    std::string advertApplicationId;
    std::string bannerUnitId;
    std::string interstitialUnitId;
    std::string walkthroughUrl;
    std::string privacyUrl;

    // Reads the settings file; throws ContentError naming the file and the field.
    static Settings load(const std::string& contentFolder);
};

}  // namespace qv
