/*
 * Deals login reward cards from given chances with seeded randomness and checks which kind each
 * card turns out to be. The deal asks a caller-supplied lookup for the ingredients of a rarity,
 * and the tests use that lookup to count requests and to leave rarities empty. Chances of 0 and 1
 * make single deals certain, while the default chances are checked as frequencies over many deals.
 */
#include "brazemire/scenes/login_rewards_scene/LoginRewardDeal.h"

#include "brazemire/objects/ingredient/Ingredient.h"
#include "engine/Json.h"
#include "engine/Random.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace brazemire {
namespace {

using Card = LoginRewardDeal::Card;

TEST(LoginRewardDeal, ARarityWithoutIngredientsGivesCashAndEachRarityIsAskedOnce) {
    const auto truffle = Ingredient::createFromJSON("truffle", engine::Json::object());
    std::map<RarityType, int> asked;
    const auto pools = [&](RarityType rarity) {
        ++asked[rarity];
        return rarity == RarityType::RARE ? std::vector<std::shared_ptr<Ingredient>>{truffle}
                                          : std::vector<std::shared_ptr<Ingredient>>{};
    };
    engine::Random random(5);

    const auto rares = LoginRewardDeal::deal({0, 1, 0, 0}, pools, random);
    ASSERT_EQ(rares.size(), 3U);
    for (const Card& card : rares) {
        EXPECT_EQ(card.kind, Card::Kind::Ingredient);
        EXPECT_EQ(card.ingredient, truffle) << "the same ingredient may come on every card";
    }
    // Three rare cards came out of one lookup: a pool is fetched once for the deal, not once for
    // each card.
    EXPECT_EQ(asked[RarityType::RARE], 1);

    for (const Card& card : LoginRewardDeal::deal({0, 0, 1, 0}, pools, random)) {
        EXPECT_EQ(card.kind, Card::Kind::Cash) << "no uncommon ingredient is enabled";
        EXPECT_NE(std::find(LoginRewardDeal::kCashAmounts.begin(), LoginRewardDeal::kCashAmounts.end(), card.cash),
                  LoginRewardDeal::kCashAmounts.end());
    }
    // The gem is settled before any rarity, so a gem chance of 1 hides the other three.
    for (const Card& card : LoginRewardDeal::deal({1, 1, 1, 1}, pools, random)) {
        EXPECT_EQ(card.kind, Card::Kind::Gem);
    }
}

TEST(LoginRewardDeal, TheShippedChancesGiveAGemInFiveAndCashInTwoAndAHalf) {
    const auto any = [](RarityType) {
        return std::vector<std::shared_ptr<Ingredient>>{Ingredient::createFromJSON("x", engine::Json::object())};
    };
    engine::Random random(11);
    std::map<Card::Kind, int> counts;
    constexpr int kDeals = 10000;
    for (int deal = 0; deal < kDeals; ++deal) {
        for (const Card& card : LoginRewardDeal::deal({}, any, random)) {
            ++counts[card.kind];
        }
    }
    const double cards = 3.0 * kDeals;
    EXPECT_NEAR(counts[Card::Kind::Gem] / cards, 0.2, 0.01);
    // Cash is what remains when the gem and then the chances 0.1, 0.2 and 0.3 all miss: 0.8 * 0.9
    // * 0.8 * 0.7 = 0.4032, about two cards in five.
    EXPECT_NEAR(counts[Card::Kind::Cash] / cards, 0.8 * 0.9 * 0.8 * 0.7, 0.01);
}

} // namespace
} // namespace brazemire
