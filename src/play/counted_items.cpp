/*
 * Tests the stored count of each counted item against bounds set by the inventory, and rewrites
 * those that fall outside or are not whole. A count within bounds stays even if the flags would
 * give another. Each rewrite adds one note to the result.
 */
#include "play/counted_items.h"

#include <algorithm>
#include <cmath>

#include "play/item_catalogue.h"

namespace qv {

namespace {

bool flagSet(const MyVar& var, const std::string& name) {
    const MyVar::FieldInfo* f = MyVar::field(name);
    return f && f->get(var) == "true";
}

}  // namespace

std::vector<std::string> mendCounts(MyVar& var, const std::vector<int>& inventory) {
    std::vector<std::string> notes;
    for (const ItemInfo& info : allItems()) {
        const MyVar::FieldInfo* field = info.counted ? MyVar::field(info.countField) : nullptr;
        if (!field) continue;
        double count = 0;
        // A non-empty answer from parseField makes the count NAN, which fails every comparison
        // below and so is always mended.
        if (!parseField(field->get(var), count).empty()) count = NAN;
        const bool held = std::find(inventory.begin(), inventory.end(), info.id) != inventory.end();
        const double least = held ? 1 : 0, most = held ? static_cast<double>(info.pickupFlags.size()) : 0;
        if (count >= least && count <= most && count == std::trunc(count)) continue;
        // The units taken and not yet used.
        double units = 0;
        for (const std::string& flag : info.pickupFlags) units += flagSet(var, flag);
        for (const ItemUse& use : info.usedIn)
            for (const std::string& flag : use.flags) units -= flagSet(var, flag);
        // Held, with 3 pickup flags, 2 of them set and 1 use flag set: 2 - 1 = 1, within 1 to 3.
        // Not held, both bounds are 0 and so is the result.
        const double mended = std::clamp(units, least, most);
        field->set(var, fieldText(mended));
        notes.push_back("the saved game's count " + info.countField + " of item " + std::to_string(info.id) + " (" + info.name +
                        ") held " + fieldText(count) + ", outside " + fieldText(least) + " to " + fieldText(most) +
                        (held ? " for an item held" : " for an item not held") + "; it holds " + fieldText(mended) +
                        ", the units its pickups and uses leave");
    }
    return notes;
}

}  // namespace qv
