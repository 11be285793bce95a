// What room four's code relies on in the content, held against it by a test: each class the
// code binds, its frame count, the labels it shows or plays from, and the children it reaches
// by name.
#include "rooms/room_four/room_four.h"

namespace qv {

const std::vector<Expectation>& roomFourExpectations() {
    static const std::vector<Expectation> list = {
        {"Symbol101_723", 1, {}, {"m1", "m2", "m3", "m4", "m5", "m6", "m7", "m8", "sk", "sk1"}},
        // hotspot clips
        {"R4DresserSpot", 3, {}, {"sk", "sk1"}},
        {"R4SackSpot", 3, {}, {}},
        {"Symbol27_724", 4, {}, {"sk"}},
        {"Symbol28_730", 3, {}, {}},
        {"Symbol34_794", 3, {}, {"sk", "sk1"}},
        {"R4CardsSpot", 3, {}, {"c1", "c2", "c3", "c4", "hh"}},
        {"Symbol29_733", 3, {}, {"sk"}},
        {"R4ChestSpot", 3, {}, {"bb"}},
        // close-ups
        {"Symbol91_779", 1, {}, {"sk", "sk1"}},
        {"Symbol403_736", 15, {}, {"w1"}},
        {"Symbol93_771", 24, {}, {"w1", "sk", "hh"}},
        {"Symbol95_796", 1, {}, {"sk", "sk1"}},
        {"Symbol108_788", 2, {}, {"w1", "w2"}},
        {"Symbol110_790", 2, {}, {"w1", "w2"}},
        {"Symbol106_784", 2, {}, {"w1", "w2"}},
        {"Symbol103_792", 2, {}, {"w1", "w2"}},
        {"Symbol98_734", 11, {}, {"w1", "sk", "hh"}},
        {"Symbol402_742", 40, {}, {"w1"}},
        {"Symbol97_725", 34, {"s1"}, {"w1", "bb", "sk", "hh"}},
        {"R4IvorySlots", 3, {}, {}},
        {"Symbol99_750", 19, {"s1"}, {"w1", "bb", "d1", "d2", "d3", "d4", "d5", "sk", "sk1", "hh"}},
        {"R4RoundSlot", 3, {}, {}},
        // the hint buttons of the close-ups
        {"dfgdfgcopy38_773", 1, {}, {"HintMc"}},
        {"dfgdfgcopy39_728", 1, {}, {"HintMc"}},
        {"dfgdfgcopy40_745", 1, {}, {"HintMc"}},
        {"dfgdfgcopy41_762", 1, {}, {"HintMc"}},
        {"dfgdfgcopy42_766", 1, {}, {"HintMc"}},
    };
    return list;
}

}  // namespace qv
