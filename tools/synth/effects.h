#pragma once
// Processing of a whole mono track. The "Looped" forms treat the track as one turn of an
// endless loop: filter state is carried from the end round to the start, so the processed
// loop still joins itself without a seam.
#include "synth/sound.h"
#include "synth/voices.h"

namespace qv::synth {

// Mixes everything past loopLength back onto the start (sample i lands on i % loopLength) and
// cuts the track to loopLength: notes that ring over the end are heard again at the start.
void foldLoop(Track& track, long loopLength);

// A gentle one-pole low-pass (6 dB per octave above cutoffHz).
void lowPass(Track& track, int sampleRate, double cutoffHz);
void lowPassLooped(Track& track, int sampleRate, double cutoffHz);

// Adds the reverberant part, scaled by wet, to the dry track.
void addReverbLooped(Track& track, int sampleRate, double wet);

// Scales the track so that its largest magnitude is peak (0.5 is about -6 dBFS).
void normalise(Track& track, double peak);

// Raised-cosine fade to exactly 0 over the last `seconds`.
void fadeOut(Track& track, int sampleRate, double seconds);

Sound toSound(const Track& track, int sampleRate);

}  // namespace qv::synth
