#pragma once
// The item that comes back: the target takes the selected item without consuming it. Its
// strip clip is hidden while the animation plays; the enabling frame shows it again and
// clears the selection, so it is back in the strip, unselected.
//
//   frame 1        stop; used already (with a flag): show the final frame; else arm
//   click          item selected: hide its strip clip, set the flag (if any), play on from
//                  the animation's first frame
//   inputOff       input off
//   inputOn        input on; the item's strip clip shown again; selection cleared; with
//                  backToStart, frame 1 again (a target that can be tried again)
//   end            stop; the reward pickup, if any
#include <string>

#include "play/item_use/pickup.h"
#include "play/item_use/use_steps.h"

namespace qv::item_use {

struct ReturningTargetRow {
    std::string className = {};
    std::string target = "w1";
    int item = 0;
    Flag used = nullptr;       // null: the use sets no flag
    Animation anim = {};
    bool backToStart = false;  // the enabling frame returns to frame 1
    PickupRow reward = {};
};

void addReturningTarget(FramePlan& plan, Play& play, const ReturningTargetRow& row);
void bindReturningTarget(Stage& stage, Play& play, const ReturningTargetRow& row);

}  // namespace qv::item_use
