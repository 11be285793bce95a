// What the upper view's, the wheel's and the ending's code relies on in the content, held
// against it at start-up and by a test.
#include "rooms/upper_view/upper_view.h"

namespace qv {

const std::vector<Expectation>& upperViewExpectations() {
    static const std::vector<Expectation> list = {
        {"Symbol21_579", 3, {}, {"dor", "dd_btn", "hh"}},
        {"Symbol387_580", 1, {}, {"m1", "m2", "m3"}},
        {"Symbol72_593", 18, {}, {"w1", "d1", "d2", "d3", "d4", "hh", "sk"}},
        {"Symbol74_605", 18, {}, {"w1", "d1", "d2", "d3", "d4", "hh", "sk"}},
        {"Symbol73_581", 18, {}, {"w1", "d1", "d2", "d3", "d4", "hh", "sk"}},
        {"Symbol89_697", 88, {}, {"w1", "b1", "b2", "d1", "d2", "d3", "dd"}},
        {"UVWheelSlot1", 2, {}, {}},
        {"UVWheelSlot2", 2, {}, {}},
        {"Symbol70copy_3", 3, {"a2", "adv"}, {"ins"}},
        {"Symbol63copy_4", 48, {}, {}},
    };
    return list;
}

}  // namespace qv
