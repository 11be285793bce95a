#pragma once
// Two units of a counted item (27, 36 or 37) on one target, one unit per click. The item is
// never consumed with `coomonremo`: each click lowers its count by one, shows its strip clip
// unselected and clears the selection; with units left the count label is refreshed, else
// the item is removed from the strip. The slot display shows frame 2 after the first unit
// and 3 after the second; the second completes the target. The target stays armed: once
// both flags are set a click does nothing.
//
//   frame          stop; the slot shows 3 (both placed) or 2 (the first); the first resume
//                  jump that holds is taken; else the target is armed
//   click          item selected with a count of 1 or more: place the next unit
//   completion     beforeComplete, then whenComplete (show a frame or play on from one)
#include <functional>
#include <string>
#include <vector>

#include "play/item_use/pickup.h"
#include "play/item_use/use_steps.h"

namespace qv::item_use {

struct TwoUnitRow {
    std::string className = {};
    FrameRef frame = 1;
    std::string target = "w1";
    std::string slot = "bb";
    int item = 0;
    Flag first = nullptr;
    Flag second = nullptr;
    std::vector<Jump> resume = {};
    GoTo whenComplete = {};
    std::function<void(Clip& self)> beforeComplete = {};  // e.g. the way on opens at once
    Animation anim = {};
    PickupRow reward = {};
};

void addTwoUnitTarget(FramePlan& plan, Ads& ads, const TwoUnitRow& row);
void bindTwoUnitTarget(Stage& stage, Ads& ads, const TwoUnitRow& row);

}  // namespace qv::item_use
