#pragma once

#include "brazemire/objects/competition/CompetitionTheme.h"
#include "brazemire/scenes/kitchen_arena/objects/Battler.h"

namespace brazemire {

class GameTables;
class PvpCompetition;

/// The opponent's side of one round: it cooks the dish of the round's pool that hits the most themes, or
/// the recorded recipe of an arena opponent, at the power the competition sets.
class EnemyBattler final : public Battler {
public:
    EnemyBattler(std::shared_ptr<Chef> chef, std::shared_ptr<CompetitionRound> competition)
        : Battler(nullptr, std::move(chef), std::move(competition)) {}

    /// Picks and keeps the recipe for the round's themes; null when no pool entry is a known recipe. An arena
    /// round's recorded recipe, when it names one, is the only candidate.
    std::shared_ptr<Recipe> pickRecipeToUse(const ThemeList& themes, const CompetitionRound& competition,
                                            const PvpCompetition* arenaRound, GameTables& tables);
    /// The selected recipe's dish at the given power; null before a pick.
    std::shared_ptr<Dish> turnSelectedRecipeToDishWithPower(int power) const;

    /// New recipes for the round's candidates, in pool order; unknown ids are left out.
    static std::vector<std::shared_ptr<Recipe>> filterRecipePoolForCurrentRound(const CompetitionRound& competition,
                                                                                const PvpCompetition* arenaRound,
                                                                                GameTables& tables);
    /// The candidate with the most theme hits, the later one on equal counts; null for no candidates.
    static std::shared_ptr<Recipe> getRecipeWithHighestThemeCount(const std::vector<std::shared_ptr<Recipe>>& pool,
                                                                  const ThemeList& themes);
};

} // namespace brazemire
