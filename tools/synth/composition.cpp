#include "synth/composition.h"

namespace qv::synth {
namespace {

// MIDI note numbers, named for readability of the score below.
enum : int {
    Bb1 = 34, C2 = 36, D2 = 38, F2 = 41, A2 = 45, Bb2 = 46,
    F3 = 53, G3 = 55, A3 = 57, Bb3 = 58, C4 = 60, D4 = 62, E4 = 64, F4 = 65, G4 = 67, A4 = 69,
    C5 = 72, D5 = 74, E5 = 76, F5 = 77, G5 = 79, A5 = 81, Bb5 = 82, C6 = 84,
};

Score compose() {
    Score s;
    s.bpm = 72;
    s.beats = 32;  // eight bars of four: 26.7 s

    // F major, I-vi-IV-V then I-iii-IV-V, with sevenths for warmth. Close voicings that move
    // by step, so the pad glides from chord to chord.
    s.chords = {
        {0, 4, {F3, A3, C4, E4}, F2},     // Fmaj7
        {4, 4, {A3, C4, D4, F4}, D2},          // Dm7
        {8, 4, {Bb3, D4, F4, A4}, Bb1},        // Bbmaj7
        {12, 4, {Bb3, D4, F4, G4}, C2},        // C9sus4: a soft half cadence
        {16, 4, {F3, A3, C4, E4}, F2},    // Fmaj7
        {20, 4, {G3, A3, C4, E4}, A2},         // Am7
        {24, 4, {Bb3, D4, F4, A4}, Bb2},       // Bbmaj7
        {28, 2, {G3, C4, F4, G4}, C2},         // Csus4
        {30, 2, {G3, C4, E4, G4}, C2},         // C, leading back to F at the loop's start
    };

    // The bell melody: a phrase that asks (ending open on the sus chord), then the same
    // opening answered differently, climbing before it turns home.
    s.melody = {
        // bar 1-4
        {0, 1.5, A5}, {1.5, 0.5, G5}, {2, 1, F5, 0.85}, {3, 1, C5, 0.8},
        {4, 1.5, D5}, {5.5, 0.5, F5, 0.8}, {6, 2, A5, 0.9},
        {8, 1, Bb5, 0.9}, {9, 1, A5, 0.85}, {10, 1, F5, 0.8}, {11, 1, D5, 0.8},
        {12, 2.5, G5}, {14.5, 0.5, F5, 0.75}, {15, 1, G5, 0.85},
        // bar 5-8
        {16, 1.5, A5}, {17.5, 0.5, G5}, {18, 1, F5, 0.85}, {19, 1, A5, 0.85},
        {20, 1.5, C6, 0.9}, {21.5, 0.5, A5, 0.8}, {22, 1, G5, 0.85}, {23, 1, E5, 0.8},
        {24, 1, F5, 0.9}, {25, 0.5, D5, 0.75}, {25.5, 0.5, F5, 0.8}, {26, 1.5, A5, 0.9}, {27.5, 0.5, G5, 0.75},
        {28, 1.5, G5, 0.9}, {29.5, 0.5, F5, 0.75}, {30, 1.5, E5, 0.85}, {31.5, 0.5, G5, 0.7},
    };

    // Keys: the chord on the one, and a softer echo on the three.
    s.keys = {{0, 2, 1.0}, {2, 2, 0.6}};
    // Bass: the root, then the fifth as a pickup into the next chord.
    s.bass = {{0, 2.75, 1.0, 0}, {3, 0.9, 0.7, 7}};
    return s;
}

}  // namespace

const Score& backgroundScore() {
    static const Score score = compose();
    return score;
}

}  // namespace qv::synth
