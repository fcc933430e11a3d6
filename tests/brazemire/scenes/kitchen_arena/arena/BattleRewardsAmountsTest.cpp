/*
 * Checks the amounts worked out for display after a battle. Each test hands
 * BattleRewardsAmounts::of a set of rewards, a flag for a win, a flag for a perfect one and, for
 * an arena battle, the round. With a null round the fame shown is the one in the rewards; with a
 * round it follows from the two fames and the limits in packagedFame.
 */
#include "brazemire/computations/BattleFixture.h"
#include "brazemire/computations/Pvp.h"
#include "brazemire/data/records/PvpCompetition.h"
#include "brazemire/objects/competition/CompetitionRewards.h"
#include "brazemire/scenes/battle_rewards_scene/BattleRewardsScene.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

namespace brazemire {
namespace {

// Gains and losses have different floors, 5 and 2, so a result at a floor shows which pair of
// limits was applied.
PvpFameNumbers packagedFame() {
    PvpFameNumbers numbers;
    numbers.gapDivisor = 5;
    numbers.fameGainMin = 5;
    numbers.fameGainMax = 20;
    numbers.fameLossMin = 2;
    numbers.fameLossMax = 20;
    return numbers;
}

class BattleRewardsAmountsTest : public ::testing::Test {
protected:
    // One multiplier serves both cash and fame, so a test that expects just one badge must set the
    // other amount to 0.
    CompetitionRewards rewards(int cash, int fame, int gems, int multiplier = 1) {
        CompetitionRewards made(cash, fame, gems, std::nullopt, std::nullopt, random);
        made.setCashMultiplier(multiplier);
        made.setFameMultiplier(multiplier);
        return made;
    }
    std::shared_ptr<PvpCompetition> arenaRound(int playerFame, std::optional<int> opponentFame) {
        std::shared_ptr<Competition> competition;
        test::RoundPlan plan;
        plan.type = CompetitionType::PVP;
        auto round = std::make_shared<PvpCompetition>(*test::makeRounds({plan}, random, competition).front());
        round->setupPlayer(playerFame);
        round->setupOpponent(std::nullopt, std::nullopt, std::nullopt, opponentFame, std::nullopt, std::nullopt, true);
        return round;
    }

    engine::Random random{3};
};

TEST_F(BattleRewardsAmountsTest, APerfectWinShowsUndoubledAmountsWithBadgesWhereThereIsSomethingToDouble) {
    // The cash stays 150 rather than 300 although its multiplier is 2; the badge stands for the
    // doubling. Fame has the same multiplier, but 0 leaves nothing to double.
    const auto amounts = BattleRewardsAmounts::of(rewards(150, 0, 2, 2), true, true, nullptr, packagedFame());
    EXPECT_TRUE(amounts.isPerfect);
    EXPECT_EQ(amounts.cash, 150);
    EXPECT_EQ(amounts.fame, 0);
    EXPECT_EQ(amounts.gems, 2);
    EXPECT_TRUE(amounts.showsCashBadge);
    EXPECT_FALSE(amounts.showsFameBadge);
}

TEST_F(BattleRewardsAmountsTest, APlainWinWithoutItsMultipliersShowsNoBadge) {
    const auto plain = BattleRewardsAmounts::of(rewards(100, 40, 0), true, false, nullptr, packagedFame());
    EXPECT_FALSE(plain.isPerfect);
    EXPECT_FALSE(plain.showsCashBadge || plain.showsFameBadge);
}

TEST_F(BattleRewardsAmountsTest, ALossShowsTheFameItCosts) {
    const auto amounts = BattleRewardsAmounts::of(rewards(0, -5, 0), false, false, nullptr, packagedFame());
    EXPECT_EQ(amounts.fame, -5);
    EXPECT_FALSE(amounts.isPvp);
}

TEST_F(BattleRewardsAmountsTest, AnArenaBattleShowsItsFameChangeAndNeverABadge) {
    // The 40 in the rewards is passed over: the fame gap gives (150 - 100) / 5 = 10, within 5 to
    // 20. The temporary round lives until the whole statement ends, so its raw pointer stays valid
    // during the call.
    const auto won =
        BattleRewardsAmounts::of(rewards(0, 40, 0, 2), true, true, arenaRound(100, 150).get(), packagedFame());
    EXPECT_TRUE(won.isPvp);
    EXPECT_EQ(won.fame, 10);
    EXPECT_FALSE(won.showsFameBadge);
    EXPECT_FALSE(won.showsCashBadge);
    // Losing to a stronger opponent costs the floor of 2.
    EXPECT_EQ(BattleRewardsAmounts::of(rewards(0, 0, 0), false, false, arenaRound(100, 150).get(), packagedFame()).fame,
              -2);
    // A player with 0 fame has nothing to lose, so the floor of 2 does not apply.
    EXPECT_EQ(BattleRewardsAmounts::of(rewards(0, 0, 0), false, false, arenaRound(0, 150).get(), packagedFame()).fame,
              0);
    // An opponent whose fame is unknown counts as having none.
    EXPECT_EQ(
        BattleRewardsAmounts::of(rewards(0, 0, 0), true, false, arenaRound(40, std::nullopt).get(), packagedFame())
            .fame,
        5);
}

} // namespace
} // namespace brazemire
