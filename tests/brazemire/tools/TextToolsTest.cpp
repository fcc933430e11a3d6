/*
 * Checks the small helpers for lists written as text, ids, large numbers, line colours, rarity
 * tiers and map steps. They are plain calls with no screen or run behind them, so each test
 * compares results for fixed inputs, and the inputs are chosen at the edges where a rule changes.
 */
#include "brazemire/tools/ColoredString.h"
#include "brazemire/tools/IDUtils.h"
#include "brazemire/tools/JsonUtils.h"
#include "brazemire/tools/MovementDirectionUtils.h"
#include "brazemire/tools/RarityTypeUtil.h"
#include "brazemire/tools/UIUtils.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brazemire {
namespace {

using Pieces = std::vector<std::string>;

TEST(JsonUtilsTest, SplitsListsWrittenAsText) {
    // The separator is a comma followed by a space, so "b,c" stays in one piece.
    EXPECT_EQ(JsonUtils::convertStringToStringArray("a, b,c"), (Pieces{"a", "b,c"}));
    // Empty text gives a list with one empty piece, not an empty list, while an absent value stays
    // absent.
    EXPECT_EQ(JsonUtils::convertStringToStringArray(""), Pieces{""});
    EXPECT_EQ(JsonUtils::convertStringToStringArray("salt"), Pieces{"salt"});
    EXPECT_EQ(JsonUtils::convertStringToStringArray(" x ,  y"), (Pieces{" x ", " y"})) << "pieces are not trimmed";
    EXPECT_EQ(JsonUtils::convertStringToStringArray(std::nullopt), std::nullopt);
    // With the flag set, items are split where one quoted line ends and the next begins, and their
    // quotes are dropped. That keeps the comma and space inside "New York, USA".
    EXPECT_EQ(JsonUtils::convertStringToStringArray("\"Paris\",\n\"New York, USA\",\n\"Lima\"", true),
              (Pieces{"Paris", "New York, USA", "Lima"}));
}

TEST(IDUtilsTest, TurnsIdsIntoNamesAndBack) {
    EXPECT_EQ(IDUtils::convertFromIDToName("new_york"), "New York");
    EXPECT_EQ(IDUtils::convertFromIDToName("black_pepper"), "Black Pepper");
    // Letters after the first are lowered, so the original capitals of an id cannot be recovered
    // from its name.
    EXPECT_EQ(IDUtils::convertFromIDToName("bBQ_sauce"), "Bbq Sauce");
    // Each underscore becomes a space of its own; doubled ones are not merged.
    EXPECT_EQ(IDUtils::convertFromIDToName("a__b"), "A  B");
    EXPECT_EQ(IDUtils::convertFromIDToName("crème_brûlée"), "Crème Brûlée");
    EXPECT_EQ(IDUtils::convertFromNameToID("New York"), "new_york");
    // Lowering has to work on accented letters too, as É must become é.
    EXPECT_EQ(IDUtils::convertFromNameToID("Éclair Au Café"), "éclair_au_café");
}

TEST(UIUtilsTest, ShortensLargeNumbersToThousands) {
    // Shortening starts at 10000. One decimal is kept and a zero decimal dropped: 10049 is 10.049
    // and gives "10K", 10050 gives "10.1K", and 99999 rounds up to "100K". Negative numbers are
    // left whole, and millions are still counted in thousands.
    const std::vector<std::pair<std::int64_t, std::string>> cases{
        {9999, "9999"},     {10000, "10K"},  {10049, "10K"},     {10050, "10.1K"},
        {123456, "123.5K"}, {99999, "100K"}, {-50000, "-50000"}, {2500000, "2500K"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(UIUtils::convertToThousandKString(value), text) << value;
    }
    // The second argument is the number of decimals: 123.456 becomes 123.46.
    EXPECT_EQ(UIUtils::convertToThousandKString(123456, 2), "123.46K");
}

TEST(ColoredStringTest, GivesEachColourItsValue) {
    const std::vector<std::pair<StringColor, std::uint32_t>> cases{{StringColor::BLACK, 0x000000},
                                                                   {StringColor::RED, 0xFF0000},
                                                                   {StringColor::GREEN, 0x009933},
                                                                   {StringColor::BLUE, 0x0000FF},
                                                                   {StringColor::PURPLE, 0xCC33FF}};
    for (const auto& [color, value] : cases) {
        const ColoredString line("Theme Hit!", color);
        EXPECT_EQ(line.getStringColorInt(), value);
        EXPECT_EQ(line.get_stringColor(), color);
        EXPECT_EQ(line.get_str(), "Theme Hit!");
    }
}

TEST(RarityTypeUtilTest, NamesEachTiersCardsAndReadsTiersInAnyCase) {
    // The tier picks the metal or gem in the picture's name and the flag picks the side, true for
    // the back and false for the front.
    EXPECT_EQ(RarityTypeUtil::getCardTextureString(RarityType::UNCOMMON, true), "ui/cards/card_gold_back");
    EXPECT_EQ(RarityTypeUtil::getCardTextureString(RarityType::STAPLE, false), "ui/cards/card_gre_front");
    EXPECT_EQ(RarityTypeUtil::getCardTextureString(RarityType::COMMON, true), "ui/cards/card_silv_back");
    EXPECT_EQ(RarityTypeUtil::getCardTextureString(RarityType::RARE, false), "ui/cards/card_dia_front");
    EXPECT_EQ(RarityTypeUtil::convertFromString("rare"), RarityType::RARE);
    EXPECT_EQ(RarityTypeUtil::convertFromString("Uncommon"), RarityType::UNCOMMON);
    // An unknown tier gives no value instead of falling back to one, so callers have to handle its
    // absence.
    EXPECT_EQ(RarityTypeUtil::convertFromString("legendary"), std::nullopt);
    EXPECT_EQ(RarityTypeUtil::convertFromString(std::nullopt), std::nullopt);
}

TEST(MovementDirectionUtilsTest, StepsOneCellAndLeavesTheStartAlone) {
    const MapCoordinate start{4, 7};
    // Coordinates are column first, then row, and rows grow downwards: UP takes row 7 to 6 and
    // DOWN takes it to 8.
    const std::vector<std::pair<MovementDirection, MapCoordinate>> cases{{MovementDirection::STAY, {4, 7}},
                                                                         {MovementDirection::UP, {4, 6}},
                                                                         {MovementDirection::RIGHT, {5, 7}},
                                                                         {MovementDirection::DOWN, {4, 8}},
                                                                         {MovementDirection::LEFT, {3, 7}}};
    for (const auto& [direction, end] : cases) {
        EXPECT_EQ(MovementDirectionUtils::moveCoordinateByDirection(start, direction), end);
    }
    EXPECT_EQ(start.row, 7);
}

} // namespace
} // namespace brazemire
