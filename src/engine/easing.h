#pragma once
// Easing curves for tweens: t in [0,1] -> progress (may overshoot for back ease-out).
#include <cmath>

namespace qv {

enum class Easing {
    Default,        // the tween facility's default: a gentle ease-out (quadratic)
    Linear,
    StrongEaseOut,  // quintic ease-out
    BackEaseOut,    // overshoots slightly, then settles
};

inline double ease(Easing e, double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (e) {
        case Easing::Linear: return t;
        case Easing::Default: return 1 - (1 - t) * (1 - t);
        case Easing::StrongEaseOut: { double u = 1 - t; return 1 - u * u * u * u * u; }
        case Easing::BackEaseOut: {
            const double s = 1.70158;
            double u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
    }
    return t;
}

}  // namespace qv
