#pragma once
// The upper view (the loft above room three's library, behind the room's hotspot m8) with its
// three chests on dial locks, the escape wheel on the desk behind the room's m1, and the
// ending that follows the escape up to the final screen.
#include <vector>

#include "engine/content.h"
#include "play/item_use/dial_lock.h"

namespace qv {

class Play;
class Stage;

// Binds every class of the upper view, the escape wheel and the ending; called once from the
// game's room binding.
void bindUpperView(Stage& stage, Play& play);

// What this code relies on in the content: classes, frame counts, labels, child names.
const std::vector<Expectation>& upperViewExpectations();

// The rows of the four dial locks: the mask, shape and luke chests, then the escape wheel.
const std::vector<item_use::DialLockRow>& upperViewDialLocks();

// The parts, one per file.
void bindLoft(Stage& stage, Play& play);         // loft.cpp: the holder, the view, the chests
void bindEscapeWheel(Stage& stage, Play& play);  // escape_wheel.cpp
void bindEnding(Stage& stage, Play& play);       // ending.cpp

// Starts the ending over the room screen: the root's `nMc` shows "a2" and its animation plays.
void startEnding(Play& play);

}  // namespace qv
