#include "synth/sounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "synth/composition.h"
#include "synth/effects.h"
#include "synth/envelope.h"
#include "synth/random.h"
#include "synth/voices.h"

namespace qv::synth {
namespace {

constexpr std::uint32_t kSeed = 0x51a7e5u;

// Mixing levels of the parts before the final normalisation.
constexpr double kPadLevel = 0.045;
constexpr double kKeysLevel = 0.07;
constexpr double kBassLevel = 0.20;
constexpr double kBellLevel = 0.15;

class Arranger {
public:
    explicit Arranger(const Score& score)
        : score_(score), samplesPerBeat_(60.0 / score.bpm * kSampleRate), random_(kSeed) {}

    long loopLength() const { return std::lround(score_.beats * samplesPerBeat_); }

    Track play() {
        Track track;
        for (const Chord& chord : score_.chords) {
            playPad(track, chord);
            playKeys(track, chord);
            playBass(track, chord);
        }
        for (const Note& note : score_.melody)
            addBell(track, kSampleRate, tone(note.beat, note.beats, note.midi, kBellLevel * note.level * humanise()));
        return track;
    }

private:
    Tone tone(double beat, double beats, double midi, double level) const {
        return {std::lround(beat * samplesPerBeat_), beats * secondsPerBeat(), midiToHz(midi), level};
    }
    double secondsPerBeat() const { return 60.0 / score_.bpm; }
    // A touch of unevenness in loudness, as a player would have.
    double humanise() { return 1.0 + 0.06 * random_.bipolar(); }

    void playPad(Track& track, const Chord& chord) {
        for (int note : chord.notes) addPad(track, kSampleRate, tone(chord.beat, chord.beats, note, kPadLevel));
    }

    void playKeys(Track& track, const Chord& chord) {
        for (const Stroke& stroke : score_.keys) {
            if (stroke.beat >= chord.beats) continue;
            const double beats = std::min(stroke.beats, chord.beats - stroke.beat);
            // A slight roll from the lowest note up, 12 ms per string.
            double roll = 0;
            for (int note : chord.notes) {
                addKeys(track, kSampleRate,
                        tone(chord.beat + stroke.beat + roll, beats - roll, note, kKeysLevel * stroke.level * humanise()));
                roll += 0.012 / secondsPerBeat();
            }
        }
    }

    void playBass(Track& track, const Chord& chord) {
        for (const Stroke& stroke : score_.bass) {
            if (stroke.beat >= chord.beats) continue;
            const double beats = std::min(stroke.beats, chord.beats - stroke.beat);
            addBass(track, kSampleRate, tone(chord.beat + stroke.beat, beats, chord.root + stroke.interval,
                                             kBassLevel * stroke.level));
        }
    }

    const Score& score_;
    double samplesPerBeat_;
    Random random_;
};

}  // namespace

Sound renderBackground() {
    Arranger arranger(backgroundScore());
    Track track = arranger.play();
    // The last bar's tails (and the reverb's) are heard again under the first bar.
    foldLoop(track, arranger.loopLength());
    addReverbLooped(track, kSampleRate, 0.35);
    lowPassLooped(track, kSampleRate, 4500);
    normalise(track, kPeak);
    return toSound(track, kSampleRate);
}

Sound renderButton() {
    constexpr double kSeconds = 0.1;
    Track track(static_cast<std::size_t>(kSeconds * kSampleRate), 0.0);
    Random random(kSeed + 1);

    // A short puff of noise, band-limited to a soft "tk" by a low-pass minus a lower low-pass.
    const Envelope puff({.attack = 0.0008, .decay = 0.007, .sustain = 0.0, .release = 0.02});
    Track noise(track.size());
    for (double& v : noise) v = random.bipolar();
    Track low = noise;
    lowPass(noise, kSampleRate, 3000);
    lowPass(low, kSampleRate, 500);
    // A sine blip falling from 1300 Hz to 800 Hz gives the tap its body.
    const Envelope blip({.attack = 0.001, .decay = 0.016, .sustain = 0.0, .release = 0.03});
    double phase = 0;
    for (std::size_t i = 0; i < track.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double hz = 800.0 + 500.0 * std::exp(-t / 0.012);
        phase += 2.0 * std::numbers::pi * hz / kSampleRate;
        track[i] = 0.5 * puff.level(t, 0.03) * (noise[i] - low[i]) + 0.6 * blip.level(t, 0.05) * std::sin(phase);
    }
    lowPass(track, kSampleRate, 6000);
    fadeOut(track, kSampleRate, 0.02);
    normalise(track, kPeak);
    return toSound(track, kSampleRate);
}

Sound renderObject() {
    constexpr double kSeconds = 0.42;
    Track track;
    // C6, E6, G6, each 70 ms after the last; the top one rings longest.
    const int notes[] = {84, 88, 91};
    for (int i = 0; i < 3; ++i) {
        const long start = std::lround(i * 0.07 * kSampleRate);
        addBell(track, kSampleRate, {start, 0.04 + 0.05 * i, midiToHz(notes[i]), 0.8 + 0.1 * i});
    }
    track.resize(static_cast<std::size_t>(kSeconds * kSampleRate), 0.0);
    // Once the top bell has struck, the chime dies away rather than being cut.
    for (std::size_t i = 0; i < track.size(); ++i) {
        const double after = static_cast<double>(i) / kSampleRate - 0.14;
        if (after > 0) track[i] *= std::exp(-after / 0.2);
    }
    lowPass(track, kSampleRate, 7000);
    fadeOut(track, kSampleRate, 0.12);
    normalise(track, kPeak);
    return toSound(track, kSampleRate);
}

}  // namespace qv::synth
