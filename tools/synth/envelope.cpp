/*
 * Computes a note's loudness at a given moment from its shape alone. level() picks the phase and
 * held() supplies the attack and decay curve; no state is kept between calls.
 */
#include "synth/envelope.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qv::synth {
namespace {

// 0 -> 1 over x in 0..1 with flat ends.
double smoothStep(double x) { return 0.5 - 0.5 * std::cos(std::numbers::pi * std::clamp(x, 0.0, 1.0)); }

}  // namespace

double Envelope::held(double t) const {
    const double rise = shape_.attack > 0 ? smoothStep(t / shape_.attack) : 1.0;
    const double since = std::max(0.0, t - shape_.attack);
    const double fall = shape_.decay > 0 ? std::exp(-since / shape_.decay) : 0.0;
    return rise * (shape_.sustain + (1.0 - shape_.sustain) * fall);
}

double Envelope::level(double t, double gate) const {
    if (t < 0) return 0;
    if (t < gate) return held(t);
    if (shape_.release <= 0 || t >= gate + shape_.release) return 0;
    // Release starts from the level reached: with a 0.7 s attack, letting go at 0.35 s fades from
    // 0.5.
    return held(gate) * (1.0 - smoothStep((t - gate) / shape_.release));
}

}  // namespace qv::synth
