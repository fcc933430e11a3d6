#pragma once

#include "brazemire/computations/RulesContext.h"
#include "brazemire/data/GameTables.h"
#include "brazemire/data/records/JudgeData.h"
#include "brazemire/enums/CompetitionType.h"
#include "brazemire/objects/competition/CompetitionTheme.h"
#include "engine/Random.h"

#include <memory>
#include <string>
#include <vector>

namespace brazemire {
class ChefRecords;
class Competition;
class CompetitionRound;
class DebugConfig;
class GlobalConfig;
class IngredientRecords;
class JudgeRecords;
class RecipeRecords;
class School;
class TableFiles;
class TraitRecords;
} // namespace brazemire

namespace brazemire::test {

/// The game-data lookups over a set of table files, as the records manager answers them in play.
class BattleTables final : public GameTables {
public:
    explicit BattleTables(const TableFiles& files);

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

    std::shared_ptr<GlobalConfig> config;
    std::shared_ptr<TraitRecords> traits;
    std::shared_ptr<RecipeRecords> recipes;
    std::shared_ptr<IngredientRecords> ingredients;
    std::shared_ptr<JudgeRecords> judges;
    std::shared_ptr<ChefRecords> chefs;
};

/// A few recipes, ingredients, traits and judges written for the rules' tests, with the tuning values the
/// rules read as the packaged table holds them.
std::shared_ptr<TableFiles> smallTables();

/// A battle's world: tables, chance, debug switches and what the debug overlay was told.
struct BattleWorld {
    explicit BattleWorld(const TableFiles& files, std::uint64_t seed = 7);

    RulesContext context();
    /// A chef with those stats whose listed traits are all unlocked.
    std::shared_ptr<Chef> chef(const std::string& id, Gender gender, int skill,
                               const std::vector<std::string>& unlockedTraits = {}, int creativity = 1,
                               int tenacity = 1);
    std::shared_ptr<Recipe> recipe(const std::string& id);
    /// A recipe of that row whose power is set to the given one.
    std::shared_ptr<Recipe> recipe(const std::string& id, double power);

    std::shared_ptr<BattleTables> tables;
    std::shared_ptr<DebugConfig> debug;
    engine::Random random;
    std::vector<std::string> overlay;
};

/// What a competition round of the tests is made of.
struct RoundPlan {
    int level = 1;
    CompetitionType type = CompetitionType::DEFAULT;
    std::vector<std::string> judgePool = {"anna", "nigel", "gorda"};
    /// Preselected tag, geography, ingredient and type themes, so that the draw is known.
    ThemeList themes;
    int opponentPower = 10;
    std::vector<std::string> dishPool = {"quiche_au_fromage"};
    int cashReward = 100;
    int fameReward = 40;
    int fameLoss = -5;
};

/// One competition whose rounds follow the plans, each round knowing its competition.
std::vector<std::shared_ptr<CompetitionRound>> makeRounds(const std::vector<RoundPlan>& plans, engine::Random& random,
                                                          std::shared_ptr<Competition>& competitionOut);

/// A judge with those loves, scales and the same power range at every level.
std::shared_ptr<JudgeData> makeJudge(const std::string& id, Gender gender,
                                     const std::vector<std::string>& preferences = {},
                                     ScalingFactors scales = {2, 3, 1}, JudgingThreshold range = {3, 8});

ThemeList themes(ThemeKind kind, const std::vector<std::string>& ids);

} // namespace brazemire::test
