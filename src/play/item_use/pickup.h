#pragma once
// Pickups: pictures of an item in a close-up (or a room) that go into the inventory on a
// press. A pickup whose flag is set is hidden and takes no touches; one with a further
// arming condition that does not hold stays visible but inert. A press sets the flag, hides
// the picture, disarms it and adds the item: `subtakeInv`, or `takeCounted` for the counted
// pickup `pt` of items 27, 36 and 37.
#include <functional>
#include <string>
#include <vector>

#include "play/item_use/flag_rules.h"
#include "play/item_use/frame_plan.h"

namespace qv {
class Play;
}

namespace qv::item_use {

struct PickupRow {
    std::string child = "sk";
    int item = 0;                           // 0: no pickup
    Flag taken = nullptr;                   // its `_taken` flag
    Cond armedWhen = {};                    // a further condition for arming it
    bool counted = false;                   // a counted item: one more unit each time
    std::function<void()> beforeTake = {};  // e.g. the examined item leaves first
};

// Sets up one pickup of `host` by its flag; `afterTake` runs after a take, with the host.
void setUpPickup(Play& play, Clip& host, const PickupRow& row, std::function<void(Clip& host)> afterTake = {});

// Pickups standing on one frame of a close-up.
struct PickupsRow {
    std::string className = {};  // empty when added to a plan: the plan's class
    FrameRef frame = 1;
    std::vector<PickupRow> pickups = {};
    // Once every pickup here is taken (on entering the frame, or after a take) the clip moves
    // on to this frame (shows it, or with playOn plays on from it); 0 stays.
    FrameRef whenAllTaken = 0;
    bool playOn = false;
};

// The frame stops, its pickups are set up, and it moves on once all are taken.
void addPickups(FramePlan& plan, Play& play, const PickupsRow& row);
void bindPickups(Stage& stage, Play& play, const PickupsRow& row);

// The final frame of a use: it stops and offers its reward (if any).
void addRewardFrame(FramePlan& plan, Play& play, const FrameRef& frame, const PickupRow& reward);

}  // namespace qv::item_use
