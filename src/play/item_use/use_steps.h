#pragma once
// The steps every item-use form is made of: arming a target for clicks, testing the selected
// item, hiding and showing an item's strip clip, and the animation played with touch input
// off (off on its first frame, back on at its enabling frame).
#include <functional>
#include <string>

#include "play/item_use/flag_rules.h"
#include "play/item_use/frame_plan.h"

namespace qv {
class Play;
}

namespace qv::item_use {

// What a use does with the selected item.
enum class ItemFate {
    Consumed,   // `coomonremo`: it leaves the list and the strip closes up
    ComesBack,  // its strip clip is hidden during the animation, then shown again unselected
};

// An animation of a use: input off on its first frame, on at its enabling frame; the
// final frame (stops, offers the reward) belongs to the form. inputOff 0: no animation.
struct Animation {
    FrameRef inputOff = 0;
    FrameRef inputOn = 0;
    FrameRef end = 0;
};

// Where a clip goes next: show a frame, or play on from one (from the frame it shows: on).
struct GoTo {
    FrameRef frame = 0;
    bool play = false;
    static GoTo show(FrameRef f) { return {std::move(f), false}; }
    static GoTo playFrom(FrameRef f) { return {std::move(f), true}; }
    void operator()(Clip& self) const;
};

// Arms child `child` of `host` for clicks under `key` with a hand cursor; the handler gets
// the host. Arming again has no further effect.
void armClick(Clip& host, const std::string& child, const std::string& key, std::function<void(Clip& host)> fn);
void disarm(Clip* c, TouchEvent ev, const std::string& key);

// Frame 1 of a target: a use already made (`used`) shows the final frame at once; otherwise
// the target child is armed for clicks under "<target>_fun1".
void addWaitingTarget(FramePlan& plan, Play& play, const std::string& target, Flag used, const FrameRef& end,
                      std::function<void(Clip& host)> onClick);

// Whether item N is selected (its strip clip shows frame 2) and the further condition holds.
bool wanted(const Play& play, int item, const Cond& also = {});

void hideItemClip(Play& play, int item);
void showItemClip(Play& play, int item);

// The frame's step that sets a flag (a clue seen, a page read).
Step setsFlag(Play& play, Flag flag);

// Input off at the animation's first frame, on at its enabling frame; an item that comes
// back is shown again there and the selection cleared.
void addAnimation(FramePlan& plan, Play& play, const Animation& anim, int returningItem = 0);

// Starts the animation, or shows its final frame at once when there is none.
void startAnimation(Clip& host, const Animation& anim);

}  // namespace qv::item_use
