// What room three's code relies on in the content, held against it by a test: each class the
// code binds, its frame count, the labels it shows or plays from, and the children it reaches
// by name.
#include "rooms/room_three/room_three.h"

namespace qv {

const std::vector<Expectation>& roomThreeExpectations() {
    static const std::vector<Expectation> list = {
        {"Symbol54_563", 1, {}, {"m1", "m2", "m3", "m4", "m5", "m6", "m7", "m8", "m9", "m10", "sk", "sk1", "lock"}},
        // hotspot clips
        {"Symbol35_675", 3, {}, {}},
        {"R3CupboardSpot", 3, {}, {}},
        {"Symbol20_576", 3, {}, {"sk"}},
        {"R3PotSpot", 2, {}, {}},
        {"R3RadioSpot", 2, {}, {}},
        {"R3TripodSpot", 3, {}, {}},
        {"R3BookSpot", 3, {}, {}},
        {"R3EaselSpot", 4, {}, {"stick"}},
        {"R3ChestSpot", 3, {}, {}},
        // small close-ups and the papers
        {"Symbol68_565", 21, {}, {"w1", "pt"}},
        {"vySymbol70_672", 20, {}, {"w1", "sk"}},
        {"Symbol86_634", 1, {}, {"sk"}},
        {"Symbol84_571", 1, {}, {"sk", "hh"}},
        {"Symbol69_632", 1, {}, {}},
        {"Symbol348_686", 1, {}, {"sk"}},
        {"Symbol349_688", 1, {}, {"sk"}},
        {"Symbol351_690", 1, {}, {"sk"}},
        {"Symbol352_693", 1, {}, {"sk"}},
        {"Symbol353_695", 1, {}, {"sk"}},
        // the puzzles
        {"Symbol67_676", 16, {"s1"},
         {"w1", "hh", "sk", "m1", "m2", "m3", "m4", "m5", "m6", "m7", "m8", "m9", "m10", "m11", "m12", "m13", "m14",
          "m15", "m16"}},
        {"Symbol87_636", 16, {"s1"}, {"w1", "dd", "sk", "pic", "m1", "m2", "m3", "m4"}},
        {"Symbol78_643", 14, {"s1"}, {"sk"}},
        {"Symbol225_645", 26, {}, {"w1"}},
        {"fsfg_649", 26, {}, {"w1"}},
        {"gdfgfdg_651", 26, {}, {"w1"}},
        {"ergdhf_650", 26, {}, {"w1"}},
        {"Symbol79_654", 16, {"s1"}, {"w1", "dd", "sk", "b1", "b2", "b3", "b4", "b5"}},
        {"Symbol190_716", 2, {}, {"w1", "bb"}},
    };
    return list;
}

}  // namespace qv
