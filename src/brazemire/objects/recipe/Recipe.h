#pragma once

#include "brazemire/data/ids/ChefID.h"
#include "brazemire/data/ids/IngredientID.h"
#include "brazemire/data/ids/RecipeID.h"
#include "brazemire/data/typedefs/TexturePackPath.h"
#include "brazemire/enums/RarityType.h"
#include "brazemire/objects/competition/CompetitionTheme.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::engine {
class Json;
}

namespace brazemire {

class GameTables;
class School;

/// A dish a chef knows: its texts, type, geography, tags and ingredients, and the power it has grown to for
/// the chef who owns this object. Every chef holds recipe objects of its own.
class Recipe {
public:
    static constexpr const char* kIconSheet = "recipes/recipes";

    /// A recipe from a row of the recipes table.
    static std::shared_ptr<Recipe> createFromJSON(const RecipeID& recipeID, const engine::Json& row);

    const RecipeID& get_recipeID() const { return _recipeID; }
    const std::string& get_recipeName() const { return _recipeName; }
    const std::optional<std::string>& get_descriptiveName() const { return _descriptiveName; }
    const std::string& get_recipeDescription() const { return _recipeDescription; }
    const std::string& get_recipeType() const { return _recipeType; }
    const std::string& get_geography() const { return _geography; }
    const std::vector<IngredientID>& get_ingredientsArray() const { return _ingredientsArray; }
    double get_basePower() const { return _basePower; }
    const TexturePackPath& getIconPath() const { return _iconPath; }
    const std::optional<std::string>& getRecipeLink() const { return _recipeLink; }
    const std::optional<ChefID>& getIsLearnedBy() const { return _isLearnedBy; }

    /// Sets the chef who knows the recipe now; only that chef calls it.
    void getLearnedBy(const ChefID& chefID) { _isLearnedBy = chefID; }
    /// Leaves the recipe known by nobody; its power and its discovered tags stay.
    void getUnlearned() { _isLearnedBy.reset(); }

    /// Adds power gained in battle, without a cap.
    void upgradeByPoints(double points) { currentPower += points; }

    bool containsThemeTag(const std::string& tagID) const;
    bool containsIngredient(const std::string& ingredientID) const;
    /// Whether an enabled ingredient of the table with that rarity is among the recipe's.
    bool containsIngredientOfRarityType(RarityType rarity, GameTables& tables) const;
    /// The themes the recipe hits, in theme order: once for its geography or type, else once per tag and once
    /// per ingredient with the theme's id, so a theme may stand twice.
    ThemeList getCompetitionThemeHitArray(const ThemeList& themes) const;
    /// The ids of the tags the school has discovered for this recipe, in discovery order.
    std::vector<std::string> getThemeTagIDsArray(School& school) const;

    /// The power for its owner; starts at the base power.
    double currentPower = 0;

private:
    explicit Recipe(RecipeID recipeID);

    RecipeID _recipeID;
    std::string _recipeName;
    std::optional<std::string> _descriptiveName;
    std::string _recipeDescription;
    std::string _recipeType;
    std::string _geography;
    std::vector<std::shared_ptr<ThemeTag>> _themeTags;
    std::vector<IngredientID> _ingredientsArray;
    double _basePower = 0;
    std::optional<std::string> _recipeLink;
    TexturePackPath _iconPath;
    std::optional<ChefID> _isLearnedBy;
};

} // namespace brazemire
