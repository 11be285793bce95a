#pragma once
// The game's three sounds, rendered in memory. All are mono at kSampleRate, peak near -6 dBFS,
// and start and end at silence (the background loop instead joins its own start).
#include "synth/sound.h"

namespace qv::synth {

constexpr int kSampleRate = 44100;
constexpr double kPeak = 0.5;  // about -6 dBFS

// The background music: one turn of a seamless loop of backgroundScore().
Sound renderBackground();
// A soft tap for button presses, about 0.1 s.
Sound renderButton();
// A rising three-bell chime for a collected item, about 0.4 s.
Sound renderObject();

}  // namespace qv::synth
