#pragma once
// Room two's machine and its two staged close-ups: the machine behind m11 (drag the lid
// onto its place, then feed it the key to win two counted pieces), the crowbar and tool
// close-up behind m12 (the second ivory) and the five-stage close-up behind m9 (the cup).
#include <vector>

#include "engine/content.h"

namespace qv {

class Ads;
class Stage;

// Binds the three close-ups; called once from the game's room binding.
void bindRoomTwoMachine(Stage& stage, Ads& ads);

// What their code relies on in the content: classes, frame counts, labels, child names.
const std::vector<Expectation>& roomTwoMachineExpectations();

// The parts, one per file.
void bindMachine(Stage& stage, Ads& ads);          // machine.cpp
void bindStagedCloseUps(Stage& stage, Ads& ads);   // staged_close_ups.cpp

}  // namespace qv
