/*
 * Stateless curves from time fraction to progress fraction. The expo, bounce and back in-out forms
 * are joined from their halves: the In curve squeezed into the first half of time and progress,
 * then the Out curve into the second.
 */
#include "engine/Ease.h"

#include <cmath>
#include <numbers>

namespace brazemire::engine::ease {

namespace {

constexpr double kBackOvershoot = 1.70158;

} // namespace

double linear(double t) {
    return t;
}

double expoIn(double t) {
    // The power alone gives 2^-10, about 0.001, at t = 0, so the start is pinned to 0 to avoid a
    // small jump.
    return t <= 0 ? 0 : std::pow(2.0, 10 * (t - 1));
}

double expoOut(double t) {
    return t >= 1 ? 1 : 1 - std::pow(2.0, -10 * t);
}

double expoInOut(double t) {
    // At t = 0.75 the second branch gives 0.5 + expoOut(0.5) / 2 = 0.5 + 0.96875 / 2 = 0.984375.
    return t < 0.5 ? expoIn(2 * t) / 2 : 0.5 + expoOut(2 * t - 1) / 2;
}

double sineIn(double t) {
    return 1 - std::cos(t * std::numbers::pi / 2);
}

double sineOut(double t) {
    return std::sin(t * std::numbers::pi / 2);
}

double sineInOut(double t) {
    return (1 - std::cos(t * std::numbers::pi)) / 2;
}

double bounceOut(double t) {
    constexpr double kStrength = 7.5625;
    constexpr double kSpan = 2.75;
    // Four parabolas of equal steepness, each shifted to its own centre and raised so that
    // neighbours meet at 1. At t = 1 / 2.75 this one reaches 7.5625 / 7.5625 = 1, and the next
    // gives 0.25 + 0.75 = 1.
    if (t < 1 / kSpan) {
        return kStrength * t * t;
    }
    if (t < 2 / kSpan) {
        t -= 1.5 / kSpan;
        return kStrength * t * t + 0.75;
    }
    if (t < 2.5 / kSpan) {
        t -= 2.25 / kSpan;
        return kStrength * t * t + 0.9375;
    }
    t -= 2.625 / kSpan;
    return kStrength * t * t + 0.984375;
}

double bounceIn(double t) {
    return 1 - bounceOut(1 - t);
}

double bounceInOut(double t) {
    return t < 0.5 ? bounceIn(2 * t) / 2 : 0.5 + bounceOut(2 * t - 1) / 2;
}

double backIn(double t) {
    // Negative until t passes 1.70158 / 2.70158, about 0.63, so values driven by it must tolerate
    // going below their start.
    return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
}

double backOut(double t) {
    const double u = t - 1;
    return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
}

double backInOut(double t) {
    return t < 0.5 ? backIn(2 * t) / 2 : 0.5 + backOut(2 * t - 1) / 2;
}

} // namespace brazemire::engine::ease
