#pragma once

#include <algorithm>

namespace brazemire {

/// How the list windows (the battle list, the fast-travel list) move their column of rows with the arrows: a
/// step of about a window's height, stopping short at either end so that the first row and the last always come
/// fully into view above the band's bottom margin.
struct WindowColumnScroll {
    static constexpr double kStepFraction = 0.75;
    static constexpr double kStepExtra = 44;

    static double step(double windowHeight) { return kStepFraction * windowHeight + kStepExtra; }

    /// The column's lowest position: the last row's plate stands on the band's bottom, or the column stays put
    /// when all rows fit.
    static double lowestY(double windowHeight, double bandBottomMargin, double lastHalfPlate, double lastRowY) {
        return std::min(0.0, windowHeight - bandBottomMargin - lastHalfPlate - lastRowY);
    }

    static double up(double columnY, double windowHeight) { return std::min(0.0, columnY + step(windowHeight)); }
    static double down(double columnY, double windowHeight, double lowest) {
        return std::max(lowest, columnY - step(windowHeight));
    }
};

} // namespace brazemire
