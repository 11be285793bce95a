#pragma once
// Saving after every step of progress, so that a game survives a crash or a kill.
//
// At the end of every tick the progress (every stored field of the record and the inventory
// list) is compared with what the last save held; if it differs, the game is saved once, so
// the changes of one tick make one save. Nothing needs to announce a change: any room, form
// or puzzle that writes the record is saved for free. The clock and the score are written
// with every save but do not call for one.
//
// A step that a touch makes with input on is saved in its own tick, whole, even when it goes
// on to switch input off (a use sets its flag and consumes its item, then animates; a pickup
// sets its flag and lists its item, then flies): Continue rebuilds each close-up from those
// flags, so it shows the step done. A change made while an input-off stretch was already
// running (a frame script half-way through an animation) is not stored half-done: it waits
// for input to come back on, and a kill before then continues from the step that began the
// stretch.
#include <vector>

#include "state/my_var.h"

namespace qv {

class Ads;

class Autosave {
public:
    explicit Autosave(Ads& ads) : ads_(ads) {}

    // The end of a tick: saves if a game is under way, the progress differs from the last save,
    // and input is on or was on when the tick began.
    void afterTick();
    // A save (this one's, the background's or the exit's) has just been written: it holds the
    // current progress. A save that failed counts too, so that a broken store is tried again
    // at the next change rather than at every tick.
    void saved();

private:
    bool progressChanged() const;

    Ads& ads_;
    bool inputWasOn_ = true;
    MyVar lastVar_;
    std::vector<int> lastInventory_;
};

}  // namespace qv
