/*
 * Checks the small conversions between texts, numbers and enumeration values, the normalising of
 * IDs and the building of picture paths. Each expectation is a direct call on fixed input, with no
 * tables or setup, so a failure points straight at the conversion named.
 */
#include "brazemire/data/ids/ChefID.h"
#include "brazemire/data/ids/IngredientType.h"
#include "brazemire/data/ids/JudgeID.h"
#include "brazemire/data/ids/RecipeID.h"
#include "brazemire/enums/EnemyType.h"
#include "brazemire/enums/EventCategoryType.h"
#include "brazemire/enums/IngredientTypes.h"
#include "brazemire/enums/JudgeReactionType.h"
#include "brazemire/enums/MovementDirection.h"
#include "brazemire/enums/WorldTileType.h"
#include "brazemire/managers/IconTypeManager.h"

#include <gtest/gtest.h>

namespace brazemire::test {
namespace {

TEST(Enumerations, TextsNameValuesCaseInsensitivelyAndExactly) {
    for (const char* text : {"Boss", "boss", "BOSS"}) {
        EXPECT_EQ(EnumUtil::getEnumConstructorFromString<EnemyType>(std::string(text)), EnemyType::BOSS) << text;
    }
    // Case is ignored but blanks are not trimmed, so "Boss " matches nothing. An absent text also
    // gives no value instead of failing.
    EXPECT_FALSE(EnumUtil::getEnumConstructorFromString<EnemyType>(std::string("Boss ")).has_value());
    EXPECT_FALSE(EnumUtil::getEnumConstructorFromString<EnemyType>(std::optional<std::string>()).has_value());
    EXPECT_EQ(EnumUtil::getEnumConstructorFromString<EventCategoryType>(std::string("VEDOZ_LOCATION_FIGHTS")),
              EventCategoryType::VEDOZ_LOCATION_FIGHTS);
    EXPECT_EQ(EnumUtil::toString(EventCategoryType::MISSIONS), "MISSIONS");
}

TEST(Enumerations, ValuesTheGameDerives) {
    // The border at 3 is checked from both sides: 2.99 is still DISGUST, and 3 itself already
    // belongs to the next reaction.
    EXPECT_EQ(JudgeReactionTypeUtil::fromScore(2.99), JudgeReactionType::DISGUST);
    EXPECT_EQ(JudgeReactionTypeUtil::fromScore(3), JudgeReactionType::CAUTIOUS);
    EXPECT_EQ(JudgeReactionTypeUtil::fromScore(6), JudgeReactionType::GOOD);
    EXPECT_EQ(JudgeReactionTypeUtil::fromScore(9), JudgeReactionType::ORGASMIC);

    // Both arguments decide the tile. With 82 as the second, 0 gives sea, 2 gives pine forest and
    // 1 gives plain land, which is also the answer for (0, 45).
    EXPECT_EQ(WorldTileTypeUtil::fromTile(0, 48), WorldTileType::COAST_TILE);
    EXPECT_EQ(WorldTileTypeUtil::fromTile(2, 48), WorldTileType::OAK_FOREST);
    EXPECT_EQ(WorldTileTypeUtil::fromTile(0, 82), WorldTileType::SEA_TILE);
    EXPECT_EQ(WorldTileTypeUtil::fromTile(2, 82), WorldTileType::PINE_FOREST);
    EXPECT_EQ(WorldTileTypeUtil::fromTile(0, 45), WorldTileType::LAND_TILE);
    EXPECT_EQ(WorldTileTypeUtil::fromTile(1, 82), WorldTileType::LAND_TILE);

    // A diagonal step has no direction and counts as STAY. Going UP lowers the second coordinate,
    // here from 3 to 2.
    EXPECT_EQ(MovementDirectionUtil::between({3, 3}, {4, 4}), MovementDirection::STAY);
    EXPECT_EQ(MovementDirectionUtil::between({3, 3}, {3, 2}), MovementDirection::UP);
}

TEST(Ids, NormalisationAndNames) {
    // Chef IDs ignore case while judge IDs keep it, so a judge must be looked up with the exact
    // spelling.
    EXPECT_EQ(ChefID("Vedori").chefIDString, ChefID("vedori").chefIDString);
    EXPECT_NE(JudgeID("Duchess").judgeIDString, JudgeID("duchess").judgeIDString);
    // Tabs and line ends are trimmed along with blanks, and an ID of nothing but blanks becomes
    // empty instead of raising an error.
    EXPECT_EQ(RecipeID(" \tcoq_au_vin\n").get_recipeIDString(), "coq_au_vin");
    EXPECT_EQ(RecipeID("   ").get_recipeIDString(), "");
    // No list and an empty list stay different after the conversion.
    EXPECT_TRUE(JudgeID::convertToStringArray(std::vector<std::string>{})->empty());
    EXPECT_FALSE(JudgeID::convertToStringArray(std::nullopt).has_value());

    EXPECT_EQ(IngredientType::convertToID("Herbs And Spices"), "herbs_and_spices");
    EXPECT_EQ(IngredientType::convertToName("herbs_and_spices"), "Herbs And Spices");
    EXPECT_EQ(IngredientType::convertToName("all"), "All");
    // Two blanks in a row both survive, so the conversion does not merge separators.
    EXPECT_EQ(IngredientType::convertToName("a  b"), "A  B");
    // Takes each listed name to its ID, to a display name and back. A new ingredient type whose ID
    // is changed by that trip fails here.
    for (const auto& name : EnumUtil::convertToArray<IngredientTypes>()) {
        const std::string id = IngredientType::convertToID(name);
        EXPECT_EQ(IngredientType::convertToID(IngredientType::convertToName(id)), id);
    }
}

TEST(PicturePaths, FameBadgesAndRewardIcons) {
    EXPECT_EQ(IconTypeManager::getFameIconTexturePath(4), "ui/rankings/cardicon_gold");
    // The second argument picks another set of pictures for the same level.
    EXPECT_EQ(IconTypeManager::getFameIconTexturePath(4, true), "ui/rankings/rank_micon_gold");
    // Levels with no badge give no path, so callers must check before they draw.
    EXPECT_FALSE(IconTypeManager::getFameIconTexturePath(0).has_value());
    EXPECT_FALSE(IconTypeManager::getFameIconTexturePath(7).has_value());
    EXPECT_FALSE(IconTypeManager::getResourceTypeIconPath(ResourceType::ZAZEVUVEDIV).has_value());
    EXPECT_EQ(IconTypeManager::getResourceTypeIconPath(ResourceType::GEM)->getFullPath(),
              "ui/icons/ui_icons/reward_gem_icon");
    // Without an icon type there is no path, even though an item name is given.
    EXPECT_FALSE(IconTypeManager().getIconTypePath(std::nullopt, "duck").has_value());
    EXPECT_EQ(IconTypeManager().getIconTypePath(IconType::INGREDIENT, "duck")->getFullPath(),
              "ingredients/ingredients/duck");
}

} // namespace
} // namespace brazemire::test
