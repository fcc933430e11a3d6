#include "drive/CampaignStrategy.h"

#include <gtest/gtest.h>

namespace brazemire::drive {
namespace {

using Card = CampaignStrategy::Card;
using Town = CampaignStrategy::Town;

TEST(CampaignStrategy, CarefulCooksWhatTheRoundFavoursAndCarelessTheFirstCard) {
    // chef, card, power, adjusted power, theme hit
    const std::vector<Card> cards{{0, 0, 30, 20, false}, {0, 1, 10, 35, false}, {1, 0, 12, 35, true}};
    const auto careful = CampaignStrategy(false).chooseCard(cards);
    ASSERT_TRUE(careful);
    // The highest adjusted power wins over the highest power; a theme hit breaks the tie.
    EXPECT_EQ(careful->chef, 1);
    EXPECT_EQ(careful->card, 0);

    const auto careless = CampaignStrategy(true).chooseCard(cards);
    ASSERT_TRUE(careless);
    EXPECT_EQ(careless->chef, 0);
    EXPECT_EQ(careless->card, 0);

    EXPECT_FALSE(CampaignStrategy(false).chooseCard({}));
}

TEST(CampaignStrategy, GoesToTheNearestTownWithBattlesAndAvoidsOneLatelyLostAt) {
    const std::vector<Town> towns{
        {"home", 10, 10, 0, 15}, {"near", 11, 10, 2, 15}, {"far", 20, 20, 1, 15}, {"empty", 10, 11, 0, 15}};
    CampaignStrategy careful(false);
    EXPECT_EQ(careful.chooseDestination(towns, "home")->id, "near");

    careful.battleEnded("near", false);
    EXPECT_EQ(careful.chooseDestination(towns, "home")->id, "far");
    // Later choices let the loss be forgotten.
    for (int other = 0; other < CampaignStrategy::kLossCooldown; ++other) {
        careful.battleEnded("far", false);
    }
    EXPECT_EQ(careful.chooseDestination(towns, "home")->id, "near");

    // A careless player goes back where it lost; with nothing but a lost town, so does a careful one.
    CampaignStrategy careless(true);
    careless.battleEnded("near", false);
    EXPECT_EQ(careless.chooseDestination(towns, "home")->id, "near");
    CampaignStrategy cornered(false);
    cornered.battleEnded("near", false);
    EXPECT_EQ(cornered.chooseDestination({towns[0], towns[1]}, "home")->id, "near");

    EXPECT_FALSE(careful.chooseDestination({towns[0], towns[3]}, "home"));
}

TEST(CampaignStrategy, ShopsOnlyWhatLeavesTheEntryFeesInHand) {
    struct Case {
        bool careless;
        int roundsDone;
        int cash;
        bool wanted;
    };
    const int cost = 15;
    const int enough = CampaignStrategy::kCashReserve + cost;
    for (const Case& c : std::vector<Case>{{false, 0, enough, true},
                                           {false, 0, enough - 1, false},
                                           {false, CampaignStrategy::kCarefulMarketRounds, enough, false},
                                           {true, 0, enough, true},
                                           {true, 1, enough, false}}) {
        EXPECT_EQ(CampaignStrategy(c.careless).wantsMoreShopping(c.roundsDone, c.cash, cost), c.wanted)
            << c.careless << " " << c.roundsDone << " " << c.cash;
    }
}

} // namespace
} // namespace brazemire::drive
