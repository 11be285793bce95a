#pragma once
// An amplitude envelope: a raised-cosine attack to 1, an exponential fall towards the sustain
// level while the note is held, and a raised-cosine release to exactly 0 once it is let go.
// Every segment starts and ends with zero slope, so no note clicks on or off.
namespace qv::synth {

class Envelope {
public:
    struct Shape {
        double attack = 0.01;  // seconds to reach 1
        double decay = 1.0;    // time constant (seconds) of the fall from 1 to sustain
        double sustain = 1.0;  // level held after the fall
        double release = 0.2;  // seconds from letting go to silence
    };

    explicit Envelope(Shape shape) : shape_(shape) {}

    // Level t seconds after the note starts, for a note held for gate seconds.
    double level(double t, double gate) const;
    // Seconds until the note is silent.
    double length(double gate) const { return gate + shape_.release; }

private:
    double held(double t) const;
    Shape shape_;
};

}  // namespace qv::synth
