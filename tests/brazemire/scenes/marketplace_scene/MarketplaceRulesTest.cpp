/*
 * Checks the marketplace's arithmetic without any scene: chef stats and tuning become chances,
 * chances become card counts and rarities, and further rules give texts and positions. Tuning
 * supplies the multipliers and caps, while the pools say which rarities a location sells, so a
 * chance matters only where its pool is present. Rolls use seeded generators, with chances of 0
 * and 1 where the outcome has to be exact.
 */
#include "brazemire/scenes/marketplace_scene/MarketplaceRules.h"

#include "engine/Random.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace brazemire {
namespace {

TEST(MarketplaceRules, StatsGiveChancesUpToTheirCaps) {
    const MarketTuning tuning;
    struct Case {
        int creativity;
        int tenacity;
        ChefChances expected;
    };
    // Each stat point adds a fixed share up to a cap: creativity 5 gives 5 * 0.1 = 0.5 for the
    // second card and 5 * 0.05 = 0.25 for the third, and tenacity 4 gives 4 * 0.03 = 0.12 for
    // common. Ten points reach the caps exactly, so 30 gives the same, and negative stats stop at
    // 0.
    for (const Case& c : {Case{0, 0, {0, 0, 0, 0, 0}}, Case{10, 10, {1, 0.5, 0.3, 0.05, 0.025}},
                          Case{5, 4, {0.5, 0.25, 0.12, 0.02, 0.01}}, Case{30, 30, {1, 0.5, 0.3, 0.05, 0.025}},
                          Case{-3, -3, {0, 0, 0, 0, 0}}}) {
        const ChefChances got = MarketplaceRules::calculatePercentages(c.creativity, c.tenacity, tuning);
        EXPECT_DOUBLE_EQ(got.secondCard, c.expected.secondCard) << c.creativity;
        EXPECT_DOUBLE_EQ(got.thirdCard, c.expected.thirdCard) << c.creativity;
        EXPECT_DOUBLE_EQ(got.common, c.expected.common) << c.tenacity;
        EXPECT_DOUBLE_EQ(got.uncommon, c.expected.uncommon) << c.tenacity;
        EXPECT_DOUBLE_EQ(got.rare, c.expected.rare) << c.tenacity;
    }
}

TEST(MarketplaceRules, TheConfigurationReplacesOnlyTheValuesItHolds) {
    const std::map<std::string, double> config{{"rareIngredientMax", 0.1}, {"thirdCardMultiplier", 0.2}};
    const MarketTuning tuning = MarketTuning::fromConfig([&config](std::string_view key) -> std::optional<double> {
        // This map can only be searched with a std::string, so the view is copied first. An empty
        // optional leaves the default value standing.
        const auto found = config.find(std::string(key));
        return found == config.end() ? std::nullopt : std::optional<double>(found->second);
    });
    EXPECT_DOUBLE_EQ(tuning.rareIngredientMax, 0.1);
    EXPECT_DOUBLE_EQ(tuning.thirdCardMultiplier, 0.2);
    EXPECT_DOUBLE_EQ(tuning.secondCardMultiplier, 0.1);
    EXPECT_DOUBLE_EQ(tuning.maximumFor(RarityType::RARE), 0.1);
    EXPECT_DOUBLE_EQ(tuning.maximumFor(RarityType::COMMON), 0.3);
}

TEST(MarketplaceRules, BonusesHelpOnlyBelowTheCapAndHaveNoFloor) {
    EXPECT_DOUBLE_EQ(MarketplaceRules::computePercentage(0.01, 0.005, 0.002, 0.025), 0.017);
    EXPECT_DOUBLE_EQ(MarketplaceRules::computePercentage(0.025, 0.005, 0.01, 0.025), 0.025);
    // The sum 0.02 + 0.01 = 0.03 is cut to the cap of 0.025. The next line shows that nothing
    // holds the result at zero from below.
    EXPECT_DOUBLE_EQ(MarketplaceRules::computePercentage(0.02, 0.01, 0, 0.025), 0.025);
    EXPECT_DOUBLE_EQ(MarketplaceRules::computePercentage(0.01, -0.02, 0, 0.025), -0.01);
}

TEST(MarketplaceRules, CardCountsFollowTwoIndependentDraws) {
    engine::Random random(7);
    std::map<int, int> counts;
    const ChefChances none{0, 0, 0, 0, 0};
    const ChefChances creative{1, 0.5, 0, 0, 0};
    const ChefChances thirdOnly{0, 0.5, 0, 0, 0};
    for (int i = 0; i < 2000; ++i) {
        EXPECT_EQ(MarketplaceRules::rollNumberOfCards(none, random), 1);
        ++counts[MarketplaceRules::rollNumberOfCards(creative, random)];
    }
    EXPECT_EQ(counts[1], 0);
    EXPECT_NEAR(counts[3], 1000, 100);
    EXPECT_EQ(counts[2] + counts[3], 2000);
    bool sawTwoFromThirdDraw = false;
    // Without a second-card chance the third draw can still add a card, so the count is 1 plus the
    // draws that succeed. At 0.5 each, a hundred misses in a row are practically impossible.
    for (int i = 0; i < 100 && !sawTwoFromThirdDraw; ++i) {
        sawTwoFromThirdDraw = MarketplaceRules::rollNumberOfCards(thirdOnly, random) == 2;
    }
    EXPECT_TRUE(sawTwoFromThirdDraw);
}

TEST(MarketplaceRules, RaritiesFallThroughToWhatTheLocationSells) {
    engine::Random random(3);
    // Pools are listed as common, uncommon, rare, whereas the third chance given to the roll is
    // the common one, so the two orders must not be mixed up.
    const MarketPools all{true, true, true};
    const MarketPools noRare{true, true, false};
    const MarketPools none{};
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(MarketplaceRules::rollForRarityType(1, 1, 1, all, random), RarityType::RARE);
        EXPECT_EQ(MarketplaceRules::rollForRarityType(1, 1, 1, noRare, random), RarityType::UNCOMMON);
        EXPECT_EQ(MarketplaceRules::rollForRarityType(0, 0, 1, all, random), RarityType::COMMON);
        EXPECT_EQ(MarketplaceRules::rollForRarityType(0, 0, 0, all, random), RarityType::STAPLE);
        // Staple needs neither a chance nor a pool: it is what is left when nothing else can be
        // sold.
        EXPECT_EQ(MarketplaceRules::rollForRarityType(1, 1, 1, none, random), RarityType::STAPLE);
    }
}

