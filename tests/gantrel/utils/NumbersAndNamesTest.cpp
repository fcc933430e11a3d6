/*
 * Pins down the edge cases of small number, shuffle and text helpers. Most tests run a table of
 * inputs against exact results, while the shuffle is checked by its properties under a fixed seed.
 * The tests share no state, so they can run in any order.
 */
#include "gantrel/utils/MathUtils.h"
#include "gantrel/utils/Random.h"
#include "gantrel/utils/StringUtils.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brazemire::gantrel {

namespace {

TEST(MathUtilsTest, RoundsHalvesUpwardsToTheDigitsAsked) {
    struct Case {
        double value;
        int digits;
        double rounded;
    };
    // Halves go towards positive infinity, so 2.5 gives 3 but -2.5 gives -2. A negative digit
    // count rounds left of the point: -1 takes 1234.5 to the nearest ten, 1230.
    const std::vector<Case> cases{
        {2.5, 0, 3},        {-2.5, 0, -2},          {3.14159, 2, 3.14}, {0.125, 2, 0.13},
        {-0.125, 2, -0.12}, {12.34567, 4, 12.3457}, {99.95, 1, 100},    {1234.5, -1, 1230},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(MathUtils::roundPrecision(c.value, c.digits), c.rounded) << c.value << " to " << c.digits;
    }
    // 1.005 is a little less than it reads, so it rounds down.
    EXPECT_DOUBLE_EQ(MathUtils::roundPrecision(1.005, 2), 1);
}

TEST(MathUtilsTest, ClampsWithTheMaximumWinningOverAnInvertedRange) {
    // In the inverted range 5 is below the minimum 10, yet the maximum 0 decides the result.
    EXPECT_EQ(MathUtils::clampInt(5, 10, 0), 0);
    EXPECT_EQ(MathUtils::clampInt(-3, 0, 10), 0);
    EXPECT_EQ(MathUtils::clampInt(30, 0, 10), 10);
    EXPECT_EQ(MathUtils::clampInt(4, 0, 10), 4);
    EXPECT_DOUBLE_EQ(MathUtils::clampFloat(0.5, 1, 0), 0);
    EXPECT_DOUBLE_EQ(MathUtils::clampFloat(1.5, 0, 1), 1);
    EXPECT_DOUBLE_EQ(MathUtils::clampFloat(0.25, 0, 1), 0.25);
}

TEST(RandomTest, ShufflesInPlaceIntoAPermutation) {
    engine::Random chance(11);
    // The element type is spelled out because it cannot be deduced from nullptr.
    EXPECT_EQ(Random::shuffle<int>(nullptr, chance), nullptr);

    std::vector<int> one{42};
    EXPECT_EQ(Random::shuffle(&one, chance), &one);
    EXPECT_EQ(one, std::vector<int>{42});

    std::vector<int> cards(20);
    for (int i = 0; i < 20; ++i) {
        cards[static_cast<std::size_t>(i)] = i;
    }
    const std::vector<int> before = cards;
    EXPECT_EQ(Random::shuffle(&cards, chance), &cards);
    // A shuffle may by chance return the starting order, so this line leans on the fixed seed 11.
    EXPECT_NE(cards, before);
    EXPECT_TRUE(std::is_permutation(cards.begin(), cards.end(), before.begin()));
}

TEST(StringUtilsTest, PadsDecimalPlacesWithoutEverCuttingDigits) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"0.5", "0.50"}, {"7", "7.00"}, {"12", "12.00"}, {"4.5", "4.50"}, {"3.14159", "3.14159"}, {"2.25", "2.25"}};
    for (const auto& [number, padded] : cases) {
        EXPECT_EQ(StringUtils::forceDecimalPlaces(number), padded);
    }
}

TEST(StringUtilsTest, CapitalisesTheFirstCharacterAndLowersTheRest) {
    EXPECT_EQ(StringUtils::capitalizeFirstLetterOfWord("bBQ"), "Bbq");
    EXPECT_EQ(StringUtils::capitalizeFirstLetterOfWord(""), "");
    // In UTF-8 the accented letter takes two bytes, so changing the case of the first byte alone
    // would not pass.
    EXPECT_EQ(StringUtils::capitalizeFirstLetterOfWord("éCLAIR"), "Éclair");
}

} // namespace
} // namespace brazemire::gantrel
