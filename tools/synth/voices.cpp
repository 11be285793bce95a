/*
 * Adds single notes to a shared track. Each voice pairs an envelope with a waveform function and
 * hands both to render(), which works out the note's length, grows the track and mixes the samples
 * in. Since render() adds rather than overwrites, voices can overlap and be called in any order.
 */
#include "synth/voices.h"

#include <array>
#include <cmath>
#include <numbers>

#include "synth/envelope.h"

namespace qv::synth {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

struct Partial {
    double ratio;      // of the fundamental
    double amplitude;
    double decay;      // time constant in seconds; 0 = held
};

// Adds the tone sample by sample: wave(t) is the voice's waveform t seconds into the note.
template <class Wave>
void render(Track& track, int sampleRate, const Tone& tone, const Envelope& env, Wave wave) {
    // The release counts too: a 0.5 s gate with a 0.25 s release at 44100 Hz gives 33075 samples.
    const long count = static_cast<long>(std::ceil(env.length(tone.gate) * sampleRate));
    // A tone starting before the track is dropped whole, not trimmed.
    if (tone.start < 0 || count <= 0) return;
    if (track.size() < static_cast<std::size_t>(tone.start + count)) track.resize(tone.start + count, 0.0);
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        track[tone.start + i] += tone.level * env.level(t, tone.gate) * wave(t);
    }
}

template <std::size_t N>
double partials(const std::array<Partial, N>& set, double frequency, double t) {
    double sum = 0;
    for (const Partial& p : set) {
        const double fade = p.decay > 0 ? std::exp(-t / p.decay) : 1.0;
        // Phase comes straight from t, so each partial starts at zero and the note begins without
        // a jump.
        sum += p.amplitude * fade * std::sin(kTwoPi * frequency * p.ratio * t);
    }
    return sum;
}

}  // namespace

// Note 69 is 440 Hz and each 12 semitones double it, so 81 gives 880 Hz.
double midiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

void addPad(Track& track, int sampleRate, const Tone& tone) {
    static constexpr std::array<Partial, 4> kHarmonics{{{1, 1.0, 0}, {2, 0.30, 0}, {3, 0.10, 0}, {4, 0.04, 0}}};
    // At 440 Hz the copies sit near 438.5 and 441.5 Hz, so they beat about three times a second.
    static constexpr std::array<double, 2> kDetuneCents{-6.0, 6.0};
    const Envelope env({.attack = 0.7, .decay = 2.5, .sustain = 0.75, .release = 1.4});
    render(track, sampleRate, tone, env, [&](double t) {
        double sum = 0;
        for (double cents : kDetuneCents)
            sum += partials(kHarmonics, tone.frequency * std::pow(2.0, cents / 1200.0), t);
        return 0.5 * sum;
    });
}

void addKeys(Track& track, int sampleRate, const Tone& tone) {
    const Envelope env({.attack = 0.004, .decay = 1.6, .sustain = 0.0, .release = 0.35});
    const double w = kTwoPi * tone.frequency;
    render(track, sampleRate, tone, env, [&](double t) {
        // The modulation index falls from 1.35 towards 0.25, taking the upper harmonics with it.
        const double index = 0.25 + 1.1 * std::exp(-t / 0.3);
        const double body = std::sin(w * t + index * std::sin(w * t));
        const double shimmer = 0.12 * std::exp(-t / 0.4) * std::sin(2.0 * w * t);
        return body + shimmer;
    });
}

void addBell(Track& track, int sampleRate, const Tone& tone) {
    static constexpr std::array<Partial, 4> kPartials{
        {{1.0, 1.0, 1.1}, {2.0, 0.25, 0.45}, {3.0, 0.08, 0.22}, {4.2, 0.05, 0.10}}};
    // The bell rings on a little after the note's written length, then is damped.
    const Envelope env({.attack = 0.003, .decay = 1.0, .sustain = 1.0, .release = 0.6});
    Tone ringing = tone;
    // Only the copy's gate grows, by 0.3 s. With sustain at 1 the envelope stays level until
    // release, so the fading comes from the partials' own decays.
    ringing.gate = tone.gate + 0.3;
    render(track, sampleRate, ringing, env, [&](double t) { return partials(kPartials, tone.frequency, t); });
}

void addBass(Track& track, int sampleRate, const Tone& tone) {
    // The fundamental is held while the upper two fade, so a long note grows plainer.
    static constexpr std::array<Partial, 3> kHarmonics{{{1, 1.0, 0}, {2, 0.28, 0.8}, {3, 0.08, 0.4}}};
    const Envelope env({.attack = 0.025, .decay = 0.7, .sustain = 0.6, .release = 0.25});
    render(track, sampleRate, tone, env, [&](double t) { return partials(kHarmonics, tone.frequency, t); });
}

}  // namespace qv::synth
