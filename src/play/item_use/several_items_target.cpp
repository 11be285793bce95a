/*
 * Collects a set of items on one target, one per click. Entering the frame rebuilds the slots from
 * the flags, then either jumps ahead or arms the target; a click places one piece and, once the
 * set is complete, hands over to whenAllSet.
 */
#include "play/item_use/several_items_target.h"

#include <algorithm>

#include "play/play.h"

namespace qv::item_use {

namespace {

bool allPlaced(const MyVar& v, const std::vector<Piece>& pieces) {
    return std::all_of(pieces.begin(), pieces.end(), [&](const Piece& p) { return v.*p.placed; });
}

}  // namespace

void addSeveralItemsTarget(FramePlan& plan, Play& play, const SeveralItemsRow& row) {
    plan.usesChild(row.target);
    for (const Piece& p : row.pieces)
        if (!p.slot.empty()) plan.usesChild(p.slot);
    plan.stopAt(row.frame);
    plan.at(row.frame, [&play, row](Clip& self) {
        for (const Piece& p : row.pieces)
            if (play.var.*p.placed && !p.slot.empty())
                if (Clip* s = self.child(p.slot)) s->showFrame(2);
        if (takeJump(self, play.var, row.resume)) return;
        armClick(self, row.target, row.target + "_fun1", [&play, row](Clip& host) {
            // The order of the pieces decides when more than one matches; a click places a single
            // piece.
            auto it = std::find_if(row.pieces.begin(), row.pieces.end(),
                                   [&](const Piece& p) { return wanted(play, p.item); });
            if (it == row.pieces.end()) return;
            play.var.*it->placed = true;
            // The slot may be null, by an empty name or a missing child; the piece is then placed
            // without a display.
            Clip* slot = it->slot.empty() ? nullptr : host.child(it->slot);
            // Runs while the slot still shows its old frame and before the item is consumed.
            if (slot && row.onPlace) row.onPlace(*slot);
            play.inventory.coomonremo();
            if (slot) slot->showFrame(2);
            // With three pieces and one flag set before, this click makes two and stops here; the
            // next new piece makes three and goes on.
            if (!allPlaced(play.var, row.pieces)) return;
            if (row.allSet) play.var.*row.allSet = true;
            row.whenAllSet(host);
        });
    });
    addAnimation(plan, play, row.anim);
    addRewardFrame(plan, play, row.anim.end, row.reward);
}

void bindSeveralItemsTarget(Stage& stage, Play& play, const SeveralItemsRow& row) { bindForm(stage, play, row, &addSeveralItemsTarget); }

}  // namespace qv::item_use
