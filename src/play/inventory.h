#pragma once
// The inventory strip: items flying in, selection, consumption and removal, counted items,
// the scrolling strip and the examine panel. Item N is selected exactly when its strip clip
// md<N> shows frame 2. The list of held ids, newest first, belongs to the holder of the play
// (it is stored with the game).
#include <cstddef>
#include <vector>

#include "engine/geometry.h"

namespace qv {

class Clip;
class Play;

class Inventory {
public:
    Inventory(Play& play, std::vector<int>& list) : play_(play), list_(list) {}

    // Binds the strip's content, its scrolling, the panel's close button and the examine pages.
    void bind();

    const std::vector<int>& list() const { return list_; }

    void inventrys(int count);           // arms the item clips md1 … md<count>
    void pannalscontentclicks(int id);   // a press on item clip md<id>: select, maybe examine
    void subtakeInv(int id);             // item id into the list, flying from the touch point
    void EventremovFun();                // start of the flight
    void zoomfun1();                     // end of the flight
    void funloop();                      // every listed item to its slot; input on
    void subtakeInv1(int id);            // one more unit of a counted item already held
    void funloops();
    void coomonremo();                   // consumes the selected item
    void removeItem(int id);             // removes a given item (the *_used_fun operations)
    void btncloserfuns();                // closes the examine panel
    void same_obj_funs();                // refreshes the three count labels
    void countLabel(int id);
    void prev();                         // clears the selection
    // The pickup of a counted item: the first unit goes in with a flight, a later one adds
    // to the count.
    void takeCounted(int id);
    double& countOf(int id);             // IconCount, IconCount1 or IconCount2 of the record
    bool isSelected(int id) const;       // item clip md<id> shows frame 2
    Clip* itemClip(int id) const;        // md<id> in the strip's content, or null
    Clip* stripContent() const;
    int stripPage() const;               // the strip's page in view, 0 the first (newest items)
    int stripLastPage() const;           // the page of the last item held (0 when few or none)
    Point lastTouch() const;             // where the current touch is, for the flight's start

    int ans = 0;                         // id of the item last selected
    Clip* anothermov = nullptr;          // the item clip last selected

private:
    void addSlots(Clip& content, size_t count);  // slots nn0 … nn<count-1>, those missing built
    void scrollStrip(int pages);                 // turns the strip by pages (+1 brings later items)
    void stripArrows();                          // each arrow armed where a page lies its way

    Play& play_;
    std::vector<int>& list_;
};

}  // namespace qv
