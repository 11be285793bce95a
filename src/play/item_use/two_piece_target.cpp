/*
 * Places two units of a counted item on one target, tracking progress in two flags and the stock
 * in the inventory's count. The row is checked when the plan is built; after that the frame
 * restores the slot or jumps ahead, and a click goes through placeUnit for the first or second
 * unit. The second unit also completes the target.
 */
#include "play/item_use/two_piece_target.h"

#include <stdexcept>

#include "play/item_catalogue.h"
#include "play/play.h"

namespace qv::item_use {

namespace {

// One unit of the counted item leaves the strip's count.
void placeUnit(Play& play, int item) {
    // A reference, so the subtraction changes the inventory's own count.
    double& count = play.inventory.countOf(item);
    count -= 1;
    if (Clip* c = play.inventory.itemClip(item)) c->showFrame(1);
    play.inventory.prev();
    // From a count of 2, the first unit leaves 1 and refreshes the label; the second leaves 0 and
    // removes the entry.
    if (count >= 1) play.inventory.countLabel(item);
    else play.inventory.removeItem(item);
}

// An id the catalogue does not know counts as not counted, so the caller reports it as a
// ContentError instead of letting out_of_range through.
bool counted(int id) {
    try {
        return item(id).counted;
    } catch (const std::out_of_range&) {
        return false;
    }
}

}  // namespace

FrameRules twoPieceSlotLook(const TwoPieceRow& row, FrameRef frame) {
    return {std::move(frame), {frameWhen(row.slot, row.first, 2), frameWhen(row.slot, row.second, 3)}};
}

void addTwoPieceTarget(FramePlan& plan, Play& play, const TwoPieceRow& row) {
    // Every other item would read and lower another item's count.
    if (!counted(row.item))
        throw ContentError("class " + row.className + ": item " + std::to_string(row.item) +
                           " is not a counted item (the two-piece rule takes 27, 36 or 37)");
    plan.usesChild(row.target);
    plan.stopAt(row.frame);
    addPictureRules(plan, play, twoPieceSlotLook(row, row.frame));
    plan.at(row.frame, [&play, row](Clip& self) {
        if (takeJump(self, play.var, row.resume)) return;
        armClick(self, row.target, row.target + "_fun1", [&play, row](Clip& host) {
            // The count is tested as well as the selection, so it cannot drop below zero here.
            if (!play.inventory.isSelected(row.item) || play.inventory.countOf(row.item) < 1) return;
            Clip* bb = host.child(row.slot);
            // The else branch keeps a click to one unit: the second flag is looked at only when
            // the first was already set before this click.
            if (!(play.var.*row.first)) {
                play.var.*row.first = true;
                placeUnit(play, row.item);
                if (bb) bb->showFrame(2);
            } else if (!(play.var.*row.second)) {
                play.var.*row.second = true;
                placeUnit(play, row.item);
                if (bb) bb->showFrame(3);
                if (row.beforeComplete) row.beforeComplete(host);
                row.whenComplete(host);
            }
        });
    });
    // No returning item is passed, because placeUnit has already cleared the selection.
    addAnimation(plan, play, row.anim);
    addRewardFrame(plan, play, row.anim.end, row.reward);
}

void bindTwoPieceTarget(Stage& stage, Play& play, const TwoPieceRow& row) { bindForm(stage, play, row, &addTwoPieceTarget); }

}  // namespace qv::item_use
