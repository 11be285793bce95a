#pragma once
// The dial lock: dials `d1` … `d<N>` on one resting frame, each showing its picture as its
// frame number. A dial starts on frame 1 each time the dial frame is entered anew (the content
// builds it there); a click shows its next frame and a dial on its last frame stays there.
// After every click the lock tests the combination together with its clue flags; when all
// hold it is solved: the flag is set, the dials are disarmed, onSolve runs, and the lock
// plays on. A wrong setting, or the right one before the clues are seen, is not accepted and
// says nothing; a dial moved past its value stays wrong until the dial frame is entered anew.
//
//   frame          stop; the hint button is shown exactly when every clue is seen; the first
//                  resume jump that holds is taken (solved already: the opened look); else
//                  every dial is armed
//   click          next frame (none past the last), then the test
//   solved         set the flag, disarm the dials, onSolve, then whenSolved (by default play
//                  on from the animation's first frame)
//   animation      input off / on as given (afterOpening at the enabling frame); the final
//                  frame stops and offers the rewards, and whenTaken follows the last take
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/content.h"
#include "play/item_use/pickup.h"
#include "play/item_use/use_steps.h"

namespace qv::item_use {

struct DialLockRow {
    std::string className = {};                      // empty when added to a plan: the plan's class
    FrameRef frame = 1;                              // the resting frame the dials stand on
    std::vector<int> combination = {};               // the frame each of d1, d2, … must show
    std::vector<Flag> clues = {};                    // every one must be set
    Flag solved = nullptr;
    std::string hint = "hh";                         // shown once the clues are seen; "" none
    std::vector<Jump> resume = {};                   // tested on the frame before arming
    std::function<void()> onSolve = {};              // e.g. an examined item leaves the strip
    GoTo whenSolved = {};                            // not given: play on from anim.inputOff
    Animation anim = {};
    std::function<void(Clip& self)> afterOpening = {};  // at anim.inputOn, after input is on
    std::vector<PickupRow> rewards = {};             // on anim.end
    GoTo whenTaken = {};                             // once every reward is taken
    // A stored number of the record that keeps the dials' frames while they are turned, so
    // that a game stored with the dials half turned continues with them (null: not kept).
    // Locks may share one: the number names its lock. A later visit in the same run, or a
    // solved lock, starts from frame 1 again.
    double MyVar::*keptIn = nullptr;
};

// The kept number for these dial frames of the lock of class `cls` (0 when they cannot be
// kept: more than 5 dials, or a frame past 31), and the frames it keeps for that lock (none
// when it names another lock or holds no valid frames).
double keepDials(const std::string& cls, const std::vector<int>& frames);
std::optional<std::vector<int>> keptDials(double kept, const std::string& cls, size_t dials);

// The dial of the k-th value (from 1): "d<k>".
std::string dialName(int k);

// The clicks, dial by dial, that enter the combination on dials that all stand on frame 1.
std::vector<std::string> touchesToEnter(const DialLockRow& row);

// Holds the row against the content: every dial of the combination is placed on the dial
// frame and has a frame for its value, and at least one click is needed (the lock is tested
// only after a click). Throws ContentError naming the class, the dial and what is missing.
void checkDialLock(const ContentLibrary& content, const DialLockRow& row);

// Both run checkDialLock, and keep the combination (bound_values.h).
void addDialLock(FramePlan& plan, Play& play, const DialLockRow& row);
void bindDialLock(Stage& stage, Play& play, const DialLockRow& row);

}  // namespace qv::item_use
