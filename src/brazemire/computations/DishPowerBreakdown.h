#pragma once

#include <string>
#include <vector>

namespace brazemire {

/// What a breakdown row stands for; the screen that draws it picks the colour.
enum class BreakdownRowKind { PLAIN, GAIN, LOSS, TRAIT, RULE };

/// One line of a breakdown: an amount on the left, what it comes from on the right. A rule has no texts.
struct BreakdownRow {
    std::string left;
    std::string right;
    BreakdownRowKind kind = BreakdownRowKind::PLAIN;
};

/// How a recipe's power becomes the power of the dish a chef would cook from it, row by row, so that the
/// player sees before choosing what skill and traits make of it.
struct DishPowerBreakdown {
    /// The recipe's power as the player sees it, cut toward zero.
    int currentPower = 0;
    int adjustedPower = 0;
    std::vector<BreakdownRow> rows;
};

} // namespace brazemire
