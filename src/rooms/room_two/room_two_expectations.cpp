// What room two's code relies on in the content, held against it by a test: each class the
// code binds, its frame count, the labels it shows or plays from, and the children it reaches
// by name.
#include "rooms/room_two/room_two.h"

namespace qv {

const std::vector<Expectation>& roomTwoExpectations() {
    static const std::vector<Expectation> list = {
        {"Symbol11_429", 1, {}, {"m1", "m2", "m3", "m4", "m5", "m6", "m7", "m8", "m9", "m10", "m11", "m12", "m13", "m14"}},
        // hotspot clips
        {"R2CrownSpot", 2, {}, {"cr"}},
        {"R2CupSpot", 2, {}, {}},
        {"R2MouseSpot", 2, {}, {"ms"}},
        {"R2TowelSpot", 2, {}, {"sk"}},
        {"Symbol15_462", 3, {}, {}},
        {"Symbol39_517", 3, {}, {"sk"}},
        {"Symbol65_525", 3, {}, {"pt"}},
        {"Symbol7_430", 3, {}, {}},
        {"Symbol14_445", 3, {}, {}},
        {"Symbol13_440", 3, {}, {"sk"}},
        {"Symbol17_472", 3, {}, {}},
        {"Symbol37_495", 4, {}, {"pt1", "pt2"}},
        {"Symbol38_506", 3, {}, {}},
        {"Symbol36_490", 3, {}, {}},
        // small close-ups
        {"Symbol50_518", 37, {}, {"w1", "sk", "hh"}},
        {"Symbol66_526", 24, {}, {"w1", "pt", "hh"}},
        {"Symbol52_433", 65, {}, {"w1", "sk", "hh"}},
        {"Symbol53_441", 49, {}, {"w1", "sk", "hh"}},
        {"Symbol59_466", 87, {}, {"w1", "pt", "hh"}},
        {"Symbol57_491", 21, {}, {"w1", "sk", "hh"}},
        {"Symbol60_464", 1, {}, {"sk", "hh"}},
        {"Symbol56_524", 1, {}, {"sk", "hh"}},
        // the crown lock
        {"OGHJOSymbol64_531", 34, {"s1", "s2"}, {"b1", "b2", "b3", "b4", "b5", "b6", "sk", "hh"}},
        {"OGHJOKPKP_549", 40, {"s2", "s3"}, {"w1", "w2"}},
        {"OGHJOSymbol6_541", 35, {}, {}},
        {"R2CrownPart", 35, {}, {}},
        // the door lock
        {"Symbol61_446", 37, {"s1", "s2"}, {"w1", "w2", "w3", "b1", "b2", "ww", "hh"}},
    };
    return list;
}

}  // namespace qv
