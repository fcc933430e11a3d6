#pragma once

namespace brazemire::gantrel {

/// Rounding and clamping as the game's tables and screens expect them.
class MathUtils {
public:
    /// Rounds to `digits` decimal places, halves upwards (2.5 gives 3, -2.5 gives -2). The scaled value is
    /// held as a 32-bit whole number, which every use keeps within.
    static double roundPrecision(double value, int digits);
    /// Raises a value below the minimum to it, then lowers a value above the maximum to that; with the
    /// minimum above the maximum the maximum wins.
    static double clampFloat(double value, double minimum, double maximum);
    static int clampInt(int value, int minimum, int maximum);
};

} // namespace brazemire::gantrel
