/*
 * Plays one battle round on state held in a single object. The constructor restores or creates
 * both sides' results, then sets up battlers and seats judges. startRound fixes the themes and the
 * opponent's recipe; playCookingStage then finds tags, scores the dishes and grows the player's
 * recipe, in that order because the growth reads what the first two steps leave behind. Rewards
 * depend on the winner flag and the statistics on the rewards, so those two follow the scoring in
 * turn. makeCarryOverState passes the battler group, both results and the judge ids to the next
 * round's object, which lets totals build up.
 */
#include "brazemire/scenes/kitchen_arena/managers/BattleRound.h"

#include "brazemire/config/DebugConfig.h"
#include "brazemire/data/GameTables.h"
#include "brazemire/data/records/JudgeRecords.h"
#include "brazemire/data/records/PvpCompetition.h"
#include "brazemire/data/typedefs/CarryOverBattleState.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/competition/CompetitionRewards.h"
#include "brazemire/objects/competition/CompetitionRound.h"
#include "brazemire/objects/recipe/Dish.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/scenes/kitchen_arena/objects/BattlerGroup.h"
#include "brazemire/scenes/kitchen_arena/objects/EnemyBattler.h"
#include "brazemire/scenes/kitchen_arena/objects/judges/DishJudgeScores.h"
#include "brazemire/scenes/kitchen_arena/objects/judges/DishJudgingResults.h"
#include "brazemire/scenes/kitchen_arena/objects/judges/Judge.h"
#include "engine/Numbers.h"
#include "gantrel/debug/Debug.h"
#include "gantrel/utils/Random.h"

#include <algorithm>
#include <cmath>
#include <fmt/core.h>

