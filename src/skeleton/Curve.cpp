#include "skeleton/Curve.h"

#include <algorithm>
#include <cmath>

namespace brazemire::skeleton {

namespace {

/// One coordinate of a cubic from 0 to 1 through the control values `a` and `b`.
double cubic(double a, double b, double t) {
    const double u = 1 - t;
    return 3 * u * u * t * a + 3 * u * t * t * b + t * t * t;
}

double cubicSlope(double a, double b, double t) {
    const double u = 1 - t;
    return 3 * u * u * a + 6 * u * t * (b - a) + 3 * t * t * (1 - b);
}

// Newton's steps converge in a few rounds on the curves animators draw; bisection catches the flat spots.
constexpr int kNewtonSteps = 8;
constexpr int kBisectionSteps = 40;
constexpr double kTolerance = 1e-9;

} // namespace

Curve Curve::stepped() {
    Curve curve;
    curve._kind = Kind::Stepped;
    return curve;
}

Curve Curve::bezier(double cx1, double cy1, double cx2, double cy2) {
    Curve curve;
    curve._kind = Kind::Bezier;
    // The time axis must not run backwards, or a moment would have two values.
    curve._cx1 = std::clamp(cx1, 0.0, 1.0);
    curve._cy1 = cy1;
    curve._cx2 = std::clamp(cx2, 0.0, 1.0);
    curve._cy2 = cy2;
    return curve;
}

double Curve::ease(double percent) const {
    percent = std::clamp(percent, 0.0, 1.0);
    switch (_kind) {
    case Kind::Linear:
        return percent;
    case Kind::Stepped:
        return 0;
    case Kind::Bezier:
        break;
    }
    double t = percent;
    for (int step = 0; step < kNewtonSteps; ++step) {
        const double error = cubic(_cx1, _cx2, t) - percent;
        if (std::abs(error) < kTolerance) {
            return cubic(_cy1, _cy2, t);
        }
        const double slope = cubicSlope(_cx1, _cx2, t);
        if (std::abs(slope) < kTolerance) {
            break;
        }
        t = std::clamp(t - error / slope, 0.0, 1.0);
    }
    double low = 0;
    double high = 1;
    t = percent;
    for (int step = 0; step < kBisectionSteps; ++step) {
        const double x = cubic(_cx1, _cx2, t);
        if (std::abs(x - percent) < kTolerance) {
            break;
        }
        (x < percent ? low : high) = t;
        t = (low + high) / 2;
    }
    return cubic(_cy1, _cy2, t);
}

} // namespace brazemire::skeleton
