/*
 * Turns each dry sample into a wet one using circular delay lines. The input feeds the combs side
 * by side, and their average then passes through the all-passes in series. The state advances with
 * each step(), so samples must arrive in order.
 */
#include "synth/reverb.h"

#include <array>
#include <cmath>

namespace qv::synth {
namespace {

// Delays in milliseconds, chosen so that no two share a small common factor.
constexpr std::array<double, 4> kCombMs{26.1, 29.3, 31.7, 33.9};
constexpr std::array<double, 2> kAllPassMs{7.9, 2.6};
constexpr double kFeedback = 0.78;
constexpr double kDamping = 0.35;
constexpr double kDiffusion = 0.5;

std::size_t samplesFor(double ms, int sampleRate) {
    // At 44100 Hz, 26.1 ms becomes 1151 samples.
    return static_cast<std::size_t>(std::lround(ms * 0.001 * sampleRate));
}

}  // namespace

Reverb::Reverb(int sampleRate) {
    for (double ms : kCombMs) combs_.push_back({std::vector<double>(samplesFor(ms, sampleRate), 0.0)});
    for (double ms : kAllPassMs) allPasses_.push_back({std::vector<double>(samplesFor(ms, sampleRate), 0.0)});
}

double Reverb::step(double in) {
    double out = 0;
    for (Comb& c : combs_) {
        const double delayed = c.line[c.at];
        c.damped += (1.0 - kDamping) * (delayed - c.damped);
        // The old sample was read before this write, so the delay is the full line. Feedback below
        // 1 makes the tail die away.
        c.line[c.at] = in + kFeedback * c.damped;
        c.at = (c.at + 1) % c.line.size();
        out += delayed;
    }
    out /= static_cast<double>(combs_.size());
    for (AllPass& a : allPasses_) {
        const double delayed = a.line[a.at];
        const double fed = out + kDiffusion * delayed;
        a.line[a.at] = fed;
        a.at = (a.at + 1) % a.line.size();
        out = delayed - kDiffusion * fed;
    }
    return out;
}

}  // namespace qv::synth
