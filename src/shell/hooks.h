#pragma once
// Named fields and hooks that the game registers for the scripted driver: record fields to
// read and set, the current screen, the inventory, selecting and giving items.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qv {

class Clip;

struct GameHooks {
    // A field of the game-state record or of the root, read as text ("true", "12", "f1").
    struct Field {
        std::function<std::string()> get;
        // Sets it from text; returns an error message, empty on success.
        std::function<std::string(const std::string&)> set;
    };
    std::map<std::string, Field> fields;
    std::vector<std::string> recordFields;           // the names of the game-state record's fields
    std::function<std::string()> screen;             // the root's current screen label
    std::function<bool()> roomScreen;                // a room screen is shown (the banner's band is kept free)
    std::function<std::vector<int>()> inventory;     // item ids, newest first
    // Where item N is in the strip: the path of its clip ("" if not held) and the path of the
    // strip arrow that scrolls it nearer ("" while its page shows).
    struct StripPlace {
        std::string item;
        std::string arrow;
    };
    std::function<StripPlace(int)> stripPlace;
    // The clips outlined by the show-hotspots control, in tree order.
    std::function<std::vector<const Clip*>()> outlined;
    // Adds item N as a pickup would; returns an error message, empty on success.
    std::function<std::string(int)> give;
};

}  // namespace qv
