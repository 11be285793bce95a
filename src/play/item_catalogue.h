#pragma once
// The items of the game (kItemCount of them) as one table: what each is called, the record
// flags set when it is picked up, which clip gives it, where it is used, how it leaves the
// inventory strip and its picture. The id is the item's identity everywhere: item clip md<id>,
// frame <id> of the flying clip, the entries of the inventory list.
#include <string>
#include <vector>

#include "state/root_record.h"

namespace qv {

// The rooms as the catalogue names them: "one" … "four" for the four rooms (screens "main",
// "f1", "f2", "f3"; the upper view counts as room three), "panel" for a page of the examine
// panel.
struct ItemPlace {
    std::string className;
    std::string room;
};

// A clip that tests for the item, with the record flags it sets when the item is applied
// there (empty for the false keyhole, which sets nothing and gives the key back).
struct ItemUse {
    std::string className;
    std::string room;
    std::vector<std::string> flags;
};

enum class ItemLeaves {
    Consumed,                     // the one target that takes it consumes it (coomonremo)
    ConsumedAtLast,               // used on several targets or stages; the last one consumes it
    RemovedWhenCountReachesZero,  // counted item: the last unit used calls its removal operation
    RemovedByOperation,           // examined item: a removal operation takes it out when its part is done
};

struct ItemInfo {
    int id = 0;
    std::string name;
    std::vector<std::string> pickupFlags;  // two for the counted items, one per unit
    std::vector<ItemPlace> givenBy;        // two places for items 27 and 37, one unit each
    std::vector<ItemUse> usedIn;           // empty for the examined items
    ItemLeaves leaves = ItemLeaves::Consumed;
    std::string removalOperation;  // the root operation that takes it out, e.g. "toolstick_used_fun"
    std::string removedBy;         // the clip that calls removalOperation
    bool counted = false;
    std::string countField;   // "IconCount", "IconCount1" or "IconCount2" for counted items
    bool examined = false;
    int panelFrame = 0;       // 2 … 7 for examined items, 0 otherwise
    std::string examinePage;  // the page clip on that panel frame
    std::string picture;      // below pictures/: "items/item<NN>.svg"
};

// Item id (1 … kItemCount); throws std::out_of_range for any other id.
const ItemInfo& item(int id);
// All the items in id order.
const std::vector<ItemInfo>& allItems();

// The most items play can put in the strip at once, and so the number of its slots.
//
// An item is held from its pickup until it leaves. Two items can be held together unless one
// must have left before the other can be picked up. Following what gates each pickup and each
// use (rooms open only once their key puzzle is solved, rewards wait for the targets before
// them, examined items are exchanged for their results) gives, for example:
// - until the wood board is complete only items 1 and 7 … 15 can be found: at most 10;
// - room two adds little that lasts: the flowers, crown and shapes are gone before room three
//   opens (the door needs both shapes), and items 35 and 36 are gone before room four opens;
// - the peak comes with rooms three and four open: the items that wait there for late puzzles
//   can all be gathered first. Such a set is 16 shovel, 17 jar, 18 seed, 19 liquid, 20 carrot,
//   37 round piece, 40 mushroom, 46 rope, 47 book, 48 hook wood, 49 cup, 52 tool stick and
//   the five papers 53 … 57: 17 items. The seed waits for the book only, the carrot for the
//   knife, rice, frame and ham chain, the mushroom for the mask lock, while the papers, the
//   rope and the tool stick can simply be left unused.
// No larger set exists: items 27 and 37 each count as one slot held from the first of their
// two pickups, and e.g. the second ivory needs the crowbar, which needs both round pieces
// used, while the first needs the cutter, which needs the papers used. Only gates that really
// hold are counted, so the figure can only overstate what play reaches. The item tests work it
// out again from the pickup and use order of every item.
// The strip is built with whole pages of slots for this many (three pages of six) and turns
// to further pages, rather than piling items up, should the list ever grow longer.
constexpr int kMaxHeldItems = 17;

}  // namespace qv
