/*
 * Finishing steps that work in place on a whole mono track, then convert it to a Sound. A loop is
 * folded to its final length before the looped filters run, because they take the track's last
 * sample as the one before its first. Normalising comes after the filters and reverb, which change
 * the peak.
 */
#include "synth/effects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "synth/reverb.h"

namespace qv::synth {
namespace {

// Runs a stateful filter once over the loop only to settle its state as it would be at the
// loop's end, then again for real: the first sample now follows the last one.
template <class Step>
void processLooped(Track& track, Step step) {
    for (double v : track) step(v);
    for (double& v : track) v = step(v);
}

class OnePole {
public:
    // The coefficient nears 1 as the cutoff rises: 4500 Hz at 44100 samples per second gives about
    // 0.47.
    OnePole(int sampleRate, double cutoffHz)
        : a_(1.0 - std::exp(-2.0 * std::numbers::pi * cutoffHz / sampleRate)) {}
    double operator()(double in) { return y_ += a_ * (in - y_); }

private:
    double a_;
    double y_ = 0;
};

}  // namespace

void foldLoop(Track& track, long loopLength) {
    const auto length = static_cast<std::size_t>(loopLength);
    // Reads stay at or past length and writes below it, so no folded sample is folded again.
    for (std::size_t i = length; i < track.size(); ++i) track[i % length] += track[i];
    // A track shorter than the loop is padded with silence instead.
    track.resize(length, 0.0);
}

void lowPass(Track& track, int sampleRate, double cutoffHz) {
    OnePole filter(sampleRate, cutoffHz);
    for (double& v : track) v = filter(v);
}

void lowPassLooped(Track& track, int sampleRate, double cutoffHz) {
    processLooped(track, OnePole(sampleRate, cutoffHz));
}

void addReverbLooped(Track& track, int sampleRate, double wet) {
    Reverb room(sampleRate);
    // Captured by reference, so both passes run through the same room.
    processLooped(track, [&](double v) { return v + wet * room.step(v); });
}

void normalise(Track& track, double peak) {
    double largest = 0;
    for (double v : track) largest = std::max(largest, std::abs(v));
    // A silent track has no peak to scale by.
    if (largest <= 0) return;
    for (double& v : track) v *= peak / largest;
}

void fadeOut(Track& track, int sampleRate, double seconds) {
    // Capping at the track size keeps first from wrapping below zero.
    const auto count = std::min(track.size(), static_cast<std::size_t>(seconds * sampleRate));
    const std::size_t first = track.size() - count;
    for (std::size_t i = 0; i < count; ++i) {
        // Reaches 0 on the last sample.
        const double x = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 1.0;
        track[first + i] *= 0.5 + 0.5 * std::cos(std::numbers::pi * x);
    }
}

Sound toSound(const Track& track, int sampleRate) {
    Sound sound;
    sound.sampleRate = sampleRate;
    sound.channels = 1;
    sound.samples.assign(track.begin(), track.end());
    return sound;
}

}  // namespace qv::synth
