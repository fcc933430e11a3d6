/*
 * Checks the arithmetic of a battle from the chef to the judge. A recipe's power is scaled by
 * skill and traits into a dish's power, which the breakdown then explains row by row; the judge
 * turns that power, the theme hits and the preference hits into points, and the final score
 * selects a reaction. The cases sit close to the edges, where rounding, capping or a missing range
 * changes the result.
 */
#include "brazemire/computations/DishComputations.h"

#include "BattleFixture.h"
#include "brazemire/computations/JudgingComputations.h"
#include "brazemire/config/DebugConfig.h"
#include "brazemire/data/records/TableFiles.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/competition/Competition.h"
#include "brazemire/objects/competition/CompetitionRound.h"
#include "brazemire/objects/recipe/Dish.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/scenes/kitchen_arena/objects/judges/DishJudgeScores.h"
#include "engine/Json.h"

#include <gtest/gtest.h>
#include <limits>

namespace brazemire::test {
namespace {

// Gives each test one default round, which the power computation asks for along with chef and
// recipe.
class DishComputationsTest : public ::testing::Test {
protected:
    DishComputationsTest() { rounds = makeRounds({RoundPlan{}}, world.random, competition); }

    // Leaves the last parameter at its default, so traits count; the test of skipped traits calls
    // the computation directly.
    int dishPower(const Chef& chef, const Recipe& recipe) {
        return DishComputations::computeAdjustedPowerValue(nullptr, chef, *rounds.front(), recipe, world.context());
    }

