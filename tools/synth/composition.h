#pragma once
// The background loop as data: the chords, the melody, and the rhythm in which the keys and
// the bass play each chord. Times are in beats from the start of the loop.
#include <vector>

namespace qv::synth {

struct Chord {
    double beat;
    double beats;
    std::vector<int> notes;  // MIDI notes of the pad and the keys
    int root;                // MIDI note of the bass
};

struct Note {
    double beat;
    double beats;
    int midi;
    double level = 1.0;
};

// One stroke of a pattern, relative to the start of each chord; strokes that would start
// after the chord ends are left out, and lengths are cut at the chord's end.
struct Stroke {
    double beat;
    double beats;
    double level;
    int interval = 0;  // semitones above the root (bass only)
};

struct Score {
    double bpm;
    int beats;  // length of the loop
    std::vector<Chord> chords;
    std::vector<Note> melody;
    std::vector<Stroke> keys;
    std::vector<Stroke> bass;
};

const Score& backgroundScore();

}  // namespace qv::synth
