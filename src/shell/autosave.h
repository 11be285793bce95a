#pragma once
// Saving after every step of progress, so that a game survives a crash or a kill.
//
// At the end of every tick the progress (every stored field of the record and the inventory
// list) is compared with what the last save held; if it differs, the game is saved once, so
// the changes of one tick make one save. Nothing needs to announce a change: any room, form
// or puzzle that writes the record is saved for free. The clock and the score are written
// with every save but do not call for one.
//
// A save waits while touch input is off for the whole game: an animation that must not be
// interrupted is running, or an item is flying into the strip. The stored state is thus
// always one the player could rest in, and Continue rebuilds every close-up from its flags.
#include <vector>

#include "state/my_var.h"

namespace qv {

class Ads;

class Autosave {
public:
    explicit Autosave(Ads& ads) : ads_(ads) {}

    // The end of a tick: saves if a game is under way, input is on and the progress differs
    // from the last save.
    void afterTick();
    // A save (this one's, the background's or the exit's) has just been written: it holds the
    // current progress. A save that failed counts too, so that a broken store is tried again
    // at the next change rather than at every tick.
    void saved();

private:
    bool progressChanged() const;

    Ads& ads_;
    MyVar lastVar_;
    std::vector<int> lastInventory_;
};

}  // namespace qv