namespace brazemire {

namespace {

// The names down to kPerfectMultiplier are keys handed to configInt, so the amounts come from the
// configuration: the first three scale the recipe's growth, the other two shape the rewards.
constexpr const char* kUpgradeTagDiscovered = "upgradeTagDiscovered";
constexpr const char* kUpgradeJudgePrefHit = "upgradeJudgePrefHit";
constexpr const char* kUpgradeThemeHit = "upgradeThemeHit";
constexpr const char* kConsolationCash = "battleConsolationCash";
constexpr const char* kPerfectMultiplier = "perfectMultiplier";
// Applied to a win short of a perfect score: fame and cash are multiplied by 1 and stay as they
// are.
constexpr int kPlainMultiplier = 1;

/// The gain per hit for a recipe of that power. A power of 0 would make it infinite, and such a number must
/// never reach the save, so a quotient that is not finite gains nothing.
double gainPerHit(int factor, double power) {
    // The double operand makes this a real division: factor 50 at power 200 gives 0.25, where
    // integers would give 0. At power 0 a factor of 0 gives NaN instead of infinity, and isfinite
    // turns that away too.
    const double quotient = factor / power;
    return std::isfinite(quotient) ? quotient : 0;
}

// Lists one round's scores in seat order, so the player's and the opponent's texts in the summary
// can be compared position by position.
std::string scoresOf(const DishJudgingResults& results, const std::vector<std::shared_ptr<Judge>>& judges,
                     int roundNumber) {
    std::string text;
    for (const auto& judge : judges) {
        text += (text.empty() ? "" : " ") + engine::formatReal(results.getCombinedScoreOfJudge(*judge, roundNumber));
    }
    return text;
}

// Null is an expected argument: a round may name no opponent chef, and the summary is logged all
// the same.
std::string statsOf(const Chef* chef) {
    if (chef == nullptr) {
        return "nobody";
    }
    return fmt::format("{} (skill {}, creativity {}, tenacity {})", chef->get_chefID().chefIDString,
                       chef->getCurrentSkill().mainPoint, chef->getCurrentCreativity().mainPoint,
                       chef->getCurrentTenacity().mainPoint);
}

// Puts the recipe's current power beside the dish's own, so the log shows how far cooking moved
// it.
std::string dishOf(const Recipe* recipe, const Dish* dish) {
    if (recipe == nullptr || dish == nullptr) {
        return "nothing";
    }
    return fmt::format("{} of power {} as a dish of {}", recipe->get_recipeID().get_recipeIDString(),
                       engine::formatReal(recipe->currentPower), dish->get_power());
}

} // namespace

// Members are initialised in the order the class declares them, so _competitionsData is already
// filled when _maxNumOfRounds takes its size. The size must come from the member, because
// setup.competitionsData has been moved from by then.
BattleRound::BattleRound(Setup setup, RulesContext context)
    : _context(std::move(context)), _competitionsData(std::move(setup.competitionsData)),
      _opponentArray(std::move(setup.opponentArray)), _playerSchool(std::move(setup.school)),
      _arenaRound(std::move(setup.arenaRound)), _maxNumOfRounds(static_cast<int>(_competitionsData.size())) {
    const CarryOverBattleState* carryOver = setup.carryOver.get();
    if (carryOver != nullptr) {
        // The round number has to be restored before anything below asks for the current
        // competition or opponent, since both are looked up by it. The results are shared with the
        // previous round, not copied, so new scores join the old ones.
        _currentRoundNumber = carryOver->currentRoundNumber;
        _playerResults = carryOver->playerDishJudingResults;
        _opponentResults = carryOver->opponentDishJudingResults;
    }
    // After these two checks neither results pointer is null, and the scoring methods use them
    // without testing again.
    if (!_playerResults) {
        _playerResults = std::make_shared<DishJudgingResults>();
    }
    if (!_opponentResults) {
        _opponentResults = std::make_shared<DishJudgingResults>();
    }
    // With an empty list or a number past its end the level stays 0 and an error is logged, but
    // construction goes on.
    if (const auto current = getCurrentCompetition()) {
        _competitionLevel = current->getCompetitionLevel();
    } else {
        gantrel::Debug::logError(
            fmt::format("A battle of {} rounds has no round {}", _maxNumOfRounds, _currentRoundNumber));
    }
    _context.write(fmt::format("################## Competition level is {}", _competitionLevel));
    setupBattlers(carryOver);
    // Judges are drawn only when nothing is carried over. Later rounds seat the ids they were
    // given, so the same panel judges the whole battle.
    seatJudges(carryOver != nullptr ? carryOver->judgeIDArray : drawJudgeIDs());
}

std::shared_ptr<CompetitionRound> BattleRound::roundAt(const std::vector<std::shared_ptr<CompetitionRound>>& rounds,
                                                       int number) {
    // The range is tested before the cast, as 0 - 1 would wrap to a huge index. With three rounds,
    // 1 gives index 0, 3 gives index 2, and 0 or 4 gives null.
    if (number < 1 || number > static_cast<int>(rounds.size())) {
        return nullptr;
    }
    return rounds[static_cast<std::size_t>(number - 1)];
}

// The first round speaks for the whole battle: the judge pool, the battle type, the player's
// battlers, the fame loss and the rewards are taken from it. The level, the themes and the
// opponent's listed power come from the current round instead.
std::shared_ptr<CompetitionRound> BattleRound::getFirstCompetition() const {
    return roundAt(_competitionsData, 1);
}

std::shared_ptr<CompetitionRound> BattleRound::getCurrentCompetition() const {
    return roundAt(_competitionsData, _currentRoundNumber);
}

std::shared_ptr<Chef> BattleRound::getCurrentOpponent() const {
    // Below round 1 this subtraction wraps to a meaningless index, which is why the return line
    // tests the round number before using it. Round 2 reads index 1; a list shorter than the
    // battle yields null.
    const auto place = static_cast<std::size_t>(_currentRoundNumber - 1);
    return _currentRoundNumber >= 1 && place < _opponentArray.size() ? _opponentArray[place] : nullptr;
}

// Keeps the seat order, so the next round, which seats these ids one after another, gets the same
// arrangement.
std::vector<JudgeID> BattleRound::getSeatedJudgeIDs() const {
    std::vector<JudgeID> ids;
    for (const auto& judge : _judgesArray) {
        ids.emplace_back(judge->getJudgeIDString());
    }
    return ids;
}

void BattleRound::setupBattlers(const CarryOverBattleState* carryOver) {
    // A carried group is taken over as it stands, including its current battler and the recipes
    // chosen in it. A carried state without a group is treated like round 1.
    if (carryOver != nullptr && carryOver->playerBattlerGroup) {
        _playerBattlerGroup = carryOver->playerBattlerGroup;
    } else {
        // The player's battlers hold the first round for the whole battle.
        _playerBattlerGroup = std::make_shared<BattlerGroup>();
        if (_playerSchool) {
            for (const auto& chef : _playerSchool->getRecruitedChefsArray()) {
                _playerBattlerGroup->addBattler(std::make_shared<Battler>(_playerSchool, chef, getFirstCompetition()));
            }
        }
        // With no school or no recruited chefs the group has no current battler. The methods that
        // choose, unlock, score and upgrade therefore test the battler before they use it.
        if (!_playerBattlerGroup->get_battlerArray().empty()) {
            _playerBattlerGroup->setCurrentBattler(_playerBattlerGroup->get_battlerArray().front());
        }
    }
    // The opponent's side is built afresh every round, because each round has its own opponent.
    // The battler is made even when the chef is null, so _enemyBattler itself can be used without
    // a test.
    _opponentBattlerGroup = std::make_shared<BattlerGroup>();
    _enemyBattler = std::make_shared<EnemyBattler>(getCurrentOpponent(), getCurrentCompetition());
    _opponentBattlerGroup->setCurrentBattler(_enemyBattler);
}

// Returns the whole pool in random order rather than three ids; seatJudges stops at the limit. The
// spare ids matter when an earlier one turns out to be a duplicate.
std::vector<JudgeID> BattleRound::drawJudgeIDs() const {
    const auto first = getFirstCompetition();
    std::vector<JudgeID> pool;
    if (first && first->get_judgeIDPool()) {
        // Copied so that the shuffle leaves the competition's own pool in its order.
        pool = *first->get_judgeIDPool();
    }
    gantrel::Random::shuffle(&pool, _context.random);
    return pool;
}

void BattleRound::seatJudges(const std::vector<JudgeID>& judgeIDs) {
    if (!_context.judges) {
        gantrel::Debug::logError("A battle without the judges table seats nobody");
        return;
    }
    // Keeps two rules for both loops below: no judge sits twice, and nobody is added once
    // kJudgeCount seats are taken. Callers can thus offer more judges than fit. Offered A, A, B
    // and then the table's A, B, C, it seats A, B, C.
    auto seat = [&](const std::shared_ptr<const JudgeData>& data) {
        const bool seated = std::any_of(_judgesArray.begin(), _judgesArray.end(), [&](const auto& judge) {
            return judge->getJudgeIDString() == data->get_judgeID().judgeIDString;
        });
        if (!seated && _judgesArray.size() < kJudgeCount) {
            _judgesArray.push_back(std::make_shared<Judge>(data));
        }
    };
    for (const auto& id : judgeIDs) {
        auto data = _context.judges->fetchJudgeData(id);
        if (!data) {
            data = _context.judges->fetchJudgeData(JudgeID(kStandInJudgeID));
        }
        if (data) {
            seat(data);
        }
    }
    // A pool too small, or one whose stand-in was drawn as well, still fills the table: three judges score
    // every round and the arena has three seats.
    for (const auto& data : _context.judges->getJudgeArray()) {
        seat(data);
    }
}

void BattleRound::startRound() {
    const auto current = getCurrentCompetition();
    // Cleared first, so a round without competition data ends up with no themes instead of older
    // ones.
    _competitionThemesArray.clear();
    if (current && current->getCompetitionRound()) {
        _competitionThemesArray = current->getCompetitionRound()->generateThemes(kThemeCount, _context.random);
    }
    // The override replaces the drawn themes completely, and its number of entries need not be
    // kThemeCount. It is applied before the opponent picks, so both sides face the same themes.
    if (_context.debug && !_context.debug->BATTLE_TAGS_OVERRIDE.empty()) {
        _competitionThemesArray.clear();
        for (const auto& id : _context.debug->BATTLE_TAGS_OVERRIDE) {
            _competitionThemesArray.push_back(std::make_shared<ThemeIngredient>(id));
        }
    }
    // The pick depends on the themes, so it has to come after they are final.
    if (current && _context.tables) {
        _enemyBattler->pickRecipeToUse(_competitionThemesArray, *current, _arenaRound.get(), *_context.tables);
    }
    if (!_enemyBattler->get_selectedRecipe()) {
        gantrel::Debug::logError("The opponent of round " + std::to_string(_currentRoundNumber) +
                                 " has no known recipe to cook and will serve nothing");
    }
}

void BattleRound::onPlayerSelectedRecipe(std::shared_ptr<Recipe> recipe) {
    // Without a current battler the choice is dropped, and computeBattleResults later logs that no
    // recipe was chosen.
    if (const auto& battler = _playerBattlerGroup->get_currentBattler()) {
        battler->setSelectedRecipe(std::move(recipe));
    }
}

void BattleRound::playCookingStage() {
    // Discovery comes first so that this round's tags already count for the traits of this round's dish.
    handleThemeUnlocking();
    // Scoring comes before the upgrade for two reasons: it makes the dish while the recipe still
    // has its old power, and it sets the theme hit count from which the upgrade is computed.
    computeBattleResults();
    if (const auto& battler = _playerBattlerGroup->get_currentBattler()) {
        handleRecipeUpgrading(battler->get_selectedRecipe());
    }
}

// Starts from the current round's listed power, or 0 without an opponent entry. In a PVP battle a
// recorded power above 0 replaces it: listed 120 and recorded 340 give 340, while a recorded 0 or
// none at all leaves 120.
int BattleRound::computeOpponentPower() const {
    const auto current = getCurrentCompetition();
    int power =
        current && current->getCompetitionOpponent() ? current->getCompetitionOpponent()->get_opponentPower() : 0;
    const auto first = getFirstCompetition();
    if (first && first->get_competitionType() == CompetitionType::PVP && _arenaRound) {
        if (_arenaRound->getOpponentRecipePower().value_or(0) > 0) {
            power = *_arenaRound->getOpponentRecipePower();
            _context.write(fmt::format("############ Opponent power from Pvp is now {}", power));
        }
    }
    return power;
}

void BattleRound::computeBattleResults() {
    const auto& battler = _playerBattlerGroup->get_currentBattler();
    const auto recipe = battler ? battler->get_selectedRecipe() : nullptr;
    // Leaves before any dish, hit count or winner is changed. The steps below, scoreWithEveryJudge
    // and logSummary dereference battler, chef and recipe on the strength of this test.
    if (!recipe || !battler->get_chef()) {
        gantrel::Debug::logError("A round is scored only once the player has chosen a recipe");
        return;
    }
    _context.clear();
    const int opponentPower = computeOpponentPower();
    _playerDish = battler->turnSelectedRecipeToDish(_context);
    _opponentDish = _enemyBattler->turnSelectedRecipeToDishWithPower(opponentPower);
    _playerResults->setCurrentDish(_playerDish);
    _opponentResults->setCurrentDish(_opponentDish);

    // Both hit counts must be set before the judges score, as scoreWithEveryJudge passes them on.
    // They are counted once per round, since the themes are the same for every judge.
    _playerCompetitionTagHitCount =
        static_cast<int>(recipe->getCompetitionThemeHitArray(_competitionThemesArray).size());
    const auto& opponentRecipe = _enemyBattler->get_selectedRecipe();
    _opponentCompetitionTagHitCount =
        opponentRecipe ? static_cast<int>(opponentRecipe->getCompetitionThemeHitArray(_competitionThemesArray).size())
                       : 0;
    scoreWithEveryJudge(*recipe);
    // Totals can still change in earlier rounds, so a tie there is left alone. The tie breaker
    // runs before the winner is determined, so that the winner and the summary see the final
    // scores.
    if (isLastRound()) {
        handleTieBreaker();
    }
    determineBattleWinner();
    logSummary();
}

// Expects the player's battler, chef and dish to exist, and both dishes and hit counts to belong
// to this round. Each judge adds one entry to both results, even if the opponent serves nothing.
void BattleRound::scoreWithEveryJudge(const Recipe& playerRecipe) {
    const auto& playerChef = _playerBattlerGroup->get_currentBattler()->get_chef();
    const auto& opponentChef = _enemyBattler->get_chef();
    const auto& opponentRecipe = _enemyBattler->get_selectedRecipe();
    for (const auto& judge : _judgesArray) {
        const int playerPrefHits = static_cast<int>(judge->getPreferenceHitArray(playerRecipe).size());
        _playerResults->addJudgeScore(judge, _currentRoundNumber,
                                      judge->computeDishComponentScore(*playerChef, *_playerDish,
                                                                       _playerCompetitionTagHitCount, playerPrefHits,
                                                                       _competitionLevel, _context));
        // An opponent with nothing to serve earns nothing rather than stopping the battle.
        auto opponentScores = std::make_shared<DishJudgeScores>();
        if (opponentChef && opponentRecipe && _opponentDish) {
            const int opponentPrefHits = static_cast<int>(judge->getPreferenceHitArray(*opponentRecipe).size());
            opponentScores =
                judge->computeDishComponentScore(*opponentChef, *_opponentDish, _opponentCompetitionTagHitCount,
                                                 opponentPrefHits, _competitionLevel, _context, true);
        }
        _opponentResults->addJudgeScore(judge, _currentRoundNumber, std::move(opponentScores));
    }
}

// Compares totals over all rounds so far, but can raise only a score of the current round. Since
// determineBattleWinner gives a tie to the player anyway, this does not alter who wins; it gives
// the player a visible lead.
void BattleRound::handleTieBreaker() {
    const double playerTotal = _playerResults->getTotalOfAllJudgesScore();
    const double opponentTotal = _opponentResults->getTotalOfAllJudgesScore();
    if (playerTotal != opponentTotal) {
        return;
    }
    _context.write("Tie detected. Handling tie breaker...");
    if (playerTotal >= kTieStandsFrom && opponentTotal >= kTieStandsFrom) {
        _context.write("Both player and opponent have max scores. Player wins by default.");
        return;
    }
    // A copy is shuffled, so the order in the results stays as it is while the extra point goes to
    // a randomly chosen judge.
    auto judges = _playerResults->getJudgesArray();
    gantrel::Random::shuffle(&judges, _context.random);
    for (const auto& judge : judges) {
        // A judge already at the maximum has no room for another point, so the next one in the
        // shuffled order is tried.
        if (_playerResults->getCombinedScoreOfJudge(*judge, _currentRoundNumber) >= DishJudgeScores::kMaxScore) {
            continue;
        }
        const auto scores = _playerResults->getDishJudgesScore(*judge, _currentRoundNumber);
        scores->increasePowerPoints();
        _playerResults->addJudgeScore(judge, _currentRoundNumber, scores);
        _context.write(fmt::format(
            "Increasing power point by 1 for judge {} increasing its combined score to {}", judge->getJudgeIDString(),
            engine::formatReal(_playerResults->getCombinedScoreOfJudge(*judge, _currentRoundNumber))));
        // One raised score is enough to break the tie, so the remaining judges are left as they
        // are.
        return;
    }
    // Every judge already gave the most: the tie stands, and a tie goes to the player.
}

// Before the last round this states who leads on the totals so far, not on this round alone: a
// player who loses round 2 narrowly can still be ahead from round 1.
void BattleRound::determineBattleWinner() {
    const auto& player = _playerBattlerGroup->get_currentBattler();
    const bool playerAhead = _playerResults->getTotalOfAllJudgesScore() >= _opponentResults->getTotalOfAllJudgesScore();
    _battleWinner = playerAhead ? player : std::static_pointer_cast<Battler>(_enemyBattler);
    // The cheat changes this flag but not _battleWinner. At 21 against 24 with the cheat on,
    // _battleWinner is the opponent while rewards and statistics treat the player as the winner.
    // The cheat is read here, so it must be on before the scoring.
    _hasPlayerWon = playerAhead || _cheatAutoWin;
}

void BattleRound::handleThemeUnlocking() {
    const auto& battler = _playerBattlerGroup->get_currentBattler();
    const auto recipe = battler ? battler->get_selectedRecipe() : nullptr;
    // Cleared before the early return, so a round without a recipe or school does not count an
    // older round's discoveries in the upgrade.
    _recentlyUnlockedTags.clear();
    if (!recipe || !_playerSchool) {
        return;
    }
    for (const auto& hit : recipe->getCompetitionThemeHitArray(_competitionThemesArray)) {
        auto tag = std::dynamic_pointer_cast<ThemeTag>(hit);
        // The cast gives null for a hit that is not a ThemeTag, and such a hit cannot be
        // discovered. Known tags are looked up per recipe, so a tag found with one recipe can
        // still be new for another.
        if (!tag || _playerSchool->containsUnlockedThemeTag(recipe->get_recipeID(), tag->get_themeID())) {
            continue;
        }
        // A theme that hits twice is still one tag found once.
        const bool listed = std::any_of(_recentlyUnlockedTags.begin(), _recentlyUnlockedTags.end(),
                                        [&](const auto& found) { return found->get_themeID() == tag->get_themeID(); });
        if (!listed) {
            _recentlyUnlockedTags.push_back(std::move(tag));
        }
    }
    // Unlocking waits until the list is complete, so the test for known tags above sees the school
    // as it was before this round.
    for (const auto& tag : _recentlyUnlockedTags) {
        if (recipe->containsThemeTag(tag->get_themeID())) {
            _playerSchool->unlockTag(recipe->get_recipeID(), tag);
        }
    }
}

void BattleRound::handleRecipeUpgrading(const std::shared_ptr<Recipe>& recipe) {
    if (!recipe) {
        return;
    }
    // Read before upgradeByPoints runs, so both gains below are measured against the power the
    // recipe was cooked with.
    const double power = recipe->currentPower;
    const int discovered = static_cast<int>(_recentlyUnlockedTags.size());
    const int prefHits = static_cast<int>(Judge::getPreferenceHitArrayForAllJudges(_judgesArray, *recipe).size());
    RecipeUpgradePoints points;
    // Discoveries pay a fixed amount whatever the power: 2 tags at a setting of 3 give 6.
    points.discoveredTagsIncrease = static_cast<double>(discovered * _context.configInt(kUpgradeTagDiscovered));
    // Hits pay less the stronger the recipe is. With a setting of 50, 2 hits give 0.5 at power 200
    // but 1 at power 100.
    points.judgePrefHitIncrease = prefHits * gainPerHit(_context.configInt(kUpgradeJudgePrefHit), power);
    points.upgradeThemeHitIncrease =
        _playerCompetitionTagHitCount * gainPerHit(_context.configInt(kUpgradeThemeHit), power);
    const double total = points.computeTotal();
    // Checks the sum as well as its parts, because this is the last point before the number
    // changes the recipe.
    if (std::isfinite(total)) {
        recipe->upgradeByPoints(total);
    }
    // Stored after the upgrade and left empty when there was no recipe, which is how readers tell
    // that no gain was computed.
    _recipeUpgradePoints = points;
}

// Needs _hasPlayerWon, so it runs after the scoring. The first branch also takes a win whose
// competition offers no rewards, which then brings neither consolation cash nor a fame loss.
void BattleRound::handlePostBattleRewards() {
    const auto first = getFirstCompetition();
    if (!_hasPlayerWon || !first || !first->get_competitionRewards()) {
        const int fameLoss = first && !_hasPlayerWon ? first->getFameLoss() : 0;
        _generatedRewards =
            std::make_shared<CompetitionRewards>(_hasPlayerWon ? 0 : _context.configInt(kConsolationCash), fameLoss, 0,
                                                 std::nullopt, std::nullopt, _context.random);
        return;
    }
    // Shares the competition's rewards object. Both multipliers are set on it in either case, so a
    // value from an earlier use does not linger.
    _generatedRewards = first->get_competitionRewards();
    const int multiplier = _playerResults->reachesPerfectScore(_maxNumOfRounds) ? _context.configInt(kPerfectMultiplier)
                                                                                : kPlainMultiplier;
    _generatedRewards->setFameMultiplier(multiplier);
    _generatedRewards->setCashMultiplier(multiplier);
}

// Reads the fame from _generatedRewards, so handlePostBattleRewards has to run first; otherwise
// the fame counts as 0 and no won competition is reported. A loss gives an empty report.
BattleStatsReport BattleRound::handleDuzozoStatsTracking() const {
    BattleStatsReport report;
    if (!_hasPlayerWon) {
        return report;
    }
    const auto& battler = _playerBattlerGroup->get_currentBattler();
    report.wonBattle = BattleStatsReport::WonBattle{battler ? battler->get_chef() : nullptr, getCurrentOpponent(),
                                                    battler ? battler->get_selectedRecipe() : nullptr};
    // The multiplier is included, so a fame reward of 40 with a multiplier of 2 is reported as 80.
    const int fameWon =
        _generatedRewards ? _generatedRewards->get_fameReward() * _generatedRewards->getFameRewardMultiplier() : 0;
    if (isLastRound() && fameWon > 0) {
        BattleStatsReport::WonCompetition competition;
        for (const auto& cook : _playerBattlerGroup->getSelectedBattlers()) {
            if (cook) {
                competition.chefs.push_back(cook->get_chef());
            }
        }
        competition.fame = fameWon;
        report.wonCompetition = std::move(competition);
    }
    return report;
}

// Call it after the round is scored: the group and both results are handed over as shared objects,
// so the next round continues on the same totals. In a battle of three rounds, round 2 returns a
// state for round 3 and round 3 returns null.
std::shared_ptr<CarryOverBattleState> BattleRound::makeCarryOverState(const std::string& chosenBattleBGM) const {
    if (isLastRound()) {
        return nullptr;
    }
    auto state = std::make_shared<CarryOverBattleState>();
    state->currentRoundNumber = _currentRoundNumber + 1;
    state->playerBattlerGroup = _playerBattlerGroup;
    state->playerDishJudingResults = _playerResults;
    state->opponentDishJudingResults = _opponentResults;
    // Judges travel as ids, and the next round builds new Judge objects from the table.
    state->judgeIDArray = getSeatedJudgeIDs();
    state->chosenBattleBGM = chosenBattleBGM;
    return state;
}

// Runs at the end of computeBattleResults, whose early test guarantees the player's battler,
// recipe and chef. Opponent chef, recipe and dish may be null, as may a judge's scores or range,
// and each has a fallback text or 0.
void BattleRound::logSummary() const {
    const auto& playerBattler = _playerBattlerGroup->get_currentBattler();
    _context.write(fmt::format("Round {}: player {}; opponent {}", _currentRoundNumber,
                               scoresOf(*_playerResults, _judgesArray, _currentRoundNumber),
                               scoresOf(*_opponentResults, _judgesArray, _currentRoundNumber)));
    for (const auto& judge : _judgesArray) {
        const auto range = judge->get_judgeData()->getPowerThresholdAtCompetitionLevel(_competitionLevel);
        const auto playerScores = _playerResults->getDishJudgesScore(*judge, _currentRoundNumber);
        const auto opponentScores = _opponentResults->getDishJudgesScore(*judge, _currentRoundNumber);
        _context.write(fmt::format("{}: preference hits {} and {}, power range {} to {}", judge->getJudgeIDString(),
                                   playerScores ? playerScores->get_numOfPrefHits() : 0,
                                   opponentScores ? opponentScores->get_numOfPrefHits() : 0, range ? range->min : 0,
                                   range ? range->max : 0));
    }
    _context.write(fmt::format("Theme hits: player {}, opponent {}", _playerCompetitionTagHitCount,
                               _opponentCompetitionTagHitCount));
    // Logged before the upgrade, so the recipe power shown is the one the dish was made with.
    _context.write(fmt::format("Player cooks {}; opponent cooks {}",
                               dishOf(playerBattler->get_selectedRecipe().get(), _playerDish.get()),
                               dishOf(_enemyBattler->get_selectedRecipe().get(), _opponentDish.get())));
    _context.write(fmt::format("Chefs: {} against {}", statsOf(playerBattler->get_chef().get()),
                               statsOf(_enemyBattler->get_chef().get())));
    std::string themes;
    for (const auto& theme : _competitionThemesArray) {
        themes += (themes.empty() ? "" : ", ") + theme->get_themeName();
    }
    _context.write("Themes: " + themes);
}

} // namespace brazemire
