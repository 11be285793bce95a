#pragma once
// The counts of the counted items in a continued game, held to what a player can hold.
#include <string>
#include <vector>

#include "state/my_var.h"

namespace qv {

// Mends every counted item's count that no play can reach: not a whole number, below one while
// the item is in the inventory, above its number of units, or other than 0 while it is not
// held. It becomes the units that the item's pickup and use flags leave, held to those bounds,
// so that the game plays on and the item's use can be finished. Returns one line per count
// mended, saying what it held and what it holds now.
std::vector<std::string> mendCounts(MyVar& var, const std::vector<int>& inventory);

}  // namespace qv
