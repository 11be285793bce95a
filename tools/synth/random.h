#pragma once
// A small seeded generator (xorshift32) so that every build renders the same samples; the
// standard distributions may differ between library implementations, this does not.
#include <cstdint>

namespace qv::synth {

class Random {
public:
    explicit Random(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}

    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Uniform in [-1, 1).
    double bipolar() { return static_cast<double>(next()) / 2147483648.0 - 1.0; }

private:
    std::uint32_t state_;
};

}  // namespace qv::synth
