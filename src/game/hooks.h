#pragma once
// Named fields and hooks that the game registers for the scripted driver: record fields to
// read and set, the current screen, the inventory, selecting and giving items.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qv {

struct GameHooks {
    // A field of the game-state record or of the root, read as text ("true", "12", "f1").
    struct Field {
        std::function<std::string()> get;
        // Sets it from text; returns an error message, empty on success.
        std::function<std::string(const std::string&)> set;
    };
    std::map<std::string, Field> fields;
    std::function<std::string()> screen;             // the root's current screen label
    std::function<std::vector<int>()> inventory;     // item ids, newest first
    // The path of item N's clip in the strip after scrolling the strip to it; "" if not held.
    std::function<std::string(int)> revealItem;
    // Adds item N as a pickup would; returns an error message, empty on success.
    std::function<std::string(int)> give;
};

}  // namespace qv
