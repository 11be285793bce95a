#pragma once
// What forms were bound with, kept by kind and class for code that reads the same data as the
// puzzle itself (the hint book gives a lock's combination from the row the lock uses).
#include <string>
#include <vector>

namespace qv::item_use {

// The kinds kept.
inline constexpr const char* kDialCombination = "dials";  // the frames each dial must show
inline constexpr const char* kStageItems = "stages";      // the items of a staged close-up, in order
inline constexpr const char* kDialClues = "clues";        // how many clues a dial lock waits for

// Keeps (replaces) the values of one kind for a class.
void keepBound(const std::string& kind, const std::string& className, std::vector<int> values);
// The values kept, or null if no form of that kind was bound for the class.
const std::vector<int>* bound(const std::string& kind, const std::string& className);

}  // namespace qv::item_use