    std::shared_ptr<TableFiles> files = smallTables();
    BattleWorld world{*files};
    std::shared_ptr<Competition> competition;
    std::vector<std::shared_ptr<CompetitionRound>> rounds;
};

// The multiplier is skill / 10 + 0.2, which is 0.2 at skill 0, 1.0 at skill 8 and 1.2 at skill 10.
// A power of 40 thus becomes 8 without skill and 48 at skill 10. The product is rounded once, at
// the end, with halves going up: 12.5 gives 13.
TEST_F(DishComputationsTest, SkillScalesThePowerAndHalvesRoundUpAsTheRealsFall) {
    struct Case {
        int skill;
        double recipePower;
        std::vector<std::string> traits;
        int expected;
    };
    const Case cases[] = {
        {8, 12.4, {}, 12},
        {8, 12.5, {}, 13},
        {5, 15, {}, 11},
        // 7 / 10 + 0.2 lies just below 0.9, so 15 of it lies just below 13.5.
        {7, 15, {}, 13},
        {0, 40, {}, 8},
        {10, 40, {}, 48},
        // The trait adds to the multiplier: 40 x (1.0 + 0.1), not 40 x 1.0 x 1.1 rounded twice.
        {8, 40, {"hidden_potential"}, 44},
        // 25 x 1.1 lies just above 27.5.
        {8, 25, {"hidden_potential"}, 28},
    };
    for (const auto& c : cases) {
        const auto chef = world.chef("cook", Gender::FEMALE, c.skill, c.traits);
        EXPECT_EQ(dishPower(*chef, *world.recipe("quiche_au_fromage", c.recipePower)), c.expected)
            << "skill " << c.skill << ", power " << c.recipePower;
    }
}

// With traits skipped, skill 8 leaves 40 as it is, where hidden_potential would have made it 44.
TEST_F(DishComputationsTest, SkippedTraitsLeaveOnlyTheSkillAndTellTheOverlayNothing) {
    const auto chef = world.chef("cook", Gender::MALE, 8, {"hidden_potential"});
    const auto recipe = world.recipe("quiche_au_fromage", 40);
    EXPECT_EQ(
        DishComputations::computeAdjustedPowerValue(nullptr, *chef, *rounds.front(), *recipe, world.context(), true),
        40);
    // Has to be checked before the next call, because the overlay collects lines and is never
    // emptied here.
    EXPECT_TRUE(world.overlay.empty());
    dishPower(*chef, *recipe);
    // The percentage is the distance from a multiplier of 1.0, so skill 8 is reported as 0%.
    EXPECT_NE(std::find(world.overlay.begin(), world.overlay.end(), "Percent from skill is 0%"), world.overlay.end());
}

// Converting NaN or infinity to an int is undefined in C++, so such a power has to be caught
// before the rounding; it counts as 0.
TEST_F(DishComputationsTest, APowerThatIsNoNumberGivesNoPower) {
    const auto chef = world.chef("cook", Gender::MALE, 8);
    EXPECT_EQ(dishPower(*chef, *world.recipe("quiche_au_fromage", std::numeric_limits<double>::quiet_NaN())), 0);
    EXPECT_EQ(dishPower(*chef, *world.recipe("quiche_au_fromage", std::numeric_limits<double>::infinity())), 0);
}

// Flattens the rows to "left right" texts for comparison and stands in dashes for a rule. The
// kinds of the other rows are lost this way, so the test checks them separately.
std::vector<std::string> rowTexts(const DishPowerBreakdown& breakdown) {
    std::vector<std::string> texts;
    for (const auto& row : breakdown.rows) {
        texts.push_back(row.kind == BreakdownRowKind::RULE ? "----" : row.left + " " + row.right);
    }
    return texts;
}

// Each percentage is a share of the recipe's power, and the shares are added, not multiplied.
TEST_F(DishComputationsTest, TheBreakdownExplainsSkillAndTraitsRowByRow) {
    const auto weak = world.chef("cook", Gender::MALE, 5);
    const auto shown = DishComputations::computePowerBreakdown(nullptr, *weak, *rounds.front(),
                                                               *world.recipe("quiche_au_fromage", 15), world.context());
    EXPECT_EQ(shown.adjustedPower, 11);
    EXPECT_EQ(rowTexts(shown),
              (std::vector<std::string>{"15 Recipe Power", "-30% Chef Skill", "----", "11 Final Power"}));
    EXPECT_EQ(shown.rows[1].kind, BreakdownRowKind::LOSS);

    // The recipe's power is shown cut down to 12 while the final power is rounded from the full
    // 12.9 to 13. Skill 8 changes nothing and therefore gets no row.
    const auto plain =
        DishComputations::computePowerBreakdown(nullptr, *world.chef("cook", Gender::MALE, 8), *rounds.front(),
                                                *world.recipe("quiche_au_fromage", 12.9), world.context());
    EXPECT_EQ(rowTexts(plain), (std::vector<std::string>{"12 Recipe Power", "----", "13 Final Power"}));

    // Skill 9 gives 1.1 and the traits add 0.1 and 0.15, so 20 x 1.35 = 27. Multiplying the three
    // factors would give 27.83 and show 28.
    const auto gifted = world.chef("cook", Gender::MALE, 9, {"hidden_potential", "genius"}, 3);
    const auto traits = DishComputations::computePowerBreakdown(
        nullptr, *gifted, *rounds.front(), *world.recipe("quiche_au_fromage", 20), world.context());
    EXPECT_EQ(rowTexts(traits),
              (std::vector<std::string>{"20 Recipe Power", "+10% Chef Skill", "+10% Trait (Hidden Potential)",
                                        "+15% Trait (Genius)", "----", "27 Final Power"}));
    EXPECT_EQ(traits.rows[1].kind, BreakdownRowKind::GAIN);
    EXPECT_EQ(traits.rows[2].kind, BreakdownRowKind::TRAIT);
    // The breakdown must agree with the power used in battle, or players would be shown a number
    // that the judges don't score.
    EXPECT_EQ(traits.adjustedPower, dishPower(*gifted, *world.recipe("quiche_au_fromage", 20)));
}

// The range from min to max is cut into as many steps as the scaling says, and each full step
// above min earns a point. For 3-8 at 2 a step is 2.5, so 5 earns 0, 6 earns 1 and 8 earns 2; for
// 7-22 at 3 a step is 5, so 16 earns 1. Power beyond the range earns no more than the scaling. A
// scaling of 0 or a range without width earns nothing, and must not lead to a division by zero.
TEST(JudgingComputationsTest, PowerPointsCutTheJudgesRangeIntoEqualSteps) {
    struct Case {
        int dishPower;
        JudgingThreshold range;
        int scaling;
        double expected;
    };
    const Case cases[] = {
        {2, {3, 8}, 2, 0},  {5, {3, 8}, 2, 0},  {6, {3, 8}, 2, 1}, {8, {3, 8}, 2, 2},   {100, {3, 8}, 2, 2},
        {20, {3, 8}, 0, 0}, {10, {5, 5}, 2, 0}, {5, {5, 5}, 2, 0}, {22, {7, 22}, 3, 3}, {16, {7, 22}, 3, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JudgingComputations::computePowerPoints(c.dishPower, c.range, c.scaling), c.expected)
            << "power " << c.dishPower << " in " << c.range.min << "-" << c.range.max << " at " << c.scaling;
    }
}

// Scores dishes for a single judge who has no preferences of her own; the numbers of hits are
// passed in directly.
class JudgeScoresTest : public DishComputationsTest {
protected:
    // Builds the dish with the power as given, so the chef's skill has no influence on it.
    std::shared_ptr<DishJudgeScores> score(const Chef& chef, int dishPower, int themeHits, int prefHits,
                                           bool skipTraits = false, int level = 1) {
        const Dish dish(RecipeID("quiche_au_fromage"), "Quiche", TexturePackPath("recipes/recipes", "quiche"),
                        dishPower);
        return JudgingComputations::computeDishComponentScores(chef, dish, themeHits, prefHits, *judge, level,
                                                               world.context(), skipTraits);
    }

