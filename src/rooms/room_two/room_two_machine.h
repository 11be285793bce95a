#pragma once
// Room two's machine and its two staged close-ups: the gramophone behind m11 (drag the record
// onto the turntable, then fit the motor to win two counted pieces), the nailed crate behind
// m12 (crowbar, crowbar, wrench, a touch: the second ivory) and the cauldron behind m9 (five
// items in turn: the golden cup).
#include <vector>

#include "engine/content.h"

namespace qv {

class Play;
class Stage;

// Binds the three close-ups; called once as room two is bound.
void bindRoomTwoMachine(Stage& stage, Play& play);

// What their code relies on in the content: classes, frame counts, labels, child names.
const std::vector<Expectation>& roomTwoMachineExpectations();

// The parts, one per file.
void bindMachine(Stage& stage, Play& play);          // machine.cpp
void bindStagedCloseUps(Stage& stage, Play& play);   // staged_close_ups.cpp

}  // namespace qv
