#include "brazemire/computations/Pvp.h"

#include "BattleFixture.h"
#include "brazemire/computations/RulesContext.h"
#include "brazemire/config/GlobalConfig.h"
#include "brazemire/records/RealTables.h"

#include <gtest/gtest.h>

namespace brazemire {
namespace {

/// The packaged numbers: gap divisor 5, gains 5 to 20, losses 2 to 20.
PvpFameNumbers packaged() {
    PvpFameNumbers numbers;
    numbers.gapDivisor = 5;
    numbers.fameGainMin = 5;
    numbers.fameGainMax = 20;
    numbers.fameLossMin = 2;
    numbers.fameLossMax = 20;
    return numbers;
}

TEST(PvpTest, TheFameChangeFollowsTheGapWithinItsBoundsAndSparesAPlayerWithNoFame) {
    struct Case {
        bool won;
        int player;
        int opponent;
        int change;
    };
    const Case cases[] = {
        {true, 100, 150, 10},   // a gap of 50 is worth 10
        {false, 100, 150, -2},  // losing to a stronger player costs the least
        {true, 100, 90, 5},     // beating a weaker player still gains the least
        {false, 150, 100, -10}, // losing to a weaker player costs the gap
        {true, 0, 1000, 20},    // the gain stops at its top
        {false, 1000, 0, -20},  // and so does the loss
        {false, 0, 300, 0},     // nothing to lose
        {false, -5, 0, 0},      // below nothing either
        {false, 3, 100, -2},    // a loss may take more than the little fame held
        {true, 100, 104, 5},    // a gap below one step rounds down to none
        {false, 104, 100, -2},  // a negative gap rounds down too: -4 / 5 is -1, held to the least loss
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Pvp::computeFameReward(packaged(), c.won, c.player, c.opponent), c.change)
            << (c.won ? "won " : "lost ") << c.player << " against " << c.opponent;
    }
}

TEST(PvpTest, TheEntryIsPaidInCashByFameLevelUntilTheDaysFifthThenInGems) {
    const std::array<int, 5> cash = {50, 100, 200, 500, 1000};
    struct Case {
        int level;
        int entriesToday;
        PvpEntryCost cost;
    };
    const Case cases[] = {
        {1, 0, {50, PvpCostType::CASH}},   {2, 0, {100, PvpCostType::CASH}}, {4, 3, {500, PvpCostType::CASH}},
        {5, 4, {1000, PvpCostType::CASH}}, // the fifth entry of the day is still cash
        {6, 0, {1000, PvpCostType::CASH}}, // levels past five pay the last price
        {2, 5, {2, PvpCostType::GEMS}},    // the sixth is gems, whatever the level
        {6, 12, {2, PvpCostType::GEMS}},   {0, 0, {50, PvpCostType::CASH}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Pvp::getPvpCost(cash, 2, c.level, c.entriesToday), c.cost)
            << "level " << c.level << ", " << c.entriesToday << " entries today";
    }
}

TEST(PvpTest, ThePackagedConfigurationGivesTheNumbersTheScreensAssume) {
    const testing::RealTables tables = testing::loadRealTables();
    ASSERT_TRUE(tables.problems.empty());
    GlobalConfig config;
    config.setup(*tables.files, engine::Json(), nullptr);
    const PvpFameNumbers numbers = Pvp::getPvpFameNumbersFromConfig(config);
    EXPECT_EQ(numbers.gapDivisor, 5);
    EXPECT_EQ(numbers.fameGainMin, 5);
    EXPECT_EQ(numbers.fameGainMax, 20);
    EXPECT_EQ(numbers.fameLossMin, 2);
    EXPECT_EQ(numbers.fameLossMax, 20);
    EXPECT_LE(numbers.aiFameLow, numbers.aiFameHigh);
    EXPECT_EQ(Pvp::cashCostsFromConfig(config), (std::array<int, 5>{50, 100, 200, 500, 1000}));
    EXPECT_EQ(Pvp::gemCostFromConfig(config), 2);
}

TEST(PvpTest, WithoutADivisorTheGapCountsForNothingAndTheBoundsDecide) {
    test::BattleWorld world(*test::smallTables());
    EXPECT_EQ(Pvp::getPvpFameNumbersFromConfig(*world.context().config).gapDivisor, 0);

    PvpFameNumbers noDivisor = packaged();
    noDivisor.gapDivisor = 0;
    EXPECT_EQ(Pvp::computeFameReward(noDivisor, true, 0, 120), 5);
    EXPECT_EQ(Pvp::computeFameReward(noDivisor, true, 120, 0), 5);
    EXPECT_EQ(Pvp::computeFameReward(noDivisor, false, 300, 0), -2);
    EXPECT_EQ(Pvp::computeFameReward(noDivisor, false, 0, 300), 0);
}

} // namespace
} // namespace brazemire
