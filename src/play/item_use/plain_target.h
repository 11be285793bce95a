#pragma once
// The plain target: one target takes one item, which is consumed; the close-up plays its
// animation with input off and ends on a frame that offers the reward.
//
//   frame 1        stop; used already: show the final frame at once; else arm the target
//   click          item selected (and the further condition): set the flag, consume the
//                  item, play on from the animation's first frame (or show the final frame
//                  when there is none); any other item, or none: nothing, the item stays
//                  selected
//   inputOff       input off
//   inputOn        input on
//   end            stop; the reward pickup, hidden once taken
//
// A close-up is built anew at every opening, so frame 1 restores it from the flags.
#include <functional>
#include <string>

#include "play/item_use/pickup.h"
#include "play/item_use/use_steps.h"

namespace qv::item_use {

struct PlainTargetRow {
    std::string className = {};
    std::string target = "w1";
    int item = 0;
    Flag used = nullptr;
    Animation anim = {};               // {inputOff, inputOn, end}
    PickupRow reward = {};
    Cond also = {};                    // a further condition on the use
    std::function<void()> onUse = {};  // after the item is consumed, before the animation
};

void addPlainTarget(FramePlan& plan, Play& play, const PlainTargetRow& row);
void bindPlainTarget(Stage& stage, Play& play, const PlainTargetRow& row);

}  // namespace qv::item_use
