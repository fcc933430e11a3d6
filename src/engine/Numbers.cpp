/*
 * Rounds with floor and prints reals through std::to_chars, with NaN, infinities and zero handled
 * first.
 */
#include "engine/Numbers.h"

#include <charconv>
#include <cmath>

namespace brazemire::engine {

double roundHalfUp(double value) {
    // 2.5 becomes floor(3.0) = 3, and -2.5 becomes floor(-2.0) = -2.
    return std::floor(value + 0.5);
}

std::string formatReal(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    if (value == 0) {
        return "0"; // also for -0, which players should never see
    }
    // The shortest form of a double needs at most 24 characters, so to_chars cannot run out of
    // room.
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
}

} // namespace brazemire::engine
