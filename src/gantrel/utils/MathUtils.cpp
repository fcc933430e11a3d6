/*
 * Rounds by way of a 32-bit whole number and clamps with two plain comparisons.
 */
#include "gantrel/utils/MathUtils.h"

#include <cmath>
#include <cstdint>

namespace brazemire::gantrel {

double MathUtils::roundPrecision(double value, int digits) {
    const double factor = std::pow(10.0, digits);
    // Adding 0.5 before the floor sends halves upwards: at one digit 1.25 becomes 13 and then 1.3,
    // while -1.25 becomes -12 and then -1.2.
    const auto scaled = static_cast<std::int32_t>(std::floor(value * factor + 0.5));
    return scaled / factor;
}

// NaN fails both comparisons and comes back unchanged.
double MathUtils::clampFloat(double value, double minimum, double maximum) {
    if (value < minimum) {
        value = minimum;
    }
    if (value > maximum) {
        value = maximum;
    }
    return value;
}

int MathUtils::clampInt(int value, int minimum, int maximum) {
    if (value < minimum) {
        value = minimum;
    }
    if (value > maximum) {
        value = maximum;
    }
    return value;
}

} // namespace brazemire::gantrel
