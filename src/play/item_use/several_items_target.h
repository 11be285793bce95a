#pragma once
// Several items on one target: the target takes any item of a set, each with its own flag
// and slot display. Each accepted item is consumed and its slot shows frame 2; when every
// flag of the set is true the "all set" flag is set and the close-up moves on.
//
//   frame          stop; each slot whose flag is set shows frame 2; the first resume jump
//                  that holds is taken; else the target is armed
//   click          the first piece (in test order) whose item is selected: set its flag,
//                  onPlace(slot), consume the item, the slot shows frame 2; all set: set
//                  the "all set" flag and go on (show a frame or play on from one);
//                  no piece selected: nothing
//   animation      input off / on as given; the final frame stops and offers the reward
#include <functional>
#include <string>
#include <vector>

#include "play/item_use/pickup.h"
#include "play/item_use/use_steps.h"

namespace qv::item_use {

struct Piece {
    int item = 0;
    Flag placed = nullptr;
    std::string slot = {};  // its slot display; "" for none
};

struct SeveralItemsRow {
    std::string className = {};
    FrameRef frame = 1;                            // the resting frame the target lives on
    std::string target = "w1";
    std::vector<Piece> pieces = {};                // in the order a click tests them
    Flag allSet = nullptr;                         // null: none
    GoTo whenAllSet = {};
    std::vector<Jump> resume = {};                 // tested on the frame before the target is armed
    Animation anim = {};                           // of the completion, if any
    PickupRow reward = {};                         // on anim.end
    std::function<void(Clip& slot)> onPlace = {};  // e.g. an iris on the slot
};

void addSeveralItemsTarget(FramePlan& plan, Play& play, const SeveralItemsRow& row);
void bindSeveralItemsTarget(Stage& stage, Play& play, const SeveralItemsRow& row);

}  // namespace qv::item_use
