/*
 * Builds recipes from table rows and answers what a recipe contains and which competition themes
 * it hits. createFromJSON fills the tags and ingredients that the queries then compare by id.
 * Rarity and discovered tags are not stored in the recipe, so those two queries ask the tables and
 * the school.
 */
#include "brazemire/objects/recipe/Recipe.h"

#include "brazemire/data/GameTables.h"
#include "brazemire/data/records/RowReader.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/ingredient/Ingredient.h"
#include "engine/Json.h"

#include <algorithm>
#include <fmt/core.h>

namespace brazemire {

namespace {

// These bound the numbered columns that are read, ingredient1 to ingredient5 and tag1 to tag3; a
// higher number in a row is ignored.
constexpr int kIngredientKeys = 5;
constexpr int kTagKeys = 3;

} // namespace

// The icon path reads the member _recipeID, since the parameter has been moved from. This relies
// on _recipeID being declared before _iconPath in the class.
Recipe::Recipe(RecipeID recipeID)
    : _recipeID(std::move(recipeID)), _iconPath(kIconSheet, _recipeID.get_recipeIDString()) {}

// Uses new because the constructor is private and make_shared could not reach it.
std::shared_ptr<Recipe> Recipe::createFromJSON(const RecipeID& recipeID, const engine::Json& row) {
    auto recipe = std::shared_ptr<Recipe>(new Recipe(recipeID));
    recipe->_recipeName = RowReader::text(row["recipeName"]).value_or("");
    recipe->_descriptiveName = RowReader::text(row["descriptiveName"]);
    recipe->_recipeDescription = RowReader::text(row["description"]).value_or("");
    recipe->_basePower = RowReader::real(row["startPower"]);
    recipe->currentPower = recipe->_basePower;
    recipe->_recipeType = RowReader::text(row["type"]).value_or("");
    recipe->_geography = RowReader::text(row["geography"]).value_or("");
    for (int i = 1; i <= kIngredientKeys; ++i) {
        // Empty cells leave no gap: with only ingredient1 and ingredient3 filled, the array holds
        // two entries.
        if (auto id = RowReader::nonEmptyText(row[fmt::format("ingredient{}", i)])) {
            recipe->_ingredientsArray.emplace_back(*id);
        }
    }
    for (int i = 1; i <= kTagKeys; ++i) {
        if (auto id = RowReader::text(row[fmt::format("tag{}", i)])) {
            recipe->_themeTags.push_back(std::make_shared<ThemeTag>(*id));
        }
    }
    recipe->_recipeLink = RowReader::text(row["recipelink"]);
    return recipe;
}

bool Recipe::containsThemeTag(const std::string& tagID) const {
    return std::any_of(_themeTags.begin(), _themeTags.end(),
                       [&](const auto& tag) { return tag->get_themeID() == tagID; });
}

bool Recipe::containsIngredient(const std::string& ingredientID) const {
    return std::any_of(_ingredientsArray.begin(), _ingredientsArray.end(),
                       [&](const IngredientID& id) { return id.get_ingredientIDString() == ingredientID; });
}

// An ingredient that the lookup does not return, unknown or disabled, counts as no match.
bool Recipe::containsIngredientOfRarityType(RarityType rarity, GameTables& tables) const {
    return std::any_of(_ingredientsArray.begin(), _ingredientsArray.end(), [&](const IngredientID& id) {
        const auto ingredient = tables.fetchIngredient(id.get_ingredientIDString(), false);
        return ingredient && ingredient->getRarityType() == rarity;
    });
}

ThemeList Recipe::getCompetitionThemeHitArray(const ThemeList& themes) const {
    ThemeList hits;
    for (const auto& theme : themes) {
        const std::string& id = theme->get_themeID();
        // A match on geography or type ends the check for this theme, so it counts once even if a
        // tag has the same id. Without such a match, one tag plus one ingredient gives two hits.
        if (id == _geography || id == _recipeType) {
            hits.push_back(theme);
            continue;
        }
        // A theme that is both a tag and an ingredient of the recipe counts twice, as the judges always did.
        for (const auto& tag : _themeTags) {
            if (tag->get_themeID() == id) {
                hits.push_back(theme);
            }
        }
        for (const auto& ingredient : _ingredientsArray) {
            if (ingredient.get_ingredientIDString() == id) {
                hits.push_back(theme);
            }
        }
    }
    return hits;
}

// The school looks tags up by recipe id, so two chefs' copies of one recipe give the same answer.
std::vector<std::string> Recipe::getThemeTagIDsArray(School& school) const {
    std::vector<std::string> ids;
    for (const auto& tag : school.getUnlockedTagArrayFor(_recipeID)) {
        ids.push_back(tag->get_themeID());
    }
    return ids;
}

} // namespace brazemire
