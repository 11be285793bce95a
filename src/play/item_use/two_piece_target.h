#pragma once
// The two-piece rule: two units of a counted item (27, 36 or 37) on one target, one unit per
// click. The item is never consumed with `coomonremo`: each click lowers its count by one,
// shows its strip clip unselected and clears the selection; with units left the count label
// is refreshed, else the item's removal operation takes it out of the strip (a unit picked
// up later brings the entry back with count 1). The slot display shows frame 2 after the
// first unit and 3 after the second; the second completes the target. The target stays
// armed: once both flags are set a click does nothing.
//
//   frame          stop; the slot shows 3 (both placed) or 2 (the first); the first resume
//                  jump that holds is taken; else the target is armed
//   click          item selected with a count of 1 or more: place the next unit
//   completion     beforeComplete, then whenComplete (show a frame or play on from one)
//   animation      input off / on as given; the final frame stops and offers the reward
#include <functional>
#include <string>
#include <vector>

#include "play/item_use/pickup.h"
#include "play/item_use/state_display.h"
#include "play/item_use/use_steps.h"

namespace qv::item_use {

struct TwoPieceRow {
    std::string className = {};
    FrameRef frame = 1;                                   // the resting frame the target lives on
    std::string target = "w1";
    std::string slot = "bb";
    int item = 0;                                         // 27, 36 or 37
    Flag first = nullptr;
    Flag second = nullptr;                                // the target's result
    std::vector<Jump> resume = {};                        // tested on the frame before arming
    GoTo whenComplete = {};
    std::function<void(Clip& self)> beforeComplete = {};  // e.g. the way on opens at once
    Animation anim = {};
    PickupRow reward = {};
};

// The slot's look by the flags, for another frame of the clip that shows it (a closed view).
FrameRules twoPieceSlotLook(const TwoPieceRow& row, FrameRef frame);

// Both throw ContentError when the row's item is not a counted item.
void addTwoPieceTarget(FramePlan& plan, Play& play, const TwoPieceRow& row);
void bindTwoPieceTarget(Stage& stage, Play& play, const TwoPieceRow& row);

}  // namespace qv::item_use
