#pragma once
// Stages on one timeline: each stage rests on a frame of its own ("s1", "s3", ...) with its
// target, wants an item (or a bare touch), sets its flag and plays its animation to the
// next stage's resting frame. Every opening resumes at the first unfinished stage:
//
//   frame 1        stop; the stages are tested from the last to the first: the first whose
//                  flag is set shows its next resting frame
//   resting frame  stop; its own flag set: show the next resting frame (a stale label ends
//                  on the first unfinished stage); else arm its target
//   click          the item selected (and the further condition): consumed, or hidden until
//                  the enabling frame when it comes back; a bare touch disarms the target;
//                  set the flag, onUse, play on from the stage's start (no start: show the
//                  next resting frame at once)
//   start          input off
//   inputOn        input on; an item that comes back is shown again, the selection cleared
//   end            stop; the reward pickup
#include <functional>
#include <string>
#include <vector>

#include "play/item_use/pickup.h"
#include "play/item_use/use_steps.h"

namespace qv::item_use {

struct StageRow {
    FrameRef rest = 1;
    std::string target = {};
    int item = 0;                      // 0: a bare touch
    ItemFate fate = ItemFate::Consumed;
    Flag done = nullptr;
    FrameRef start = 0;                // the animation's first frame (input off); 0: none
    FrameRef inputOn = 0;
    FrameRef next = 0;                 // the next resting frame
    Cond also = {};                    // a further condition on the use
    std::function<void()> onUse = {};  // e.g. another item leaves the strip
};

struct StagedRow {
    std::string className = {};
    std::vector<StageRow> stages = {};  // in the order of play
    FrameRef end = 0;                   // the final frame
    PickupRow reward = {};
};

// Keeps the items its stages take, in order (bound_values.h).
void addStagedCloseUp(FramePlan& plan, Play& play, const StagedRow& row);
void bindStagedCloseUp(Stage& stage, Play& play, const StagedRow& row);

}  // namespace qv::item_use
