#pragma once
// A small room: four damped feedback combs in parallel, then two all-pass diffusers.
// step() takes one dry sample and returns the wet (reverberant) part only.
#include <vector>

namespace qv::synth {

class Reverb {
public:
    explicit Reverb(int sampleRate);
    double step(double in);

private:
    struct Comb {
        std::vector<double> line;
        std::size_t at = 0;
        double damped = 0;  // one-pole low-pass in the feedback path: the tail darkens as it fades
    };
    struct AllPass {
        std::vector<double> line;
        std::size_t at = 0;
    };

    std::vector<Comb> combs_;
    std::vector<AllPass> allPasses_;
};

}  // namespace qv::synth
