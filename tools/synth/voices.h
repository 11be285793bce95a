#pragma once
// The instruments. Each adds one tone into a mono track (growing it as needed), shaped by its
// own envelope so that it starts and ends at silence.
#include <vector>

namespace qv::synth {

struct Tone {
    long start = 0;          // first sample
    double gate = 0.5;       // seconds the note is held
    double frequency = 440;  // Hz
    double level = 1.0;      // relative loudness
};

using Track = std::vector<double>;

double midiToHz(double midi);

// A soft chorus pad: a few harmonics on two slightly detuned copies, slow attack and release.
void addPad(Track& track, int sampleRate, const Tone& tone);
// An electric-piano-like voice: gentle two-operator FM whose brightness fades as it decays.
void addKeys(Track& track, int sampleRate, const Tone& tone);
// A small bell, as in a music box: near-harmonic partials, higher ones die away first.
void addBell(Track& track, int sampleRate, const Tone& tone);
// A round bass: a sine with a little second and third harmonic.
void addBass(Track& track, int sampleRate, const Tone& tone);

}  // namespace qv::synth
