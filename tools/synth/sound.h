#pragma once
// A rendered sound: interleaved samples in -1..1 at a sample rate, ready for the WAV writer.
#include <vector>

namespace qv::synth {

struct Sound {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;  // interleaved when channels > 1

    long frames() const { return static_cast<long>(samples.size()) / channels; }
    double seconds() const { return static_cast<double>(frames()) / sampleRate; }
};

}  // namespace qv::synth
