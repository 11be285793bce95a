/*
 * Runs a tile exchange on one frame of a clip. Entering the frame either shows the solved frame or
 * attaches a freshly built exchange; its exchanged hook then tests the solution after a move and
 * ends the puzzle.
 */
#include "play/item_use/tile_puzzle.h"

#include "play/play.h"

namespace qv::item_use {

void addTilePuzzle(FramePlan& plan, Play& play, const TilePuzzleRow& row) {
    // Called with default variables just to learn the cell names, so the prefix and the number of
    // cells must not depend on the flags. Nine entries in start give the prefix followed by 1 to
    // 9.
    const TileRules shape = row.rules(MyVar{});
    for (int k = 1; k <= static_cast<int>(shape.start.size()); ++k) plan.usesChild(shape.cellPrefix + std::to_string(k));
    plan.stopAt(row.frame);
    plan.at(row.frame, [&play, row](Clip& self) {
        if (play.var.*row.solved) {
            self.showFrame(row.solvedFrame);
            return;
        }
        TileExchange::Hooks hooks;
        if (row.inputOffWhileMoving) {
            hooks.inputOff = [&play] { play.input.DisabledFunc(); };
            hooks.inputOn = [&play] { play.input.EnabledFunc(); };
        }
        ClipRef ref = self.weak_from_this();
        hooks.exchanged = [&play, row, ref] {
            ClipPtr host = ref.lock();
            TileExchange* t = host ? host->behaviour<TileExchange>() : nullptr;
            if (!t) return;
            if (row.moved) row.moved(*t);
            // The right pictures without the clue do not solve the puzzle; the test comes again
            // after the next exchange.
            if (!t->shows(row.solution) || !row.clue(play.var)) return;
            play.var.*row.solved = true;
            t->disarm();
            host->playFrom(row.then);
        };
        TileExchange::attach(self, row.rules(play.var), std::move(hooks))->arm();
    });
}

}  // namespace qv::item_use
