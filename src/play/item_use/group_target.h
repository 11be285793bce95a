#pragma once
// One item used on several targets: each target of the group is a clip of its own with its
// own flag. Each takes the item without consuming it; only the target that completes the
// group consumes it, and at its enabling frame `whenGroupDone` runs (the parent close-up
// plays on).
//
//   frame 1        stop; struck already: show the final frame; else arm
//   click          item selected: hide its strip clip, set this target's flag; the group
//                  complete: consume the item; play on from the animation's first frame
//   inputOff       input off
//   inputOn        input on; the item's strip clip shown again; selection cleared; the
//                  group complete: whenGroupDone
//   end            stop (the struck look)
#include <functional>
#include <string>
#include <vector>

#include "play/item_use/chain.h"
#include "play/item_use/use_steps.h"

namespace qv::item_use {

struct GroupTargetRow {
    std::string className = {};
    std::string target = "w1";
    int item = 0;
    Flag used = nullptr;           // this target's flag
    std::vector<Flag> group = {};  // the flags of every target of the group, this one's too
    Animation anim = {};
    std::function<void(Clip& self)> whenGroupDone = {};
};

void addGroupTarget(FramePlan& plan, Play& play, const GroupTargetRow& row);
void bindGroupTarget(Stage& stage, Play& play, const GroupTargetRow& row);

}  // namespace qv::item_use
