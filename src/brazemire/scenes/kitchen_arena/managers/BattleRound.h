#pragma once

#include "brazemire/computations/RulesContext.h"
#include "brazemire/data/ids/JudgeID.h"
#include "brazemire/objects/competition/CompetitionTheme.h"
#include "brazemire/objects/recipe/RecipeUpgradePoints.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire {

class Battler;
class BattlerGroup;
class Chef;
class CompetitionRewards;
class CompetitionRound;
class Dish;
class DishJudgingResults;
class EnemyBattler;
class Judge;
class PvpCompetition;
class Recipe;
class School;
struct CarryOverBattleState;

/// What the award statistics learn from a round: a won round, and after the last round a won competition.
struct BattleStatsReport {
    struct WonBattle {
        std::shared_ptr<Chef> playerChef;
        std::shared_ptr<Chef> opponentChef;
        std::shared_ptr<Recipe> recipe;
    };
    struct WonCompetition {
        /// The chef of each round in round order, so that each round's cook gets an equal share of the fame.
        std::vector<std::shared_ptr<Chef>> chefs;
        int fame = 0;
    };
    std::optional<WonBattle> wonBattle;
    std::optional<WonCompetition> wonCompetition;
};

/// One round of a battle under the rules, free of any drawing: both sides, the three judges, the themes,
/// the dishes, the scores, the winner, the recipe's power gain and the rewards. The battle controller makes
/// one per round and calls its stages between the arena's sequences; winning is decided on the totals of all
/// rounds so far, and a tie goes to the player.
class BattleRound {
public:
    static constexpr int kThemeCount = 3;
    static constexpr std::size_t kJudgeCount = 3;
    /// Takes the seat of a judge the judges table does not know.
    static constexpr const char* kStandInJudgeID = "duchess";
    /// A tie at this total or more on both sides stands, however many rounds were fought.
    static constexpr double kTieStandsFrom = 30;

    struct Setup {
        /// One entry per round, round 1 first.
        std::vector<std::shared_ptr<CompetitionRound>> competitionsData;
        /// The opponent of each round, in the same order.
        std::vector<std::shared_ptr<Chef>> opponentArray;
        std::shared_ptr<School> school;
        /// What the previous round handed on; none in round 1.
        std::shared_ptr<CarryOverBattleState> carryOver;
        /// In a battle against another player, the arena round behind the first round, with the recorded
        /// opponent's recipe and its power; none otherwise.
        std::shared_ptr<const PvpCompetition> arenaRound;
    };

    /// Seats the judges and sets up both sides: round 1 draws three judges from its pool and makes a battler
    /// for every current member of the school; later rounds take over the carried judges, group and scores.
    BattleRound(Setup setup, RulesContext context);

    /// Draws the round's themes and lets the opponent pick its recipe, before the player chooses.
    void startRound();
    /// The player's current battler cooks that recipe this round.
    void onPlayerSelectedRecipe(std::shared_ptr<Recipe> recipe);
    /// What the cooking show needs known before it starts: tags discovered, both dishes scored, and the
    /// player's recipe grown by what this round taught it.
    void playCookingStage();
    /// Scores both dishes with every judge; in the last round a tie is broken first; then the winner.
    void computeBattleResults();
    void handleThemeUnlocking();
    void handleRecipeUpgrading(const std::shared_ptr<Recipe>& recipe);
    /// The rewards of this round's outcome: consolation after a loss, the competition's own after a win.
    void handlePostBattleRewards();
    BattleStatsReport handleDuzozoStatsTracking() const;
    /// The state the next round starts from; none after the last round.
    std::shared_ptr<CarryOverBattleState> makeCarryOverState(const std::string& chosenBattleBGM) const;
    /// From now on this round counts as won for rewards, whatever the judges say.
    void enableCheatAutoWin() { _cheatAutoWin = true; }

