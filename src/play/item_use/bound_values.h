#pragma once
// What forms were bound with, kept by kind and class for code that reads the same data as the
// puzzle itself (the hint book gives a lock's combination from the row the lock uses). The
// play context holds one for its game.
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace qv::item_use {

// The kinds kept.
inline constexpr const char* kDialCombination = "dials";  // the frames each dial must show
inline constexpr const char* kStageItems = "stages";      // the items of a staged close-up, in order
inline constexpr const char* kDialClues = "clues";        // how many clues a dial lock waits for

class BoundValues {
public:
    // Keeps (replaces) the values of one kind for a class.
    void keep(const std::string& kind, const std::string& className, std::vector<int> values) {
        values_[{kind, className}] = std::move(values);
    }
    // The values kept, or null if no form of that kind was bound for the class.
    const std::vector<int>* find(const std::string& kind, const std::string& className) const {
        auto it = values_.find({kind, className});
        return it == values_.end() ? nullptr : &it->second;
    }

private:
    std::map<std::pair<std::string, std::string>, std::vector<int>> values_;
};

}  // namespace qv::item_use
