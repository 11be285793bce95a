// What room one's code relies on in the content, held against it by a test: each class the
// code binds, its frame count, the labels it shows or plays from, and the children it reaches
// by name.
#include "rooms/room_one/room_one.h"

namespace qv {

const std::vector<Expectation>& roomOneExpectations() {
    static const std::vector<Expectation> list = {
        {"Symbol9_89", 1, {}, {"m1", "m2", "m3", "m4", "m5", "m6", "m7", "sk", "sk1", "sk2", "jar"}},
        // hotspot clips
        {"Symbol3copy2_141", 3, {}, {}},
        {"Symbol5_159", 4, {}, {"b1", "b2", "b3", "sk"}},
        {"Symbol1_90", 4, {}, {"sk", "sk1", "c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c9", "glow"}},
        {"Symbol4_144", 3, {}, {"sk"}},
        {"Symbol132_184", 6, {}, {"sk", "sk1", "sk2", "pot", "soil"}},
        {"Symbol158_201", 3, {}, {"sk", "sk1", "sk2", "sk3"}},
        {"Symbol2_121", 3, {}, {"m2", "m3", "m4", "m5", "m6"}},
        {"sdgdgdfg_122", 1, {}, {"sk"}},
        {"R1BoardGlow", 30, {"rest"}, {}},
        // small close-ups
        {"Symbol41_150", 21, {}, {"w1", "sk"}},
        {"Symbol159_207", 1, {}, {"sk", "sk1", "sk2", "sk3"}},
        {"sdgdgdfg_125", 1, {}, {"sk"}},
        {"Symbol64_209", 15, {}, {"w1", "sk"}},
        // the carrot chain
        {"jhgj_130", 54, {}, {}},
        {"fghfghj_132", 36, {}, {}},
        {"fgjhjhgj_137", 36, {}, {}},
        {"hgjjhg_127", 36, {}, {}},
        {"fghgfj_131", 36, {}, {}},
        {"jhjo_133", 48, {"s2", "s3"}, {"w1", "sk"}},
        // the three larger close-ups
        {"Symbol48_95", 21, {}, {"sk", "sk1", "b1", "b2", "b3", "b4", "b5", "b6", "b7", "b8", "b9", "w1"}},
        {"Symbol43_167", 18, {"s1"}, {"b1", "b2", "b3", "w1", "m1", "m2", "m3", "m4", "sk", "hh"}},
        {"Symbol133_187", 155, {"s1", "s2", "s3", "s4", "s5", "s6", "s7"}, {"sk", "sk1", "w1", "w2", "w3", "w4", "sk2"}},
    };
    return list;
}

}  // namespace qv
