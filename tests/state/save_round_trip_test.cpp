// Save then load with the Booleans in two alternating patterns: a flag read from another
// flag's key, or read as always true or always false, comes back wrong in one of the two.
#include <gtest/gtest.h>

#include "game/rooms.h"
#include "memory_store.h"
#include "record_values.h"
#include "state/save_record.h"

namespace qv {
namespace {

template <class Record>
void setPattern(Record& r, int parity) {
    int i = 0;
    for (const auto& f : Record::fields()) {
        const std::string text = f.kind == FieldKind::Bool ? ((i + parity) % 2 ? "true" : "false") : testing::nonDefaultText(f, i);
        ASSERT_EQ(f.set(r, text), "") << f.name;
        ++i;
    }
}

TEST(SaveRoundTrip, EveryStoredFlagComesBackFromItsOwnKeyInBothPatterns) {
    for (int parity : {0, 1}) {
        MyVar var;
        RootRecord root;
        setPattern(var, parity);
        setPattern(root, parity);
        testing::MemoryStore store;
        ASSERT_TRUE(writeGame(var, root, store));
        const LoadResult loaded = readGame(store, roomFrames());
        ASSERT_TRUE(loaded.ok()) << loaded.error;
        for (const auto& f : MyVar::fields())
            if (f.stored) {
                EXPECT_EQ(f.get(loaded.game->var), f.get(var)) << f.name << " (pattern " << parity << ")";
            }
        for (const auto& f : RootRecord::fields())
            if (f.stored) {
                EXPECT_EQ(f.get(loaded.game->root), f.get(root)) << f.name << " (pattern " << parity << ")";
            }
    }
}

}  // namespace
}  // namespace qv
