/*
 * Places two units of a counted item on one target, a click for each, with two flags recording how
 * far it got. The frame's steps redraw the slot, then try the resume jumps, then arm the target. A
 * click sets the next flag, takes a unit off the count and updates the slot; the second one also
 * runs the completion.
 */
#include "play/item_use/two_piece_target.h"

#include <stdexcept>

#include "play/item_catalogue.h"
#include "shell/ads.h"

namespace qv::item_use {

namespace {

// One unit of the counted item leaves the strip's count.
void placeUnit(Ads& ads, int item) {
    // A reference, so the subtraction changes the stored count: from 2 it falls to 1 and the label
    // is refreshed, from 1 it falls to 0 and the item is removed.
    double& count = ads.countOf(item);
    count -= 1;
    if (Clip* c = ads.itemClip(item)) c->showFrame(1);
    ads.prev();
    if (count >= 1) ads.countLabel(item);
    else ads.removeItem(item);
}

// An id the catalogue does not know throws out_of_range, which counts as not counted, so the
// caller reports both cases with one ContentError.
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

void addTwoPieceTarget(FramePlan& plan, Ads& ads, const TwoPieceRow& row) {
    // Every other item would read and lower another item's count.
    if (!counted(row.item))
        throw ContentError("class " + row.className + ": item " + std::to_string(row.item) +
                           " is not a counted item (the two-piece rule takes 27, 36 or 37)");
    plan.usesChild(row.target);
    plan.stopAt(row.frame);
    addPictureRules(plan, ads, twoPieceSlotLook(row, row.frame));
    plan.at(row.frame, [&ads, row](Clip& self) {
        if (takeJump(self, ads.var, row.resume)) return;
        armClick(self, row.target, row.target + "_fun1", [&ads, row](Clip& host) {
            // The count test keeps `placeUnit` from taking the count below zero.
            if (!ads.isSelected(row.item) || ads.countOf(row.item) < 1) return;
            Clip* bb = host.child(row.slot);
            if (!(ads.var.*row.first)) {
                ads.var.*row.first = true;
                placeUnit(ads, row.item);
                if (bb) bb->showFrame(2);
            } else if (!(ads.var.*row.second)) {
                ads.var.*row.second = true;
                placeUnit(ads, row.item);
                if (bb) bb->showFrame(3);
                // Runs while the clip still rests on this frame, since `whenComplete` may move it
                // away.
                if (row.beforeComplete) row.beforeComplete(host);
                row.whenComplete(host);
            }
        });
    });
    addAnimation(plan, ads, row.anim);
    addRewardFrame(plan, ads, row.anim.end, row.reward);
}

void bindTwoPieceTarget(Stage& stage, Ads& ads, const TwoPieceRow& row) { bindForm(stage, ads, row, &addTwoPieceTarget); }

}  // namespace qv::item_use
