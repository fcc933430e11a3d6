#include "drive/CampaignStrategy.h"

#include <gtest/gtest.h>

namespace brazemire::drive {
namespace {

using Card = CampaignStrategy::Card;
using Town = CampaignStrategy::Town;

TEST(CampaignStrategy, CarefulCooksWhatTheJudgesWouldScoreHighestAndCarelessTheFirstCard) {
    // chef, card, power, adjusted power, theme hit, the judges' points
    const std::vector<Card> cards{
        {0, 0, 30, 40, false, 6}, {0, 1, 10, 20, true, 11}, {1, 0, 12, 25, true, 11}, {1, 1, 12, 22, true, 11}};
    const auto careful = CampaignStrategy(false).chooseCard(cards);
    ASSERT_TRUE(careful);
    // The judges' points win over the strongest dish; among equal points the stronger dish.
    EXPECT_EQ(careful->chef, 1);
    EXPECT_EQ(careful->card, 0);

    const auto careless = CampaignStrategy(true).chooseCard(cards);
    ASSERT_TRUE(careless);
    EXPECT_EQ(careless->chef, 0);
    EXPECT_EQ(careless->card, 0);

    EXPECT_FALSE(CampaignStrategy(false).chooseCard({}));
}

TEST(CampaignStrategy, GoesForTheBestKindOfBattleNearestAndAvoidsATownLatelyLostAt) {
    using K = CampaignStrategy::Kind;
    const std::vector<Town> towns{{"home", 10, 10, 0, 15, K::kOrdinary},
                                  {"near", 11, 10, 2, 15, K::kOrdinary},
                                  {"boss", 30, 30, 3, 15, K::kBoss},
                                  {"far boss", 40, 40, 3, 15, K::kBoss},
                                  {"empty", 10, 11, 0, 15, K::kVillainLead}};
    for (const bool careless : {false, true}) {
        CampaignStrategy player(careless);
        // A town without battles is no goal, whatever it promised.
        EXPECT_EQ(player.chooseDestination(towns, 10, 10)->id, "boss");

        // On the road between towns the nearest is measured from where the vehicle stands.
        EXPECT_EQ(player.chooseDestination(towns, 38, 37)->id, "far boss");

        player.battleEnded("boss", false);
        EXPECT_EQ(player.chooseDestination(towns, 10, 10)->id, "far boss");
        player.battleEnded("far boss", false);
        EXPECT_EQ(player.chooseDestination(towns, 10, 10)->id, "near");
        // Later losses let the first be forgotten.
        player.battleEnded("near", false);
        EXPECT_EQ(player.chooseDestination(towns, 10, 10)->id, "boss");
    }
    // With nothing but a lost town, the player goes back there; with no battles anywhere, nowhere.
    CampaignStrategy cornered(false);
    cornered.battleEnded("near", false);
    EXPECT_EQ(cornered.chooseDestination({towns[0], towns[1]}, 10, 10)->id, "near");
    EXPECT_FALSE(cornered.chooseDestination({towns[0], towns[4]}, 10, 10));
}

TEST(CampaignStrategy, ACarefulPlayerFightsItsOrdinaryBattlesAtALevelItWinsAt) {
    using K = CampaignStrategy::Kind;
    // id, col, row, battles, market cost, best kind, level
    const std::vector<Town> towns{{"near", 11, 10, 3, 15, K::kOrdinary, 3}, {"far", 60, 60, 3, 15, K::kOrdinary, 2}};
    const std::vector<Town> withBoss{towns[0], towns[1], {"boss", 90, 90, 3, 15, K::kBoss, 3}};
    for (const bool careless : {false, true}) {
        CampaignStrategy player(careless);
        // Half won of a record is enough; fewer keeps the level away.
        for (const bool won : {true, true, true, false, false, false}) {
            player.ordinaryEnded(3, won);
        }
        EXPECT_EQ(player.chooseDestination(towns, 10, 10)->id, "near");
        for (const bool won : {true, true, false, false, false, false}) {
            player.ordinaryEnded(3, won);
        }
        EXPECT_EQ(player.chooseDestination(towns, 10, 10)->id, careless ? "near" : "far") << careless;
        // A boss is fought wherever it is; with only that level left its towns are fought at.
        EXPECT_EQ(player.chooseDestination(withBoss, 10, 10)->id, "boss");
        EXPECT_EQ(player.chooseDestination({towns[0]}, 10, 10)->id, "near");
        // After a while elsewhere the level is tried again.
        for (int fought = 0; fought < CampaignStrategy::kLevelShunnedFor; ++fought) {
            EXPECT_EQ(player.chooseDestination(towns, 10, 10)->id, careless ? "near" : "far") << fought;
            player.ordinaryEnded(2, true);
        }
        EXPECT_EQ(player.chooseDestination(towns, 10, 10)->id, "near");
    }
}

TEST(CampaignStrategy, EntersTheFirstBattleOfTheBestKind) {
    EXPECT_EQ(CampaignStrategy::chooseBattle({0, 2, 1, 2}), 1U);
    EXPECT_EQ(CampaignStrategy::chooseBattle({-1, 0}), 1U);
    EXPECT_FALSE(CampaignStrategy::chooseBattle({}));
}

TEST(CampaignStrategy, FastTravelsOnlyWhenItSavesALongWalk) {
    const std::vector<Town> cities{{"west", 100, 100}, {"east", 500, 120}};
    struct Case {
        int fromCol;
        int toCol;
        const char* city;
    };
    const int saving = CampaignStrategy::kFastTravelSaving;
    for (const Case& c : std::vector<Case>{{100, 510, "east"},
                                           // Already near the goal: walk.
                                           {480, 510, nullptr},
                                           // The city nearest the goal lies 10 cells from it.
                                           {510 + 10 + saving - 1, 510, nullptr},
                                           {510 + 10 + saving, 510, "east"}}) {
        const auto chosen = CampaignStrategy::chooseFastTravel(cities, c.fromCol, 120, c.toCol, 120);
        EXPECT_EQ(chosen ? chosen->id : std::string("walk"), c.city ? c.city : "walk") << c.fromCol << " " << c.toCol;
    }
    // Walled in near the goal, with no way on foot to it, the nearest city is the way out.
    const auto cutOff = CampaignStrategy::chooseFastTravel(cities, 480, 120, 510, 120, true);
    EXPECT_EQ(cutOff ? cutOff->id : std::string("walk"), "east");
    EXPECT_FALSE(CampaignStrategy::chooseFastTravel({}, 0, 0, 500, 500));
    EXPECT_FALSE(CampaignStrategy::chooseFastTravel({}, 0, 0, 500, 500, true));
}

TEST(CampaignStrategy, SpendsOnlyWhatLeavesTheEntryFeesInHand) {
    struct Case {
        bool careless;
        int roundsDone;
        int cash;
        bool shops;
        bool trains;
    };
    const int cost = 15;
    const int enough = CampaignStrategy::kCashReserve + cost;
    for (const Case& c : std::vector<Case>{{false, 0, enough, true, true},
                                           {false, 0, enough - 1, false, false},
                                           {false, CampaignStrategy::kCarefulMarketRounds, enough, false, true},
                                           {true, 0, enough, true, false},
                                           {true, 1, enough, false, false}}) {
        const CampaignStrategy player(c.careless);
        EXPECT_EQ(player.wantsMoreShopping(c.roundsDone, c.cash, cost), c.shops)
            << c.careless << " " << c.roundsDone << " " << c.cash;
        EXPECT_EQ(player.wantsTraining(c.cash, cost), c.trains) << c.careless << " " << c.cash;
    }
}

TEST(CampaignStrategy, OnlyACarefulPlayerOpensAMarketOnItsWayAndNotAfterEveryBattle) {
    const int cost = 40;
    const int enough = CampaignStrategy::kCashReserve + CampaignStrategy::kCarefulMarketRounds * cost;
    const int due = CampaignStrategy::kBattlesBetweenShopping;
    EXPECT_TRUE(CampaignStrategy(false).wantsToShopAt(cost, enough, due));
    EXPECT_FALSE(CampaignStrategy(false).wantsToShopAt(cost, enough, due - 1));
    EXPECT_FALSE(CampaignStrategy(false).wantsToShopAt(cost, enough - 1, due));
    // A town without a market shows no price.
    EXPECT_FALSE(CampaignStrategy(false).wantsToShopAt(0, enough, due));
    EXPECT_FALSE(CampaignStrategy(true).wantsToShopAt(cost, enough, due));
}

TEST(CampaignStrategy, AimsAtTheStrongestDishItCanGatherAndWeighsShoppingAndLikes) {
    using Dish = CampaignStrategy::Dish;
    const std::map<std::string, int> larder{{"truffle", 1}, {"egg", 4}, {"salt", 0}};
    const std::map<std::string, int> sold{{"egg", CampaignStrategy::kStapleRounds},
                                          {"salt", CampaignStrategy::kStapleRounds},
                                          {"leek", CampaignStrategy::kCommonRounds},
                                          {"cod", CampaignStrategy::kCommonRounds}};
    const Dish held{"omelette", 40, {"truffle", "egg", "salt"}, 0};
    const Dish unsold{"caviar", 110, {"caviar", "egg", "salt"}, 0};
    const Dish twoCommons{"chowder", 46, {"leek", "cod", "egg"}, 0};
    const Dish oneCommon{"leek tart", 50, {"leek", "egg", "salt"}, 0};
    const Dish liked{"leek pie", 38, {"leek", "egg", "truffle"}, 3};
    const Dish themed{"leek soup", 30, {"leek", "salt", "egg"}, 0, 1};
    const CampaignStrategy careful(false);
    struct Case {
        std::vector<Dish> dishes;
        int strongestKnown;
        const char* expected;
    };
    const std::vector<Case> cases{
        // One that no open market sells is never aimed at, however strong.
        {{unsold, held}, 10, "omelette"},
        // Shopping costs power: a common ingredient to find is worth less than what is held or a staple.
        {{twoCommons, held}, 10, "omelette"},
        {{oneCommon, twoCommons}, 10, "leek tart"},
        // The coming judges' likes count.
        {{liked, held}, 10, "leek pie"},
        {{held, themed}, 10, "omelette"},
        {{themed, liked}, 10, "leek pie"},
        // Nothing that is no stronger than what the school knows.
        {{held, oneCommon}, 50, ""},
        {{held, themed}, 42, "leek soup"},
        {{}, 0, ""},
    };
    for (const Case& c : cases) {
        const auto aim = careful.chooseInvention(c.dishes, larder, sold, c.strongestKnown);
        EXPECT_EQ(aim ? aim->id : std::string(), c.expected)
            << "first dish " << (c.dishes.empty() ? "" : c.dishes[0].id);
    }
    EXPECT_EQ(CampaignStrategy::missingFrom(held, larder), std::vector<std::string>{"salt"});
    EXPECT_FALSE(CampaignStrategy(true).chooseInvention({held}, larder, sold, 0)) << "a careless player never invents";
}

} // namespace
} // namespace brazemire::drive
