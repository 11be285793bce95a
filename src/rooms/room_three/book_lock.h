#pragma once
// The book lock `Symbol81_617` of room three, the close-up of its hotspot m7: a locked book
// on a stand. A touch lifts the cover clasp (frames 2..15), a touch on the clasp ring brings
// the four dials near ("s2"); the book of room four and the radio of room three tell their
// symbols. The right symbols open the book (18..27) and "s4" offers the knife; taking it
// closes the book again ("s5", 29..36).
#include <vector>

#include "engine/content.h"
#include "play/item_use/dial_lock.h"

namespace qv {

class Play;
class Stage;

void bindBookLock(Stage& stage, Play& play);

// The book lock's four dials: their combination, clues, opening and the knife.
const item_use::DialLockRow& bookLockRow();

// What the book lock's code relies on in the content.
const std::vector<Expectation>& bookLockExpectations();

}  // namespace qv
