#pragma once
// The bare touch: a target that needs no item. A click disarms it, sets its `_clicked` flag
// (a cover whose state is not kept has none, and must be touched again at every opening)
// and goes on: plays its animation, or shows a frame.
//
//   frame          stop; the first resume jump that holds is taken; touched already: stays
//                  inert; else, when the arming condition holds, the target is armed
//   click          disarm, set the flag, go on
//   animation      input off / on as given; the final frame stops and offers the reward
#include <string>
#include <vector>

#include "play/item_use/pickup.h"
#include "play/item_use/use_steps.h"

namespace qv::item_use {

struct BareTouchRow {
    std::string className = {};
    FrameRef frame = 1;
    std::string target = "w1";
    Flag clicked = nullptr;                  // null: the touch is not kept
    GoTo then = {};                          // where a click leads
    std::vector<Jump> resume = {};           // tested first, e.g. {clicked, last frame}
    Cond armedWhen = {};
    Animation anim = {};
    PickupRow reward = {};
};

void addBareTouch(FramePlan& plan, Play& play, const BareTouchRow& row);
void bindBareTouch(Stage& stage, Play& play, const BareTouchRow& row);

}  // namespace qv::item_use