    bool isLastRound() const { return _currentRoundNumber >= _maxNumOfRounds; }
    int get_currentRoundNumber() const { return _currentRoundNumber; }
    int get_maxNumOfRounds() const { return _maxNumOfRounds; }
    int getCompetitionLevel() const { return _competitionLevel; }
    const std::vector<std::shared_ptr<CompetitionRound>>& get_competitionsData() const { return _competitionsData; }
    /// Round `number` of a battle's rounds, counted from 1; null outside them.
    static std::shared_ptr<CompetitionRound> roundAt(const std::vector<std::shared_ptr<CompetitionRound>>& rounds,
                                                     int number);
    std::shared_ptr<CompetitionRound> getFirstCompetition() const;
    std::shared_ptr<CompetitionRound> getCurrentCompetition() const;
    /// The opponent chef of this round, or null when the battle names none.
    std::shared_ptr<Chef> getCurrentOpponent() const;
    const ThemeList& get_competitionThemesArray() const { return _competitionThemesArray; }
    const std::vector<std::shared_ptr<Judge>>& get_judgesArray() const { return _judgesArray; }
    std::vector<JudgeID> getSeatedJudgeIDs() const;
    const std::shared_ptr<School>& get_playerSchool() const { return _playerSchool; }
    const std::shared_ptr<BattlerGroup>& get_playerBattlerGroup() const { return _playerBattlerGroup; }
    const std::shared_ptr<BattlerGroup>& get_opponentBattlerGroup() const { return _opponentBattlerGroup; }
    const std::shared_ptr<Dish>& get_playerDish() const { return _playerDish; }
    const std::shared_ptr<Dish>& get_opponentDish() const { return _opponentDish; }
    const std::shared_ptr<DishJudgingResults>& get_playerDishJudgingResults() const { return _playerResults; }
    const std::shared_ptr<DishJudgingResults>& get_opponentDishJudgingResults() const { return _opponentResults; }
    int get_playerCompetitionTagHitCount() const { return _playerCompetitionTagHitCount; }
    const std::vector<std::shared_ptr<ThemeTag>>& get_recentlyUnlockedTags() const { return _recentlyUnlockedTags; }
    /// None until the power gain of this round is computed.
    const std::optional<RecipeUpgradePoints>& getRecipeUpgradePoints() const { return _recipeUpgradePoints; }
    const std::shared_ptr<Battler>& get_battleWinner() const { return _battleWinner; }
    bool getHasPlayerWon() const { return _hasPlayerWon; }
    /// Null until the rewards of the round are fixed.
    const std::shared_ptr<CompetitionRewards>& get_gereratedRewards() const { return _generatedRewards; }

private:
    void setupBattlers(const CarryOverBattleState* carryOver);
    void seatJudges(const std::vector<JudgeID>& judgeIDs);
    std::vector<JudgeID> drawJudgeIDs() const;
    void scoreWithEveryJudge(const Recipe& playerRecipe);
    void handleTieBreaker();
    void determineBattleWinner();
    int computeOpponentPower() const;
    void logSummary() const;

    RulesContext _context;
    std::vector<std::shared_ptr<CompetitionRound>> _competitionsData;
    std::vector<std::shared_ptr<Chef>> _opponentArray;
    std::shared_ptr<School> _playerSchool;
    std::shared_ptr<const PvpCompetition> _arenaRound;
    int _maxNumOfRounds;
    int _currentRoundNumber = 1;
    int _competitionLevel = 0;
    std::shared_ptr<BattlerGroup> _playerBattlerGroup;
    std::shared_ptr<BattlerGroup> _opponentBattlerGroup;
    std::shared_ptr<EnemyBattler> _enemyBattler;
    std::vector<std::shared_ptr<Judge>> _judgesArray;
    ThemeList _competitionThemesArray;
    std::shared_ptr<Dish> _playerDish;
    std::shared_ptr<Dish> _opponentDish;
    std::shared_ptr<DishJudgingResults> _playerResults;
    std::shared_ptr<DishJudgingResults> _opponentResults;
    int _playerCompetitionTagHitCount = 0;
    int _opponentCompetitionTagHitCount = 0;
    std::vector<std::shared_ptr<ThemeTag>> _recentlyUnlockedTags;
    std::optional<RecipeUpgradePoints> _recipeUpgradePoints;
    std::shared_ptr<Battler> _battleWinner;
    bool _hasPlayerWon = false;
    bool _cheatAutoWin = false;
    std::shared_ptr<CompetitionRewards> _generatedRewards;
};

} // namespace brazemire
