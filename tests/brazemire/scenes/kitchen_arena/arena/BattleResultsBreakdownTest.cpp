/*
 * Checks the text and colours of the tooltip rows that explain battle results. judgeRows lists one
 * judge's score line by line, power first, then themes, preferences and traits, then a rule and
 * the final score; powerGainRows does the same for what a recipe gained. The tests turn rows into
 * plain strings and compare whole lists, so a change in order or wording shows at once. Small
 * number formatters are checked last.
 */
#include "brazemire/scenes/battle_results_scene/BattleResultsBreakdown.h"

#include "brazemire/computations/BattleFixture.h"
#include "brazemire/data/GameTables.h"
#include "brazemire/data/records/TraitApplicationResult.h"
#include "brazemire/objects/chef/ChefTrait.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/objects/recipe/RecipeUpgradePoints.h"
#include "brazemire/scenes/kitchen_arena/objects/judges/DishJudgeScores.h"
#include "brazemire/scenes/kitchen_arena/objects/judges/Judge.h"

#include <gtest/gtest.h>

namespace brazemire {
namespace {

using Row = ResultsTooltipRow;

std::vector<std::string> texts(const std::vector<Row>& rows) {
    std::vector<std::string> out;
    out.reserve(rows.size());
    for (const Row& row : rows) {
        // A rule is given dashes in place of its two sides, so it can be compared like the other
        // rows.
        out.push_back(row.isRule ? "----" : row.left + " | " + row.right);
    }
    return out;
}

class BattleResultsBreakdownTest : public ::testing::Test {
protected:
    test::BattleWorld world{*test::smallTables()};
    /// Loves French food and cheese, misses on confection; scales 2, 3 and 1.
    Judge judge{test::makeJudge("duchess", Gender::FEMALE, {"geography: french", "type: confection", "tag: cheesy"})};
    std::shared_ptr<Recipe> quiche = world.recipe("quiche_au_fromage");
};

TEST_F(BattleResultsBreakdownTest, AJudgesRowsExplainTheScoreFromPowerThroughHitsAndTraitsToTheFinalScore) {
    auto mystic = world.tables->createTraitInstance("mystic");
    ASSERT_TRUE(mystic);
    // The rows add up to the last one: 2 + 3 + 1 + 1 + 2 = 9.
    const DishJudgeScores scores(2, 3, 2, 1, 2, TraitApplicationResult(2, {mystic}));
    const ThemeList round = [] {
        // The quiche meets cheesy alone; sweet and honey must leave no row.
        ThemeList list = test::themes(ThemeKind::TAG, {"cheesy", "sweet"});
        list.push_back(CompetitionTheme::create(ThemeKind::INGREDIENT, "honey"));
        return list;
    }();

    const auto rows = BattleResultsBreakdown::judgeRows(judge, scores, *quiche, round);
    EXPECT_EQ(texts(rows), (std::vector<std::string>{"+2 | Power", "+3 | Theme (" + round[0]->get_themeName() + ")",
                                                     "+1 | Preference (French)", "+1 | Preference (Cheesy)",
                                                     "+2 | Trait (Mystic)", "----", "9 | FINAL SCORE"}));
    ASSERT_EQ(rows.size(), 7U);
    EXPECT_EQ(rows[0].color, Row::kBlack);
    EXPECT_EQ(rows[1].color, Row::kGreen);
    EXPECT_EQ(rows[2].color, Row::kBlue);
    EXPECT_EQ(rows[4].color, Row::kPurple);
    EXPECT_EQ(rows[6].color, Row::kBlack);
}

TEST_F(BattleResultsBreakdownTest, ATopScoreSaysSoAndAnOpponentsDishHasNoTraitRows) {
    // The tie-break's point lands in the power row.
    DishJudgeScores scores(8, 3, 0, 1, 0);
    // Power rises from 8 to 9. With the theme's 3 that already passes 10, and the final row reads
    // 10 with the mark for the maximum.
    scores.increasePowerPoints();
    const auto rows =
        BattleResultsBreakdown::judgeRows(judge, scores, *quiche, test::themes(ThemeKind::TAG, {"cheesy"}));
    EXPECT_EQ(texts(rows).front(), "+9 | Power");
    EXPECT_EQ(texts(rows).back(), "10 | FINAL SCORE (MAX)");
    // Power, one theme, two preferences, the rule and the final score make six; the scores were
    // built without traits.
    EXPECT_EQ(rows.size(), 6U);
}

TEST_F(BattleResultsBreakdownTest, TheAwkwardTraitShowsItsAmountOnlyWhenItHelped) {
    auto awkward = world.tables->createTraitInstance("awkward");
    ASSERT_TRUE(awkward);
    for (const auto& [increase, left] : std::vector<std::pair<double, std::string>>{{1, "+1"}, {-1, ""}}) {
        // The trait object is shared with the result below, so its own amount and the applied
        // increase are kept equal.
        awkward->setPowerIncrease(increase);
        const DishJudgeScores scores(0, 0, 0, 0, 0, TraitApplicationResult(increase, {awkward}));
        const auto rows = BattleResultsBreakdown::judgeRows(judge, scores, *quiche, {});
        ASSERT_GE(rows.size(), 4U);
        // With no theme in the round, index 3 follows power and two preferences. A loss leaves the
        // left side blank, yet the final score still counts it.
        EXPECT_EQ(rows[3].left, left) << increase;
        EXPECT_EQ(rows[3].right, "Trait (Awkward)");
        // A dish that earned nothing else ends below zero.
        EXPECT_EQ(rows.back().left, increase > 0 ? "1" : "-1");
    }
}

TEST_F(BattleResultsBreakdownTest, TheRecipesGainShowsItsPartsAboveNothingAndItsRoundedTotal) {
    struct Case {
        // In order: tag discovery, judge preferences, theme hits.
        RecipeUpgradePoints points;
        std::optional<std::string> label;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {{5, 0, 0}, "+5", {"+5.00 | Tag Discovery", "----", "+5.00 | POWER"}},
        {{0.4, 0.75, 0.35},
         "+1.5",
         {"+0.40 | Tag Discovery", "+0.75 | Judge Preferences", "+0.35 | Theme Hits", "----", "+1.50 | POWER"}},
        {{0, 0, 2.25}, "+2.25", {"+2.25 | Theme Hits", "----", "+2.25 | POWER"}},
        {{0, 0, 0}, std::nullopt, {}},
        // Parts that cancel out give nothing to explain.
        {{1, -1, 0}, std::nullopt, {}},
        // Too little to show at two places, though the tooltip still has its part.
        {{0.001, 0, 0}, std::nullopt, {"+0.00 | Tag Discovery", "----", "+0.00 | POWER"}},
    };
    // The label and the rows are judged apart: 0.001 gives no label because it rounds to 0.00,
    // while its rows remain since the exact total is above zero; 1 and -1 give neither.
    for (const Case& c : cases) {
        EXPECT_EQ(BattleResultsBreakdown::powerGainText(c.points), c.label);
        EXPECT_EQ(texts(BattleResultsBreakdown::powerGainRows(c.points)), c.rows);
    }
}

TEST(BattleResultsScoreTextTest, ScoresReadAsPlainNumbers) {
    EXPECT_EQ(BattleResultsBreakdown::scoreText(7), "7");
    EXPECT_EQ(BattleResultsBreakdown::scoreText(24), "24");
    EXPECT_EQ(BattleResultsBreakdown::scoreText(-1), "-1");
    EXPECT_EQ(BattleResultsBreakdown::scoreText(12.5), "12.5");
    EXPECT_EQ(BattleResultsBreakdown::twoDecimals(0.4), "0.40");
    // 2.256 is rounded, not cut, so it reads 2.26. This form keeps two places even for 0.4, while
    // scoreText writes 7 and 12.5 without extra zeros.
    EXPECT_EQ(BattleResultsBreakdown::twoDecimals(2.256), "2.26");
}

} // namespace
} // namespace brazemire
