#pragma once
// Hotspot clips as state displays: a hotspot clip shows its place's state in the room. It
// takes no touches of its own (the room arms it). Every frame stops.
//
//   frame 1        the closed looks are tested in order, the furthest state first: the
//                  first that holds is shown
//   every frame    its picture rules (hide the picture of a reward once taken, show a mark
//                  exactly when its flag is set, a slot display's frame 2 by its flag)
//   frame 2        the open close-up; a clue hotspot sets its `_seen` flag here
//
// The room shows frame 1 whenever the close-up closes, so the picture follows the flags.
#include <string>
#include <vector>

#include "play/item_use/flag_rules.h"
#include "play/item_use/frame_plan.h"

namespace qv {
class Play;
}

namespace qv::item_use {

struct FrameRules {
    FrameRef frame;
    std::vector<ChildRule> rules = {};
};

struct StateDisplayRow {
    std::string className = {};
    std::vector<Jump> closedLooks = {};  // on frame 1, furthest state first
    std::vector<FrameRules> pictures = {};
    Flag seen = nullptr;                 // a clue hotspot's flag, set on frame 2
};

// Picture rules on one frame of any clip (a close-up's hint button shown once its clue is seen).
void addPictureRules(FramePlan& plan, Play& play, const FrameRules& rules);

void addStateDisplay(FramePlan& plan, Play& play, const StateDisplayRow& row);
void bindStateDisplay(Stage& stage, Play& play, const StateDisplayRow& row);

}  // namespace qv::item_use