    std::shared_ptr<JudgeData> judge = makeJudge("anna", Gender::FEMALE);
};

// The parts keep their full values and only the sum is cut: 1 + 9 + 4 = 14 gives a final score of
// 10, while one hit of each kind gives 1 + 3 + 1 = 5. When traits are skipped the trait result
// stays empty.
TEST_F(JudgeScoresTest, ThemesAndPreferencesAddAtTheJudgesScalesAndTheScoreStopsAtTen) {
    const auto chef = world.chef("cook", Gender::MALE, 8);
    const auto scores = score(*chef, 6, 3, 4);
    EXPECT_EQ(scores->get_powerPoints(), 1);
    EXPECT_EQ(scores->get_themePoints(), 9);
    EXPECT_EQ(scores->get_prefPoints(), 4);
    EXPECT_EQ(scores->get_numOfThemeHits(), 3);
    EXPECT_EQ(scores->get_numOfPrefHits(), 4);
    EXPECT_EQ(scores->getFinalScore(), 10);
    EXPECT_EQ(score(*chef, 6, 1, 1)->getFinalScore(), 5);
    EXPECT_TRUE(scores->getTraitApplicationResult().has_value());
    EXPECT_FALSE(score(*chef, 6, 1, 1, true)->getTraitApplicationResult().has_value());
}

// Levels 7 and 0 lie outside the judge's ranges. Even a power of 100 then earns 0, and the single
// theme hit still counts its 3 points.
TEST_F(JudgeScoresTest, ALevelNoJudgeHasARangeForEarnsNothingForPower) {
    const auto chef = world.chef("cook", Gender::MALE, 8);
    EXPECT_EQ(score(*chef, 100, 1, 0, false, 7)->get_powerPoints(), 0);
    EXPECT_EQ(score(*chef, 100, 1, 0, false, 0)->getFinalScore(), 3);
}

// The switch overrides the points but leaves the counted hits alone, and the sum of 30 is still
// cut to 10. The opponent is recognised by its skipped traits, so the last call scores the normal
// 3 for one theme hit.
TEST_F(JudgeScoresTest, AutoWinGivesThePlayerTenOfEveryPartWhileTheOpponentIsScoredAsEver) {
    world.debug->setOverrides({{JudgingComputations::kAutoWinSwitch, engine::Json(true)}});
    const auto chef = world.chef("cook", Gender::MALE, 8);
    const auto player = score(*chef, 0, 1, 0);
    EXPECT_EQ(player->get_powerPoints(), 10);
    EXPECT_EQ(player->get_themePoints(), 10);
    EXPECT_EQ(player->get_prefPoints(), 10);
    EXPECT_EQ(player->get_numOfThemeHits(), 1);
    EXPECT_EQ(player->getFinalScore(), 10);
    EXPECT_EQ(score(*chef, 0, 1, 0, true)->getFinalScore(), 3);
}

// Scores are compared as they are, without rounding: 9 gets the top reaction and 8.99 doesn't. The
// lowest reaction also covers negative scores, which trait effects can produce.
TEST(JudgeReactionTest, EachScorePicksItsReaction) {
    struct Case {
        double score;
        JudgeReactionType reaction;
    };
    const Case cases[] = {
        {10, JudgeReactionType::ORGASMIC}, {9, JudgeReactionType::ORGASMIC}, {8.99, JudgeReactionType::GOOD},
        {6, JudgeReactionType::GOOD},      {5, JudgeReactionType::CAUTIOUS}, {3, JudgeReactionType::CAUTIOUS},
        {2, JudgeReactionType::DISGUST},   {-1, JudgeReactionType::DISGUST},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JudgingComputations::getReactionType(c.score), c.reaction) << c.score;
    }
}

} // namespace
} // namespace brazemire::test
