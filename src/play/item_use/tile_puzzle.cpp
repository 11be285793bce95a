/*
 * Sets out a tile puzzle when its frame is entered and tests the solution after each exchange, or
 * goes straight to the solved frame if the flag is set.
 */
#include "play/item_use/tile_puzzle.h"

#include "shell/ads.h"

namespace qv::item_use {

void addTilePuzzle(FramePlan& plan, Ads& ads, const TilePuzzleRow& row) {
    // Built from default flags just to learn the cell names; the rules for play are read again
    // from `ads.var` on entry.
    const TileRules shape = row.rules(MyVar{});
    for (int k = 1; k <= static_cast<int>(shape.start.size()); ++k) plan.usesChild(shape.cellPrefix + std::to_string(k));
    plan.stopAt(row.frame);
    plan.at(row.frame, [&ads, row](Clip& self) {
        if (ads.var.*row.solved) {
            self.showFrame(row.solvedFrame);
            return;
        }
        TileExchange::Hooks hooks;
        if (row.inputOffWhileMoving) {
            hooks.inputOff = [&ads] { ads.DisabledFunc(); };
            hooks.inputOn = [&ads] { ads.EnabledFunc(); };
        }
        // Weak, because the hook is handed to the clip's own behaviour and a strong reference
        // could keep the clip alive.
        ClipRef ref = self.weak_from_this();
        hooks.exchanged = [&ads, row, ref] {
            ClipPtr host = ref.lock();
            TileExchange* t = host ? host->behaviour<TileExchange>() : nullptr;
            if (!t) return;
            if (row.moved) row.moved(*t);
            if (!t->shows(row.solution) || !row.clue(ads.var)) return;
            ads.var.*row.solved = true;
            t->disarm();
            host->playFrom(row.then);
        };
        TileExchange::attach(self, row.rules(ads.var), std::move(hooks))->arm();
    });
}

}  // namespace qv::item_use
