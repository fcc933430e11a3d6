#pragma once

#include <string>

namespace brazemire::engine {

/// The game's rounding: floor(x + 0.5), so halves go up, also below zero.
double roundHalfUp(double value);
/// A real in its shortest form that reads back the same: "2", "12.5", "-0.25", "1e+21".
std::string formatReal(double value);

} // namespace brazemire::engine
