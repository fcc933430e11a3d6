/*
 * Chooses what the opponent cooks. The round gives candidate ids, the game tables turn them into
 * recipes, and the recipe with the most theme hits becomes the selected one, from which the dish
 * is then made at a power given by the caller.
 */
#include "brazemire/scenes/kitchen_arena/objects/EnemyBattler.h"

#include "brazemire/data/GameTables.h"
#include "brazemire/data/records/PvpCompetition.h"
#include "brazemire/objects/recipe/Dish.h"
#include "brazemire/objects/recipe/Recipe.h"

namespace brazemire {

namespace {

// A recorded arena recipe replaces the whole dish pool. A PVP round without a record, or with an
// empty one, falls back to the pool, and a round without an opponent yields no ids.
std::vector<std::string> candidateIDs(const CompetitionRound& competition, const PvpCompetition* arenaRound) {
    if (competition.get_competitionType() == CompetitionType::PVP && arenaRound != nullptr) {
        const auto& recorded = arenaRound->getOpponentRecipeId();
        if (recorded && !recorded->empty()) {
            return {*recorded};
        }
    }
    const auto& opponent = competition.getCompetitionOpponent();
    return opponent ? opponent->get_dishPool() : std::vector<std::string>{};
}

} // namespace

std::vector<std::shared_ptr<Recipe>> EnemyBattler::filterRecipePoolForCurrentRound(const CompetitionRound& competition,
                                                                                   const PvpCompetition* arenaRound,
                                                                                   GameTables& tables) {
    std::vector<std::shared_ptr<Recipe>> pool;
    for (const auto& id : candidateIDs(competition, arenaRound)) {
        if (auto recipe = tables.createRecipeInstance(RecipeID(id))) {
            pool.push_back(std::move(recipe));
        }
    }
    return pool;
}

std::shared_ptr<Recipe> EnemyBattler::getRecipeWithHighestThemeCount(const std::vector<std::shared_ptr<Recipe>>& pool,
                                                                     const ThemeList& themes) {
    std::shared_ptr<Recipe> best;
    std::size_t bestCount = 0;
    for (const auto& recipe : pool) {
        const std::size_t count = recipe->getCompetitionThemeHitArray(themes).size();
        // Because equal counts also win, a pool in which nothing hits a theme still gives a
        // recipe, its last. Counts of 0, 2, 1, 2 pick the fourth entry.
        if (count >= bestCount) {
            best = recipe;
            bestCount = count;
        }
    }
    return best;
}

// Writes the selection directly, so the pick does not join the history of selected recipes. When
// no candidate is found, an earlier selection is overwritten with null.
std::shared_ptr<Recipe> EnemyBattler::pickRecipeToUse(const ThemeList& themes, const CompetitionRound& competition,
                                                      const PvpCompetition* arenaRound, GameTables& tables) {
    _selectedRecipe =
        getRecipeWithHighestThemeCount(filterRecipePoolForCurrentRound(competition, arenaRound, tables), themes);
    return _selectedRecipe;
}

// Unlike turnSelectedRecipeToDish, this computes no power from chef, school or traits; the number
// given goes into the dish unchanged.
std::shared_ptr<Dish> EnemyBattler::turnSelectedRecipeToDishWithPower(int power) const {
    if (!_selectedRecipe) {
        return nullptr;
    }
    return std::make_shared<Dish>(_selectedRecipe->get_recipeID(), _selectedRecipe->get_recipeName(),
                                  _selectedRecipe->getIconPath(), power);
}

} // namespace brazemire
