#pragma once

#include "brazemire/objects/competition/CompetitionTheme.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brazemire {

class DishJudgeScores;
class Judge;
class Recipe;
struct RecipeUpgradePoints;

/// One row of a results tooltip: an amount on the left, what earned it on the right, in the row's colour. A
/// rule has neither text.
struct ResultsTooltipRow {
    static constexpr std::uint32_t kBlack = 0x000000;
    static constexpr std::uint32_t kGreen = 0x009933;
    static constexpr std::uint32_t kBlue = 0x0000FF;
    static constexpr std::uint32_t kPurple = 0xCC33FF;

    std::string left;
    std::string right;
    std::uint32_t color = kBlack;
    bool isRule = false;

    friend bool operator==(const ResultsTooltipRow&, const ResultsTooltipRow&) = default;
};

/// What the round's results screen writes, apart from drawing it: the score texts, how one judge's score for
/// the player's dish came about, and how the player's recipe grew.
class BattleResultsBreakdown {
public:
    static constexpr int kRuleUnderscores = 26;
    static constexpr const char* kAwkwardTraitID = "awkward";
    static constexpr const char* kAwkwardPlaceholder = "[n]";

    /// A score as the player reads it: whole values without decimals ("7", "24"), others in their shortest form.
    static std::string scoreText(double score);
    /// The judge's rows for the player's dish in this round: power, the round's themes the recipe hits, the
    /// judge's preferences it hits, the traits that took effect, a rule and the final score.
    static std::vector<ResultsTooltipRow> judgeRows(const Judge& judge, const DishJudgeScores& scores,
                                                    const Recipe& recipe, const ThemeList& roundThemes);
    /// The recipe's power gain rounded for its label ("+5", "+1.5"); none when there is no gain above 0.
    static std::optional<std::string> powerGainText(const RecipeUpgradePoints& points);
    /// The parts of the gain above 0 in green, a rule, and the total; nothing when the gain is not above 0.
    static std::vector<ResultsTooltipRow> powerGainRows(const RecipeUpgradePoints& points);
    /// A number rounded to two places and written with at least two ("5.00", "0.40", "2.25").
    static std::string twoDecimals(double value);
};

} // namespace brazemire
