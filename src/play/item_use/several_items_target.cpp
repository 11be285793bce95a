/*
 * Builds the frame steps of a target that collects a set of pieces: each click places one, and the
 * click that completes the set moves the clip on. Progress lives in the flags of `ads.var`, so
 * entering the frame again redraws the slots from them before a resume jump is tried or the target
 * is armed.
 */
#include "play/item_use/several_items_target.h"

#include <algorithm>

#include "shell/ads.h"

namespace qv::item_use {

namespace {

// True for an empty list, yet a click then finds no piece and returns before asking.
bool allPlaced(const MyVar& v, const std::vector<Piece>& pieces) {
    return std::all_of(pieces.begin(), pieces.end(), [&](const Piece& p) { return v.*p.placed; });
}

}  // namespace

void addSeveralItemsTarget(FramePlan& plan, Ads& ads, const SeveralItemsRow& row) {
    plan.usesChild(row.target);
    for (const Piece& p : row.pieces)
        if (!p.slot.empty()) plan.usesChild(p.slot);
    plan.stopAt(row.frame);
    plan.at(row.frame, [&ads, row](Clip& self) {
        for (const Piece& p : row.pieces)
            if (ads.var.*p.placed && !p.slot.empty())
                if (Clip* s = self.child(p.slot)) s->showFrame(2);
        if (takeJump(self, ads.var, row.resume)) return;
        armClick(self, row.target, row.target + "_fun1", [&ads, row](Clip& host) {
            auto it = std::find_if(row.pieces.begin(), row.pieces.end(),
                                   [&](const Piece& p) { return wanted(ads, p.item); });
            if (it == row.pieces.end()) return;
            ads.var.*it->placed = true;
            Clip* slot = it->slot.empty() ? nullptr : host.child(it->slot);
            if (slot && row.onPlace) row.onPlace(*slot);
            ads.coomonremo();
            if (slot) slot->showFrame(2);
            // The new piece's flag is already set here, so it counts: with two of three flags true
            // the click ends, with three it completes the set.
            if (!allPlaced(ads.var, row.pieces)) return;
            if (row.allSet) ads.var.*row.allSet = true;
            row.whenAllSet(host);
        });
    });
    addAnimation(plan, ads, row.anim);
    addRewardFrame(plan, ads, row.anim.end, row.reward);
}

void bindSeveralItemsTarget(Stage& stage, Ads& ads, const SeveralItemsRow& row) { bindForm(stage, ads, row, &addSeveralItemsTarget); }

}  // namespace qv::item_use
