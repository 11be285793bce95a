// Binds the machine and the staged close-ups of room two, after holding what their code
// relies on against the content.
#include "rooms/room_two/room_two_machine.h"

#include "engine/stage.h"

namespace qv {

const std::vector<Expectation>& roomTwoMachineExpectations() {
    static const std::vector<Expectation> list = {
        {"Symbol55_496", 37, {}, {"m1", "dd", "w1", "pt1", "pt2", "hh"}},
        {"Symbol58_507", 90, {"s1", "s2", "s3", "s4", "s6"}, {"w1", "w3", "w4", "w5", "pt", "hh"}},
        {"gfSymbol54_473", 129, {"s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8", "s9"},
         {"w1", "w2", "w3", "w4", "w5", "sk", "hh"}},
    };
    return list;
}

void bindRoomTwoMachine(Stage& stage, Play& play) {
    stage.content().check(roomTwoMachineExpectations());
    bindMachine(stage, play);
    bindStagedCloseUps(stage, play);
}

}  // namespace qv
