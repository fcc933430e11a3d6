/*
 * Checks the arithmetic that turns chosen ingredients into a recipe's new power. The tests pass
 * choices, a chef, a tuning and a fixed draw to `computeUpgrade`, or plain amounts to
 * `fullSetBonus`, and compare the result with a value worked out by hand. Fixing the draw takes
 * chance out of the result. The game tables are loaded once and shared, while the world and the
 * tuning are made anew for each test.
 */
#include "brazemire/computations/BattleFixture.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/ingredient/Ingredient.h"
#include "brazemire/records/RealTables.h"
#include "brazemire/scenes/recipe_upgrade_scene/UpgradeRecipeScene.h"
#include "engine/Json.h"

#include <gtest/gtest.h>

namespace brazemire::test {
namespace {

using Choice = UpgradeRecipeScene::Choice;

std::shared_ptr<Ingredient> ingredient(const std::string& id, double power) {
    auto row = engine::Json::object();
    row.set("powerIncrease", engine::Json(power));
    return Ingredient::createFromJSON(id, row);
}

const testing::RealTables& realTables() {
    static const testing::RealTables tables = testing::loadRealTables();
    return tables;
}

class UpgradePowerRuleTest : public ::testing::Test {
protected:
    UpgradePowerRuleTest() : world(*realTables().files) {}

    BattleWorld world;
    UpgradeRecipeScene::PowerTuning tuning;
};

TEST_F(UpgradePowerRuleTest, TheGainFollowsTheIngredientsTheChefTheDrawAndTheFullSet) {
    const auto ten = ingredient("beef", 10);
    const auto five = ingredient("onion", 5);
    const auto spare = ingredient("thyme", 3);
    struct Case {
        const char* name;
        int skill;
        int tenacity;
        std::vector<std::string> traits;
        std::vector<Choice> choices;
        double draw;
        double expectedPower;
        double expectedBonus;
    };
    // A choice is an ingredient, its amount and whether its place is hidden. In the first case S
    // is 10 × 2 + 5 × 1 = 25 and the base a tenth of it; 2.5 × 0.42 = 1.05, so 5 + 1.05 + 2 =
    // 8.05. The chef's terms fit 0.03 per point of skill and 0.06 per point of tenacity, so 10 and
    // 10 give 0.3 and 0.6.
    const std::vector<Case> cases{
        // S = 25, base 2.5, M = 0.30 + 0.06 + 0.06; the full set of 1 adds 2.
        {"full set", 2, 1, {}, {{ten, 2, false}, {five, 1, false}}, 0.5, 8.05, 2},
        // A third shown place left at 0 spoils the full set.
        {"shown place unused", 2, 1, {}, {{ten, 2, false}, {five, 1, false}, {spare, 0, false}}, 0.5, 6.05, 0},
        // Hidden places do not count against the full set.
        {"hidden place", 2, 1, {}, {{ten, 2, false}, {five, 1, false}, {spare, 0, true}}, 0.5, 8.05, 2},
        // The perfectionist's 20% comes after the cap: 2.5 × (0.42 + 0.2) + 2.
        {"perfectionist", 2, 1, {"perfectionist"}, {{ten, 2, false}, {five, 1, false}}, 0.5, 8.55, 2},
        // The highest draw of u = 39/40 rounds to 0.40: 2.5 × (0.4 + 0.3 + 0.6) + 2.
        {"best chef", 10, 10, {}, {{ten, 2, false}, {five, 1, false}}, 0.975, 10.25, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto cook = world.chef("cook", Gender::FEMALE, c.skill, c.traits, 1, c.tenacity);
        const auto upgrade = UpgradeRecipeScene::computeUpgrade(5, *cook, c.choices, tuning, c.draw);
        // This comparison allows a tiny rounding difference, which sums of values such as 0.06
        // need in binary.
        EXPECT_DOUBLE_EQ(upgrade.newPower, c.expectedPower);
        EXPECT_DOUBLE_EQ(upgrade.fullSetBonus, c.expectedBonus);
    }
}

TEST_F(UpgradePowerRuleTest, TheMultiplierStopsAtItsCapButThePerfectionistGoesPastIt) {
    // The trait's 0.2 is added after the cap. The plain chef reaches 5 + 1 × 0.5 + 2 = 7.5, the
    // other 5 + 1 × (0.5 + 0.2) + 2 = 7.7.
    tuning.maxPowerMultiplier = 0.5;
    const std::vector<Choice> choices{{ingredient("beef", 10), 1, false}};
    auto plain = world.chef("plain", Gender::FEMALE, 10, {}, 1, 10);
    auto fussy = world.chef("fussy", Gender::FEMALE, 10, {"perfectionist"}, 1, 10);
    // Base 1; the multiplier of 1.3 is capped at 0.5; the one shown place makes a full set of 1, worth 2.
    EXPECT_DOUBLE_EQ(UpgradeRecipeScene::computeUpgrade(5, *plain, choices, tuning, 0.5).newPower, 7.5);
    EXPECT_DOUBLE_EQ(UpgradeRecipeScene::computeUpgrade(5, *fussy, choices, tuning, 0.5).newPower, 7.7);
}

TEST_F(UpgradePowerRuleTest, TheFullSetBonusIsTheSmallestAmountTimesTheStep) {
    const auto any = ingredient("flour", 1);
    auto shown = [&](const std::vector<int>& amounts) {
        std::vector<Choice> choices;
        choices.reserve(amounts.size());
        for (int amount : amounts) {
            choices.push_back({any, amount, false});
        }
        return choices;
    };
    // The smallest amount is 3, and 3 × 2 = 6. One shown place at 0 makes the smallest 0, and an
    // empty list, which has no smallest amount, must give 0 as well.
    EXPECT_DOUBLE_EQ(UpgradeRecipeScene::fullSetBonus(shown({3, 3, 4, 5, 3}), 2), 6);
    EXPECT_DOUBLE_EQ(UpgradeRecipeScene::fullSetBonus(shown({3, 3, 0, 5, 3}), 2), 0);
    EXPECT_DOUBLE_EQ(UpgradeRecipeScene::fullSetBonus({}, 2), 0);
}

} // namespace
} // namespace brazemire::test