TEST(MarketplaceRules, TheLineUnderAChefShowsItsBestChanceWorthShowing) {
    const MarketTuning tuning;
    const MarketPools all{true, true, true};
    const MarketPools noRare{true, true, false};
    const MarketPools commonOnly{true, false, false};
    EXPECT_EQ(MarketplaceRules::shownChanceText(MarketplaceRules::calculatePercentages(0, 10, tuning), all),
              "2.5% for Rare");
    EXPECT_EQ(MarketplaceRules::shownChanceText(MarketplaceRules::calculatePercentages(0, 10, tuning), noRare),
              "5% for Uncommon");
    EXPECT_EQ(MarketplaceRules::shownChanceText(MarketplaceRules::calculatePercentages(0, 3, tuning), commonOnly),
              "9% for Common");
    // With all chances at 0 the line falls back to common. One point of tenacity already brings
    // rare forward, as 0.0025 reads 0.25%.
    EXPECT_EQ(MarketplaceRules::shownChanceText(MarketplaceRules::calculatePercentages(0, 0, tuning), all),
              "0% for Common");
    EXPECT_EQ(MarketplaceRules::shownChanceText(MarketplaceRules::calculatePercentages(0, 1, tuning), all),
              "0.25% for Rare");
}

TEST(MarketplaceRules, TheLocationBonusReadsInPercentOrNotAtAll) {
    EXPECT_FALSE(MarketplaceRules::bonusText(0).has_value());
    EXPECT_EQ(MarketplaceRules::bonusText(0.005).value_or(""), "+0.5% Location Bonus");
    EXPECT_EQ(MarketplaceRules::bonusText(0.01234).value_or(""), "+1.23% Location Bonus");
}

TEST(MarketplaceRules, FewerChefsAndCardsStandCentred) {
    // Each missing chef moves the row by 150, half the distance between two places: one chef gives
    // 2 * 150 = 300.
    EXPECT_DOUBLE_EQ(MarketplaceRules::slotShift(1), 300);
    EXPECT_DOUBLE_EQ(MarketplaceRules::slotShift(2), 150);
    EXPECT_DOUBLE_EQ(MarketplaceRules::slotShift(3), 0);
    EXPECT_DOUBLE_EQ(MarketplaceRules::cardX(1025, 0, 3), 96);
    EXPECT_DOUBLE_EQ(MarketplaceRules::cardX(1025, 2, 3), 696);
    // Three cards stand 300 apart at 96, 396 and 696, so a single card takes the middle place.
    EXPECT_DOUBLE_EQ(MarketplaceRules::cardX(1025, 0, 1), MarketplaceRules::cardX(1025, 1, 3));
    EXPECT_DOUBLE_EQ(MarketplaceRules::cardY(0, 3), 240);
    EXPECT_DOUBLE_EQ(MarketplaceRules::cardY(1, 3), 200);
    EXPECT_DOUBLE_EQ(MarketplaceRules::cardY(0, 2), 200);
}

} // namespace
} // namespace brazemire
