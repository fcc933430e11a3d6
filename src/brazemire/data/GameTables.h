#pragma once

#include "brazemire/data/ids/ChefID.h"
#include "brazemire/data/ids/JudgeID.h"
#include "brazemire/data/ids/RecipeID.h"
#include "engine/Component.h"

#include <memory>
#include <optional>
#include <string>

namespace brazemire {

class Award;
class Chef;
class ChefTrait;
class FameLevel;
class Ingredient;
class Recipe;

/// The lookups the data model makes in the game-data tables. The records manager on the root answers them;
/// before its tables are built every lookup finds nothing.
class GameTables : public engine::Component {
public:
    /// The records manager's slot on the root.
    static constexpr engine::ComponentKind kKind = 13;
    engine::ComponentKind kind() const final { return kKind; }

    /// The chef of the chefs table: a shared object that the table may hand out again.
    virtual std::shared_ptr<Chef> fetchChefData(const ChefID& chefID) = 0;
    virtual bool doesChefExist(const ChefID& chefID) = 0;
    /// The opponent of the enemies table.
    virtual std::shared_ptr<Chef> fetchEnemyData(const ChefID& enemyID) = 0;
    virtual bool doesEnemyExist(const ChefID& enemyID) = 0;
    virtual bool doesJudgeExist(const JudgeID& judgeID) = 0;
    virtual std::optional<std::string> getJudgeFullName(const JudgeID& judgeID) = 0;
    /// A new recipe object of that row on every call.
    virtual std::shared_ptr<Recipe> createRecipeInstance(const RecipeID& recipeID) = 0;
    /// The ingredient of that id; a disabled one only when asked for.
    virtual std::shared_ptr<Ingredient> fetchIngredient(const std::string& ingredientID, bool includeDisabled) = 0;
    /// A new trait object of that id; geography traits come from their template rows.
    virtual std::shared_ptr<ChefTrait> createTraitInstance(const std::string& traitID) = 0;
    /// A new award object of that row.
    virtual std::shared_ptr<Award> getAwardByID(const std::string& awardID) = 0;
    virtual std::shared_ptr<const FameLevel> getFameLevelByID(int level) = 0;
};

} // namespace brazemire
