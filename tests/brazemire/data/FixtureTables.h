#pragma once

#include "brazemire/data/GameTables.h"
#include "engine/Json.h"

#include <map>
#include <memory>
#include <string>

namespace brazemire {
class GlobalConfig;
}

namespace brazemire::test {

/// Small game-data tables for the model's tests: a few chefs, recipes, ingredients, traits and awards. Chefs
/// are kept like the real chefs table keeps them, so asking twice gives the same object.
class FixtureTables final : public GameTables {
public:
    FixtureTables();

    std::shared_ptr<Chef> fetchChefData(const ChefID& chefID) override;
    bool doesChefExist(const ChefID& chefID) override;
    std::shared_ptr<Chef> fetchEnemyData(const ChefID& enemyID) override;
    bool doesEnemyExist(const ChefID& enemyID) override;
    bool doesJudgeExist(const JudgeID& judgeID) override;
    std::optional<std::string> getJudgeFullName(const JudgeID& judgeID) override;
    std::shared_ptr<Recipe> createRecipeInstance(const RecipeID& recipeID) override;
    std::shared_ptr<Ingredient> fetchIngredient(const std::string& ingredientID, bool includeDisabled) override;
    std::shared_ptr<ChefTrait> createTraitInstance(const std::string& traitID) override;
    std::shared_ptr<Award> getAwardByID(const std::string& awardID) override;
    std::shared_ptr<const FameLevel> getFameLevelByID(int level) override;

    /// Forgets the kept chefs, as a new run's table would.
    void forgetChefs() { _chefs.clear(); }
    /// The tuning table the chefs are made with; a test puts it on its root to play a run with it.
    const std::shared_ptr<GlobalConfig>& config() const { return _config; }

private:
    engine::Json _chefRows;
    engine::Json _recipeRows;
    engine::Json _ingredientRows;
    engine::Json _traitRows;
    engine::Json _awardRows;
    std::map<std::string, std::shared_ptr<Chef>> _chefs;
    std::shared_ptr<GlobalConfig> _config;
};

/// The tuning values the model reads, as the packaged table holds them.
std::shared_ptr<GlobalConfig> makeFixtureConfig();

} // namespace brazemire::test
