#include "drive/Campaign.h"

#include "brazemire/computations/JudgingComputations.h"
#include "brazemire/data/records/CompetitionRecords.h"
#include "brazemire/data/records/IngredientRecords.h"
#include "brazemire/data/records/JudgeData.h"
#include "brazemire/data/records/JudgeRecords.h"
#include "brazemire/data/records/RecipeRecords.h"
#include "brazemire/data/records/TrainingData.h"
#include "brazemire/data/records/VedozLocationRecords.h"
#include "brazemire/managers/CalendarManager.h"
#include "brazemire/managers/RecordsManager.h"
#include "brazemire/managers/VedozSearchManager.h"
#include "brazemire/map/WorldTiledMap.h"
#include "brazemire/map/pathfinder_map/PathfinderMap.h"
#include "brazemire/map/travel/pathfinding/MapPathfinder.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/competition/Competition.h"
#include "brazemire/objects/competition/CompetitionRound.h"
#include "brazemire/objects/ingredient/Ingredient.h"
#include "brazemire/objects/player/InventorySlot.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/recipe/Dish.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/scenes/battle_results_scene/BattleResultsScene.h"
#include "brazemire/scenes/battle_rewards_scene/BattleRewardsScene.h"
#include "brazemire/scenes/battle_selection_scene/BattleSelectionButton.h"
#include "brazemire/scenes/battle_selection_scene/BattleSelectionScene.h"
#include "brazemire/scenes/chef_management_scene/ChefManagementScene.h"
#include "brazemire/scenes/chef_management_scene/training_section/TrainingResultsPopUp.h"
#include "brazemire/scenes/chef_management_scene/training_section/TrainingSectionTab.h"
#include "brazemire/scenes/chef_management_scene/training_section/TrainingSelectionButton.h"
#include "brazemire/scenes/fast_travel_selection_scene/FastTravelSelectionScene.h"
#include "brazemire/scenes/fast_travel_selection_scene/ui/FastTravelSelectionButton.h"
#include "brazemire/scenes/fast_travel_selection_scene/ui/ResourceButton.h"
#include "brazemire/scenes/ingredient_inventory_scene/InventorySection.h"
#include "brazemire/scenes/kitchen_arena/managers/BattleManager.h"
#include "brazemire/scenes/kitchen_arena/objects/judges/DishJudgeScores.h"
#include "brazemire/scenes/kitchen_arena/objects/judges/DishJudgingResults.h"
#include "brazemire/scenes/kitchen_arena/objects/judges/Judge.h"
#include "brazemire/scenes/marketplace_scene/MarketplaceScene.h"
#include "brazemire/scenes/marketplace_scene/ui/CardSelectionButton.h"
#include "brazemire/scenes/recipe_invention_scene/InventionIngredientIcon.h"
#include "brazemire/scenes/recipe_invention_scene/RecipeInventionRules.h"
#include "brazemire/scenes/recipe_invention_scene/RecipeInventionScene.h"
#include "brazemire/scenes/recipe_selection/RecipeSelectionScene.h"
#include "brazemire/scenes/recipe_selection/creator_objects/ui/ChefSelectionButton.h"
#include "brazemire/scenes/recipe_selection/creator_objects/ui/RecipeCardUI.h"
#include "brazemire/scenes/recipe_upgrade_scene/UpgradeRecipeScene.h"
#include "brazemire/scenes/world_map_scene/FastTravelManager.h"
#include "brazemire/scenes/world_map_scene/WorldMapScene.h"
#include "brazemire/scenes/world_map_scene/location/managers/LocationManager.h"
#include "brazemire/scenes/world_map_scene/map/map_objects/location/MapLocation.h"
#include "brazemire/scenes/world_map_scene/ui/LocationPopUpSprite.h"
#include "brazemire/scenes/world_map_scene/ui/buttons/BattleRadialButton.h"
#include "brazemire/scenes/world_map_scene/ui/buttons/RadialButtonWithCost.h"
#include "brazemire/ui/ingredient/IngredientCardUI.h"
#include "drive/CampaignStrategy.h"
#include "drive/DriveCommand.h"
#include "engine/Entity.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneDirector.h"
#include "engine/SceneLayout.h"
#include "engine/Sprite.h"
#include "engine/TextSprite.h"
#include "gantrel/scenes/EzScene.h"
#include "gantrel/scenes/SceneComponent.h"
#include "gantrel/ui/Button.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace brazemire::drive {

namespace {

using platform::Failure;
using platform::Status;
using Verb = DriveCommand::Verb;

constexpr double kSecondsPerMinute = 60;
/// The splash and the loading before the title may take this long after a start.
constexpr double kTitleSeconds = 120;
/// The pause after each action, so that what it started can show.
constexpr double kStepSeconds = 0.6;
/// How long a screen that has just come up is watched before the player acts on it.
constexpr double kSettleSeconds = 1.2;
/// A stack of scenes that stays the same for this long, whatever is pressed on it, is a screen the player
/// cannot get past.
constexpr double kStuckMinutes = 8;
/// Where a press moves a lesson, a line of dialogue or a show on by one step: low in the middle, over no control.
constexpr double kOnwardX = 512;
constexpr double kOnwardY = 690;
/// Where a press moves the awards show on: its foot holds no control, but the show hears only presses above it.
constexpr double kShowY = 300;
/// The design screen's height, and how far inside a list's band a row must lie to be pressed.
constexpr double kDesignHeight = 771;
constexpr double kListRowMargin = 40;
/// Scrolls of a list before the player gives up on finding the row it chose.
constexpr int kListScrolls = 40;
/// The header of the notice that turns the school away from a battle it confirmed.
constexpr const char* kRefusalHeader = "SORRY!";
/// The ordinary battles a town's list shows at most.
constexpr int kOrdinaryListed = 3;
/// Battles after which those that turned the player away are tried again.
constexpr int kBattlesBeforeRetrying = 10;
/// How near the villain's airship the vehicle must stand, in cells either way, to hail it.
constexpr int kHailingCells = 2;
constexpr std::size_t kHailingBlockCells = (2 * kHailingCells + 1) * (2 * kHailingCells + 1);
/// The longest leg of a journey, in cells: its end still shows on the map, clear of the buttons along its foot.
constexpr int kLegColumns = 3;
constexpr int kLegRows = 2;
/// The fewest ingredients a pot takes, and the least chance shown for a pot that makes a whole recipe.
constexpr std::size_t kLeastInPot = 3;
constexpr double kWholeRecipeChance = 0.6;
/// Presses on a market's chef and sack between two cards turned, before the player gives up on the round.
constexpr int kMarketPresses = 6;
/// What a cell already stood on costs a walk, in cells further from its goal, each time.
constexpr int kRewalkCells = 4;
/// Presses on one answer of a happening on the road before the player tries the other.
constexpr int kPressesPerAnswer = 2;
/// The most legs a journey takes before the player chooses where to go again, from where the vehicle stands.
constexpr int kLegsPerJourney = 24;
/// Looks at a vehicle that has not moved, after which its leg counts as over.
constexpr int kStillStepsToStop = 3;
/// Legs in a row that left the vehicle where it stood, after which the town it makes for is given up for a while.
constexpr int kStillLegsToGiveUp = 6;

/// How often the player opens the pop-up of the town it stands in, looking for a battle, before it goes elsewhere.
constexpr int kTriesForABattle = 4;
/// The improvement screen's ingredient places, the units pressed onto each, and how often a visit home opens
/// the screen and tries a recipe there before it gives up.
constexpr int kUpgradePlaces = 5;
constexpr int kUnitsPerPlace = 3;
constexpr int kUpgradeOffers = 4;
constexpr int kUpgradeTries = 8;

/// The lessons of the opening, by the first page that the save marks as seen.
namespace lesson {
constexpr const char* kMapAfterFirstWin = "world_afterbattle1_part1";
constexpr const char* kHalfwayToProvins = "world_afterbattle1_part2";
constexpr const char* kAtProvins = "world_afterbattle1_part3";
constexpr const char* kMarketChef = "world_market_selectchef";
constexpr const char* kMarketSecondReveal = "world_market_ingredientreveal2";
constexpr const char* kBase = "base_main";
constexpr const char* kUpgradeDone = "base_upgrade_results1";
constexpr const char* kSecondBattle = "battle2_resultscreen";
constexpr const char* kAfterSecondBattle = "world_afterbattle2";
constexpr const char* kQuestLog = "world_questlog_firsttime";
} // namespace lesson

/// The opening's fixed places, in design units: the arrow east of the first battle, Provins's cell and, on the
/// invention board, the cards the opening deals for its two recipes and the pot they go in.
constexpr double kEastArrowX = 819;
constexpr double kEastArrowY = 387;
constexpr int kProvinsCol = 117;
constexpr int kProvinsRow = 117;
constexpr double kPotX = 740;
constexpr double kPotY = 445;
struct BoardPlace {
    double x;
    double y;
};
const std::vector<std::vector<BoardPlace>> kOpeningInventions{
    {{377, 499}, {255, 499}, {133, 499}},
    {{133, 377}, {255, 377}, {377, 377}, {377, 621}},
};

DriveCommand command(Verb verb, std::vector<double> numbers = {}, std::string name = {}) {
    DriveCommand made;
    made.verb = verb;
    made.numbers = std::move(numbers);
    made.source = name;
    made.name = std::move(name);
    made.where = "campaign";
    return made;
}

/// An output that goes nowhere, for what the driver would print.
class Discard : public std::ostream {
public:
    Discard() : std::ostream(nullptr) {}
};

/// Every entity under `from` whose sprite is of the kind asked for, in the tree's order.
template <typename T>
void collectSprites(const engine::Entity& from, std::vector<T*>& found) {
    if (auto* sprite = dynamic_cast<T*>(from.sprite()); sprite != nullptr) {
        found.push_back(sprite);
    }
    for (const auto& child : from.children()) {
        collectSprites(*child, found);
    }
}

class CampaignPlayer {
public:
    CampaignPlayer(const CampaignOptions& options, std::ostream& err)
        : _options(options), _err(err), _driver(options.game, _discard, err), _strategy(options.careless) {
        _handlers = {
            {"TitleScene", &CampaignPlayer::onTitle},
            {"LoadingScene", &CampaignPlayer::waitABit},
            {"LoadingOverlay", &CampaignPlayer::waitABit},
            {"TutorialScene", &CampaignPlayer::onward},
            {"KitchenArenaScene", &CampaignPlayer::onward},
            {"VersusIntroScene", &CampaignPlayer::onward},
            {"JudgeReactionScene", &CampaignPlayer::onJudging},
            {"RecipeSelectionScene", &CampaignPlayer::onRecipeChoice},
            {"BattleResultsScene", &CampaignPlayer::onResults},
            {"BattleRewardsScene", &CampaignPlayer::onRewards},
            {"BattleSelectionScene", &CampaignPlayer::onBattleList},
            {"BattleConfirmationScene", &CampaignPlayer::onBattleConfirmation},
            {"WorldMapScene", &CampaignPlayer::onMap},
            {"MarketplaceScene", &CampaignPlayer::onMarket},
            {"BaseScene", &CampaignPlayer::onBase},
            {"RecipeInventionScene", &CampaignPlayer::onInvention},
            {"UpgradeRecipeScene", &CampaignPlayer::onUpgrade},
            {"EventsScene", &CampaignPlayer::onEvent},
            {"OptionsScene", &CampaignPlayer::onOptions},
            {"ChefManagementScene", &CampaignPlayer::onChefManagement},
            {"FastTravelSelectionScene", &CampaignPlayer::onFastTravel},
            {"NotificationScene", &CampaignPlayer::onNotice},
            {"VedozFightNotificationScene", &CampaignPlayer::onFightOffer},
            {"DuzozoAwardsNotificationScene", &CampaignPlayer::onAwardsInvitation},
            {"DuzozoAwardsScene", &CampaignPlayer::onAwardsShow},
        };
    }

    Status play() {
        if (Status started = _driver.start(); !started) {
            return started;
        }
        if (Status shown = run(command(Verb::Await, {kTitleSeconds}, "TitleScene")); !shown) {
            return Failure{fmt::format("the game did not reach its title: {}", shown.error())};
        }
        const auto framesToPlay =
            static_cast<std::int64_t>(_options.minutes * kSecondsPerMinute * Driver::kFramesPerSecond);
        while (_outcome == "unfinished" && _driver.framesRun() < framesToPlay) {
            if (_options.days > 0 && _days >= _options.days) {
                break;
            }
            if (Status acted = step(); !acted) {
                return fail(acted.error());
            }
            if (Status watched = watchForStuckScreen(); !watched) {
                return fail(watched.error());
            }
        }
        takeShot();
        return {};
    }

    void report(std::ostream& out) {
        out << fmt::format(R"({{"outcome": "{}", "days": {}, "battles": {}, "wins": {}, "recipes": {}}})", _outcome,
                           _days, _battles, _wins, recipeCount())
            << '\n';
    }

private:
    using Handler = Status (CampaignPlayer::*)();

    /// Looks at the screen on top and does what it asks, then lets the game run on a little.
    Status step() {
        if (_driver.game()->runtime().director().isTransitioning()) {
            return run(command(Verb::Wait, {kStepSeconds}));
        }
        // A screen that has just come up is given a moment to bring its controls in.
        if (auto shown = topScene(); shown != _lastTop.lock()) {
            _lastTop = shown;
            return run(command(Verb::Wait, {kSettleSeconds}));
        }
        const std::string top = topName();
        // Either ending is played through its paper, story and results: the won one ends on its credits, the lost
        // one on the offer of a second chance, which is where the game counts as lost.
        if (top == "GameEndCreditsScene" || top == "GameEndFinalChoiceScene") {
            _outcome = saved("playerSaveData")["hasDefeatedVedoz"].boolean() ? "won" : "lost";
            return {};
        }
        if (top == "NotificationScene" && !_chosenIn.expired()) {
            _noticeOverChoice = true;
        }
        // A visit to a market or a happening lasts while its screens stay on top, whichever controller shows them.
        if (top != "EventsScene") {
            _eventPresses = 0;
        }
        if (top != "BattleSelectionScene") {
            _listScrolls = 0;
        }
        if (top != "MarketplaceScene") {
            _marketRounds = 0;
            _marketPresses = 0;
            _turnedCards.clear();
        }
        const auto found = _handlers.find(top);
        Status done = found != _handlers.end() ? (this->*(found->second))() : leaveUnknown();
        if (!done) {
            return done;
        }
        return run(command(Verb::Wait, {kStepSeconds}));
    }

    // --- Screens ------------------------------------------------------------------------------------------------

    Status onTitle() {
        // The battles' cooking and judging shows are the player's to skip, as anyone playing a long game would.
        if (!_optionsSet && tryTap("options_button")) {
            return {};
        }
        if (tryTap("continue_game_button")) {
            return {};
        }
        return tap("new_game_button");
    }

    Status onOptions() {
        const engine::Json options = saved("gameOptions");
        for (const auto& [key, button] :
             {std::pair{"canSkipCooking", "skip_cooking_button"}, std::pair{"canSkipJudging", "skip_judging_button"}}) {
            if (!options[key].boolean()) {
                return tryTap(button) ? Status{} : close();
            }
        }
        _optionsSet = true;
        return close();
    }

    /// A loading screen: nothing to press, it goes by itself.
    Status waitABit() { return run(command(Verb::Wait, {1})); }

    /// A lesson, a line of dialogue or a part of the show: a press low in the middle moves it on.
    Status onward() { return run(command(Verb::TapPoint, {kOnwardX, kOnwardY})); }

    Status onJudging() {
        if (tryTap("continue_button")) {
            return {};
        }
        return onward();
    }

    Status onRecipeChoice() {
        auto scene = controller<RecipeSelectionScene>();
        if (!scene) {
            return onward();
        }
        // Once the card is chosen the round's lesson may still stand between it and the way on.
        if (scene != _refusedIn.lock()) {
            _refusedIn = scene;
            _refusedCards.clear();
        }
        // A choice the round turned down (a lesson asks for another dish) is not offered again.
        if (_chosenIn.lock() == scene) {
            if (!_continuedFromChoice) {
                _continuedFromChoice = tryTap("continue_button");
                _noticeOverChoice = false;
                return {};
            }
            if (!_noticeOverChoice) {
                // The choice is on its way to the arena.
                return {};
            }
            _refusedCards.insert(_chosenCard);
            _chosenIn.reset();
        }
        std::vector<CampaignStrategy::Card> cards;
        const auto& tabs = scene->chefTabs();
        for (std::size_t chef = 0; chef < tabs.size(); ++chef) {
            const auto& tab = tabs[chef];
            if (!tab || tab->isDisabled() || !tab->getAssignedChef() || tab->entityPointer() == nullptr ||
                tab->entityPointer()->sprite() == nullptr) {
                continue;
            }
            // A careless player cooks from the chef the screen opens on.
            if (_strategy.careless() && !cards.empty()) {
                break;
            }
            if (tab->getAssignedChef() != scene->currentSelectedChef()) {
                if (!pressOn(*tab->entityPointer()->sprite())) {
                    continue;
                }
                if (Status waited = run(command(Verb::Wait, {kStepSeconds})); !waited) {
                    return waited;
                }
            }
            for (int index = 0; index < RecipeSelectionScene::kCardCount; ++index) {
                auto card = scene->card(index);
                const std::pair<int, int> place{static_cast<int>(chef), index};
                if (card && card->get_currentRecipeData() && !card->get_isDisabled() && isShown(*card) &&
                    !_refusedCards.contains(place)) {
                    cards.push_back({static_cast<int>(chef), index, card->currentPower(), card->adjustedPower(),
                                     card->themeHitBadge() && card->themeHitBadge()->isVisible(),
                                     judgesPoints(*card->get_currentRecipeData(), card->adjustedPower())});
                }
            }
        }
        const auto chosen = _strategy.chooseCard(cards);
        if (!chosen) {
            return Failure{"the round's choice offers no recipe that may be cooked"};
        }
        const auto& tab = tabs[static_cast<std::size_t>(chosen->chef)];
        if (tab->getAssignedChef() != scene->currentSelectedChef()) {
            if (Status pressed = pressOn(*tab->entityPointer()->sprite()); !pressed) {
                return pressed;
            }
            if (Status waited = run(command(Verb::Wait, {kStepSeconds})); !waited) {
                return waited;
            }
        }
        auto card = scene->card(chosen->card);
        if (Status pressed = pressOn(*card->entityPointer()->sprite()); !pressed) {
            return pressed;
        }
        _chosenIn = scene;
        _chosenCard = {chosen->chef, chosen->card};
        _continuedFromChoice = false;
        return {};
    }

    /// What the round's judges would give a dish of this recipe at this power: what an attentive player weighs,
    /// who has read the themes on the board and learned from the judges' words what each of them loves.
    double judgesPoints(const Recipe& recipe, int power) {
        auto battle = componentInStack<BattleManager>();
        auto round = battle ? battle->getCurrentCompetition() : nullptr;
        if (!round) {
            return 0;
        }
        rememberThemes(*battle);
        const auto themeHits =
            static_cast<double>(recipe.getCompetitionThemeHitArray(battle->get_competitionThemesArray()).size());
        double points = 0;
        for (const auto& judge : battle->get_judgesArray()) {
            if (!judge || !judge->get_judgeData()) {
                continue;
            }
            const JudgeData& data = *judge->get_judgeData();
            const ScalingFactors& scales = data.get_scalingFactors();
            if (const auto range = data.getPowerThresholdAtCompetitionLevel(round->getCompetitionLevel())) {
                points += JudgingComputations::computePowerPoints(power, *range, scales.powerScaling);
            }
            const auto loves = static_cast<double>(judge->getPreferenceHitArray(recipe).size());
            points += themeHits * scales.themeScaling + loves * scales.prefScaling;
        }
        return points;
    }

    /// Keeps the themes a special battle's board shows, so that the dishes invented for the next try can meet them.
    void rememberThemes(BattleManager& battle) {
        if (!_enteredBattle || _enteredKind <= CampaignStrategy::kOrdinary) {
            return;
        }
        ThemeList& known = _themesSeen[_enteredBattle->getCompetitionID()];
        for (const auto& theme : battle.get_competitionThemesArray()) {
            const bool seen = std::any_of(known.begin(), known.end(), [&theme](const auto& other) {
                return other && theme && other->get_themeID() == theme->get_themeID() && other->kind() == theme->kind();
            });
            if (theme && !seen) {
                known.push_back(theme);
            }
        }
    }

    Status onResults() {
        auto scene = controller<BattleResultsScene>();
        if (scene && scene != _countedResults.lock()) {
            _countedResults = scene;
            // Every round of a battle is cooked; the judges' totals over all of them decide it at the last.
            const bool won = scene->hasPlayerWon();
            if (_options.trace) {
                traceRound();
            }
            if (scene->isLastRound()) {
                ++_battles;
                _wins += won ? 1 : 0;
                if (won && _enteredBattle && _enteredKind == CampaignStrategy::kRecruit) {
                    _recruitsWon.insert(_enteredBattle->getCompetitionID());
                }
                // A lost boss, mission or lead is tried again once the school has grown on the ordinary battles
                // around it; a lost ordinary battle sends the player elsewhere.
                if (!won && _enteredKind > CampaignStrategy::kOrdinary && _enteredBattle) {
                    _growingUntil = _battles + CampaignStrategy::kBattlesToGrow;
                } else {
                    _strategy.battleEnded(_battleTown, won);
                }
                if (_enteredKind == CampaignStrategy::kOrdinary) {
                    _strategy.ordinaryEnded(_battleLevel, won);
                }
                if (_options.trace) {
                    const engine::Json& player = saved("playerSaveData");
                    _err << fmt::format("campaign: day {}: {} at {}, {} of {} won, fame {} (level {})\n", _days,
                                        won ? "won" : "lost", _battleTown, _wins, _battles,
                                        player["fameResourceAmount"].integer(), player["fameLevel"].integer());
                }
                // A grown school may be let into the battles that turned it away.
                if (_battles % kBattlesBeforeRetrying == 0) {
                    _refusedBattles.clear();
                }
            }
        }
        if (tryTap("continue_button")) {
            return {};
        }
        return onward();
    }

    /// Each judge's points of the round just cooked for both dishes (power+theme+liking = final), so that a lost
    /// battle shows where its points went.
    void traceRound() {
        auto battle = componentInStack<BattleManager>();
        if (!battle) {
            return;
        }
        const auto player = battle->get_playerDishJudgingResults();
        const auto opponent = battle->get_opponentDishJudgingResults();
        const int round = battle->get_currentRoundNumber();
        const auto side = [round](const DishJudgingResults* results, const Judge& judge) {
            const auto scores = results ? results->getDishJudgesScore(judge, round) : nullptr;
            return scores ? fmt::format("{}+{}+{}={}", scores->get_powerPoints(), scores->get_themePoints(),
                                        scores->get_prefPoints(), scores->getFinalScore())
                          : std::string("-");
        };
        const auto dish = [](const DishJudgingResults* results) {
            const auto& held = results ? results->get_dish() : nullptr;
            return held ? fmt::format("{} ({})", held->get_recipeID().get_recipeIDString(), held->get_power())
                        : std::string("-");
        };
        const auto competition = battle->getCurrentCompetition();
        std::string judges;
        if (player) {
            for (const auto& judge : player->getJudgesArray()) {
                if (judge) {
                    judges += fmt::format(" {} {} vs {};", judge->getJudgeIDString(), side(player.get(), *judge),
                                          side(opponent.get(), *judge));
                }
            }
        }
        _err << fmt::format("campaign: day {}: round {} of {} (level {}): {} vs {}:{} totals {} vs {}\n", _days, round,
                            battle->get_maxNumOfRounds(), competition ? competition->getCompetitionLevel() : 0,
                            dish(player.get()), dish(opponent.get()), judges,
                            player ? player->getTotalOfAllJudgesScore() : 0,
                            opponent ? opponent->getTotalOfAllJudgesScore() : 0);
    }

    /// A won ingredient comes face down, and the way back shows once it is turned: the card is pressed until
    /// the way back shows.
    Status onRewards() {
        if (tryTap("continue_button")) {
            return {};
        }
        auto scene = controller<BattleRewardsScene>();
        if (scene && scene->ingredientCard() && isShown(*scene->ingredientCard())) {
            const IngredientCardUI& card = *scene->ingredientCard();
            // The card may hear its press through the screen around it.
            if (Status pressed = pressOn(card); !pressed) {
                if (Status shown = pressWhereShown(card); !shown) {
                    return shown;
                }
            }
            return run(command(Verb::Wait, {1}));
        }
        return onward();
    }

    /// What a battle's win would do for the player, as its row's ribbon and name tell; one that turned the
    /// player away lately ranks below all.
    int kindOf(const std::shared_ptr<Competition>& competition) {
        if (!competition || _refusedBattles.contains(competition->getCompetitionID())) {
            return -1;
        }
        const bool growing = _battles < _growingUntil;
        // A second lead while the hunt runs only tells again where the villain is.
        int kind = CampaignStrategy::kOrdinary;
        if (competition->hasCompetitionWithType(CompetitionType::VEDOZLOC) && !hideout()) {
            kind = CampaignStrategy::kVillainLead;
        } else if (competition->hasCompetitionWithType(CompetitionType::MISSION)) {
            kind = CampaignStrategy::kMission;
        } else if (competition->hasCompetitionWithType(CompetitionType::BOSS)) {
            kind = CampaignStrategy::kBoss;
        } else if (competition->hasCompetitionWithType(CompetitionType::RECRUIT) &&
                   !_recruitsWon.contains(competition->getCompetitionID())) {
            // A recruit battle won once has offered its chef; a school that could not take him goes on.
            kind = CampaignStrategy::kRecruit;
        }
        // After a lost boss, mission or lead the school grows on ordinary battles before it tries any again.
        return growing && kind > CampaignStrategy::kOrdinary ? -1 : kind;
    }

    /// The best kind of battle a town offers the school now, as the map's icons and the quest log tell a player:
    /// of its battles, those its list would show (a mission or a lead above the school's fame, one for a chef it
    /// lacks, a boss or mission already won, shows nowhere). A town whose list lately did not show it is taken at
    /// its list's word.
    int promisedKind(const WorldMapScene& map, const std::string& town) {
        if (const auto broken = _brokenPromises.find(town);
            broken != _brokenPromises.end() && _battles - broken->second < kBattlesBeforeRetrying) {
            return CampaignStrategy::kOrdinary;
        }
        auto records = map.get_recordsManager();
        const auto competitions = records ? records->getCompetitionRecords() : nullptr;
        const auto& player = map.get_player();
        if (!competitions || !player) {
            return CampaignStrategy::kOrdinary;
        }
        // The list's draw of ordinary battles is the player's own, so that reading leaves the game's draws alone.
        engine::Random ownDraw(0);
        int best = CampaignStrategy::kOrdinary;
        for (const auto& competition : competitions->filterValidCompetitions(
                 competitions->getCompetitionsByLocation(town), *player, ownDraw, kOrdinaryListed)) {
            best = std::max(best, kindOf(competition));
        }
        return best;
    }

    Status onBattleList() {
        auto scene = controller<BattleSelectionScene>();
        if (scene) {
            // The list hears presses for its rows itself, so a row's plate is pressed where it shows.
            std::vector<int> kinds;
            std::vector<const BattleSelectionButton*> rows;
            for (const auto& button : scene->buttons()) {
                if (button && button->backgroundSprite() && isShown(*button->backgroundSprite())) {
                    kinds.push_back(kindOf(button->getCompetition()));
                    rows.push_back(button.get());
                }
            }
            if (const auto row = CampaignStrategy::chooseBattle(kinds); row && kinds[*row] >= 0) {
                // A row below or above the list's band is scrolled to first.
                const engine::Sprite& plate = *rows[*row]->backgroundSprite();
                const double middle = plate.viewTransform().apply({0, plate.naturalHeight() / 2}).y;
                const bool above = middle < BattleSelectionScene::kBandTop + kListRowMargin;
                const bool below = middle > kDesignHeight - BattleSelectionScene::kBandBottomMargin - kListRowMargin;
                if ((above || below) && ++_listScrolls <= kListScrolls && tryTap(above ? "up_arrow" : "down_arrow")) {
                    return {};
                }
                _listScrolls = 0;
                if (above || below) {
                    _strategy.noBattleAt(_here);
                    return close();
                }
                if (kinds[*row] < _promised) {
                    _brokenPromises[_here] = _battles;
                }
                _enteredBattle = rows[*row]->getCompetition();
                _enteredKind = kinds[*row];
                if (_options.trace && _enteredBattle) {
                    _err << fmt::format("campaign: day {}: enters {} (kind {})\n", _days,
                                        _enteredBattle->getCompetitionID(), kinds[*row]);
                }
                return pressWhereShown(*rows[*row]->backgroundSprite());
            }
            if (!kinds.empty()) {
                // Every battle here turned the player away: they may take it once the school has grown.
                _strategy.noBattleAt(_here);
            }
        }
        return close();
    }

    Status onBattleConfirmation() {
        _triesHere = 0;
        // A confirmed battle is on its way: its screen stays a moment while the arena loads; unless a notice
        // turned the school away (too few recipes for its rounds, or too little cash left).
        auto screen = controller<gantrel::SceneComponent>();
        if (screen && screen == _confirmed.lock() && !_entryRefused) {
            return {};
        }
        if (_entryRefused) {
            _entryRefused = false;
            _confirmed.reset();
            if (_enteredBattle) {
                _refusedBattles.insert(_enteredBattle->getCompetitionID());
            }
            return close();
        }
        if (tryTap("confirm_button")) {
            _confirmed = screen;
            _battleTown = _here;
            _battleLevel = _hereLevel;
            return {};
        }
        // Too dear, or the school is not known enough yet.
        if (_enteredBattle) {
            _refusedBattles.insert(_enteredBattle->getCompetitionID());
        }
        return close();
    }

    Status onMap() {
        readCalendar();
        // The opening's map lessons each point at one place; free play begins after the quest log's.
        if (hasSeen(lesson::kMapAfterFirstWin) && !hasSeen(lesson::kHalfwayToProvins)) {
            return run(command(Verb::TapPoint, {kEastArrowX, kEastArrowY}));
        }
        if (hasSeen(lesson::kHalfwayToProvins) && !hasSeen(lesson::kAtProvins)) {
            return run(command(Verb::TapCell, {kProvinsCol, kProvinsRow}));
        }
        if (hasSeen(lesson::kAtProvins) && !hasSeen(lesson::kMarketChef)) {
            // The town's pop-up shows its buttons a moment after the arrival.
            if (!pressPopUpButton(&LocationPopUpSprite::marketButton)) {
                return run(command(Verb::Wait, {1}));
            }
            return {};
        }
        if (hasSeen(lesson::kMarketSecondReveal) && !hasSeen(lesson::kBase)) {
            return tap("base_scene_button");
        }
        if (hasSeen(lesson::kUpgradeDone) && !hasSeen(lesson::kSecondBattle)) {
            return battleHere(kProvinsCol, kProvinsRow);
        }
        if (hasSeen(lesson::kAfterSecondBattle) && !hasSeen(lesson::kQuestLog)) {
            return tap("news_button");
        }
        return freePlayOnMap();
    }

    Status onMarket() {
        std::vector<CardSelectionButton*> cards;
        collectSprites(*topScene(), cards);
        for (CardSelectionButton* card : cards) {
            if (!_turnedCards.contains(card) && pressOn(*card)) {
                _turnedCards.insert(card);
                _marketPresses = 0;
                return run(command(Verb::Wait, {1}));
            }
        }
        // A sack the player cannot pay for stays shut, however often it is pressed.
        if (_marketPresses < kMarketPresses && (tryTap("chef_selection_button_1") || tryTap("sack_sprite"))) {
            ++_marketPresses;
            return run(command(Verb::Wait, {1}));
        }
        const int cash = static_cast<int>(saved("playerSaveData")["cashResourceAmount"].integer());
        auto market = controller<MarketplaceScene>();
        const int cost = market ? market->marketCost() : 0;
        // The opening's market lesson has the player shop twice, once over.
        const bool lesson = !hasSeen(lesson::kMarketSecondReveal);
        const int rounds = ++_marketRounds;
        const bool forTheDish = market && market->location() && !neededFrom(*market->location()).empty() &&
                                rounds < CampaignStrategy::kMostRoundsForMissing &&
                                cash - cost >= CampaignStrategy::kCashReserve;
        if ((lesson ? rounds < 2 : forTheDish || _strategy.wantsMoreShopping(rounds, cash, cost)) &&
            tryTap("shop_again_button")) {
            _turnedCards.clear();
            _marketPresses = 0;
            return {};
        }
        if (tryTap("close_button")) {
            _marketRounds = 0;
            _marketPresses = 0;
            _turnedCards.clear();
            return {};
        }
        // A round the player cannot pay for: the back button leaves the market.
        return _marketPresses >= kMarketPresses ? run(command(Verb::Back)) : onward();
    }

    Status onBase() {
        if (_visitingHome) {
            // The invention first: improvements cook the units they are given, which the dish may need.
            if (!_inventedThisVisit && tryTap("invent_button")) {
                _inventedThisVisit = true;
                _inventingThisVisit = true;
                _inventionWanted.clear();
                return {};
            }
            if (_upgradesThisVisit < CampaignStrategy::kUpgradesPerVisit && _upgradeOffers < kUpgradeOffers &&
                tryTap("upgrade_button")) {
                ++_upgradeOffers;
                return {};
            }
            if (!_trainedThisVisit && tryTap("chef_stats_button")) {
                _trainedThisVisit = true;
                _trainingsThisVisit = 0;
                return {};
            }
            _visitingHome = false;
            return close();
        }
        const int recipes = recipeCount();
        // The opening teaches inventing twice, then improving once; afterwards the base is left for the map.
        if (hasSeen(lesson::kBase) && !hasSeen(lesson::kUpgradeDone)) {
            if (recipes < 3 && tryTap("invent_button")) {
                return {};
            }
            if (tryTap("upgrade_button")) {
                return {};
            }
        }
        return close();
    }

    /// On a visit home, the chef's trainings: classes paid in cash that leave the entry fees in hand, one after
    /// the other up to the visit's number; then back to the base.
    Status onChefManagement() {
        auto scene = controller<ChefManagementScene>();
        const auto& tab = scene ? scene->getTrainingTab() : nullptr;
        if (!_visitingHome || !tab) {
            return close();
        }
        if (tab->isPaymentUnderWay()) {
            return {};
        }
        if (tab->getTrainingResultsPopUp() && tab->getTrainingResultsPopUp()->isVisible()) {
            return run(command(Verb::Back));
        }
        if (scene->getCurrentTab() != ChefManagementSceneTab::TRAINING_TAB) {
            return tryTap("training_button") ? Status{} : close();
        }
        const int cash = static_cast<int>(saved("playerSaveData")["cashResourceAmount"].integer());
        if (_trainingsThisVisit < CampaignStrategy::kTrainingsPerVisit) {
            for (const auto& button : tab->trainingSelectionButtons()) {
                const auto& training = button ? button->getTrainingData() : nullptr;
                if (training && training->getGemCost() == 0 && training->getCashCost() > 0 &&
                    _strategy.wantsTraining(cash, training->getCashCost()) && button->backgroundSprite() &&
                    isShown(*button->backgroundSprite())) {
                    ++_trainingsThisVisit;
                    return pressWhereShown(*button->backgroundSprite());
                }
            }
        }
        return close();
    }

    Status onInvention() {
        auto scene = controller<RecipeInventionScene>();
        if (scene && scene->isRevealing()) {
            return run(command(Verb::Wait, {1}));
        }
        const int learned = recipeCount();
        const std::size_t which = learned >= 1 ? static_cast<std::size_t>(learned - 1) : 0;
        if (which < kOpeningInventions.size() && _inventionsTried <= which) {
            ++_inventionsTried;
            for (const BoardPlace& place : kOpeningInventions[which]) {
                if (Status dragged = run(command(Verb::Drag, {place.x, place.y, kPotX, kPotY})); !dragged) {
                    return dragged;
                }
            }
            return tap("go_button");
        }
        if (_visitingHome && _inventingThisVisit && scene) {
            return inventOn(*scene);
        }
        return close();
    }

    /// The ingredients the inventory holds, by id, as last saved.
    std::map<std::string, int> larder() {
        std::map<std::string, int> held;
        for (const engine::Json& slot : saved("playerSaveData")["ingredients"].elements()) {
            held[slot["ingredientID"].text()] += static_cast<int>(slot["quantity"].integer());
        }
        return held;
    }

    /// Chooses the dish to invent next, as a player who has read the recipe book, the markets' boards and the
    /// judges of the battles ahead would: one the chef who would invent it does not know, stronger than any the
    /// school knows, whose missing ingredients the open markets sell. Done again after every battle.
    void planInvention(const WorldMapScene& map) {
        if (_strategy.careless() || _aimedAt == _battles) {
            return;
        }
        _aimedAt = _battles;
        _aim.reset();
        auto records = map.get_recordsManager();
        const auto& player = map.get_player();
        auto locations = map.getLocationManager();
        if (!records || !records->getRecipeRecords() || !records->getIngredientRecords() || !player ||
            !player->getSchool() || !locations) {
            return;
        }
        std::shared_ptr<Chef> inventor;
        for (const auto& chef : player->getSchool()->getRecruitedChefsArray()) {
            if (chef && chef->canLearnMoreRecipes()) {
                inventor = chef;
                break;
            }
        }
        if (!inventor) {
            return;
        }
        // What each open market sells often enough to be shopped for: its staples and its common goods.
        _roundsToBuy.clear();
        std::vector<const JudgeData*> judges;
        std::vector<const ThemeList*> themesAhead;
        std::set<std::string> cleared;
        for (const engine::Json& id : saved("playerSaveData")["clearedCompetitions"].elements()) {
            cleared.insert(id.text());
        }
        for (const auto& location : locations->getUnlockedLocations(false)) {
            for (const auto& [rarity, rounds] : {std::pair{RarityType::STAPLE, CampaignStrategy::kStapleRounds},
                                                 std::pair{RarityType::COMMON, CampaignStrategy::kCommonRounds}}) {
                for (const std::string& id : location->getMarketPools(rarity).value_or(std::vector<std::string>{})) {
                    const auto known = _roundsToBuy.find(id);
                    if (known == _roundsToBuy.end() || known->second > rounds) {
                        _roundsToBuy[id] = rounds;
                    }
                }
            }
            // The judges of the special battles still ahead, whose likes the school has heard of.
            const auto competitions =
                records->getCompetitionRecords()
                    ? records->getCompetitionRecords()->getCompetitionsByLocation(location->get_locationID())
                    : std::nullopt;
            for (const auto& competition : competitions.value_or(std::vector<std::shared_ptr<Competition>>{})) {
                if (!competition || cleared.contains(competition->getCompetitionID()) ||
                    kindOf(competition) <= CampaignStrategy::kOrdinary) {
                    continue;
                }
                if (const auto seen = _themesSeen.find(competition->getCompetitionID()); seen != _themesSeen.end()) {
                    themesAhead.push_back(&seen->second);
                }
                for (const auto& round : competition->getCompetitionRoundsArray()) {
                    for (const JudgeID& id :
                         round ? round->get_judgeIDPool().value_or(std::vector<JudgeID>{}) : std::vector<JudgeID>{}) {
                        const auto data =
                            records->getJudgeRecords() ? records->getJudgeRecords()->fetchJudgeData(id) : nullptr;
                        if (data && std::find(judges.begin(), judges.end(), data.get()) == judges.end()) {
                            judges.push_back(data.get());
                        }
                    }
                }
            }
        }
        const auto dishOf = [&](const Recipe& recipe) {
            CampaignStrategy::Dish dish{recipe.get_recipeID().get_recipeIDString(),
                                        static_cast<int>(recipe.get_basePower())};
            for (const IngredientID& id : recipe.get_ingredientsArray()) {
                dish.ingredients.push_back(id.get_ingredientIDString());
            }
            int loves = 0;
            for (const JudgeData* judge : judges) {
                for (const JudgePreference& preference : judge->get_judgePreferences()) {
                    loves += Judge::isPreferenceHit(preference, recipe) ? 1 : 0;
                }
            }
            dish.loves = judges.empty() ? 0 : static_cast<double>(loves) / static_cast<double>(judges.size());
            std::size_t hits = 0;
            for (const ThemeList* themes : themesAhead) {
                hits += recipe.getCompetitionThemeHitArray(*themes).size();
            }
            dish.themes = themesAhead.empty() ? 0 : static_cast<double>(hits) / static_cast<double>(themesAhead.size());
            return dish;
        };
        // The best the school already cooks, by the same measure: a new dish must beat it to earn its slot.
        double bestKnown = 0;
        for (const auto& chef : player->getSchool()->getRecruitedChefsArray()) {
            for (const auto& recipe :
                 chef ? chef->getCompleteLearnedRecipes() : std::vector<std::shared_ptr<Recipe>>{}) {
                if (recipe && recipe->getIsLearnedBy()) {
                    bestKnown = std::max(bestKnown, CampaignStrategy::worthOf(dishOf(*recipe)));
                }
            }
        }
        std::vector<CampaignStrategy::Dish> dishes;
        for (const auto& recipe : records->getRecipeRecords()->getRecipeArray()) {
            if (!recipe || recipe->get_recipeID().get_recipeIDString().empty() ||
                recipe->get_ingredientsArray().size() < kLeastInPot) {
                continue;
            }
            if (const auto known = inventor->getRecipe(recipe->get_recipeID());
                (known && known->getIsLearnedBy()) ||
                _failedInventions.contains(recipe->get_recipeID().get_recipeIDString())) {
                continue;
            }
            dishes.push_back(dishOf(*recipe));
        }
        _aim = _strategy.chooseInvention(dishes, larder(), _roundsToBuy, bestKnown);
        if (_options.trace) {
            _err << fmt::format("campaign: day {}: aims at {} (best known {}, {} judges ahead)\n", _days,
                                _aim ? fmt::format("{} ({}), missing {}", _aim->id, _aim->power,
                                                   fmt::join(CampaignStrategy::missingFrom(*_aim, larder()), " "))
                                     : std::string("no dish"),
                                bestKnown, judges.size());
        }
    }

    /// What the dish aimed at still needs that this market sells.
    std::vector<std::string> neededFrom(const MapLocation& market) {
        std::vector<std::string> needed;
        if (!_aim) {
            return needed;
        }
        for (const std::string& id : CampaignStrategy::missingFrom(*_aim, larder())) {
            for (const RarityType rarity : {RarityType::STAPLE, RarityType::COMMON}) {
                const auto& pool = market.getMarketPools(rarity);
                if (pool && std::find(pool->begin(), pool->end(), id) != pool->end() &&
                    std::find(needed.begin(), needed.end(), id) == needed.end()) {
                    needed.push_back(id);
                }
            }
        }
        return needed;
    }

    /// Whether the larder holds the whole dish aimed at.
    bool aimIsReady() { return _aim && CampaignStrategy::missingFrom(*_aim, larder()).empty(); }

    /// The dish aimed at, when the larder holds all of it and the chef the screen chose may learn it: what a
    /// player who shopped for it would put in the pot. Nothing else is invented, so that no slot and no
    /// ingredient goes to a dish that the battles ahead would not reward.
    std::vector<std::string> inventionWanted(const RecipeInventionScene& scene) {
        const auto* rules = scene.rules();
        auto records = engine::getRootComponent<RecordsManager>(*scene.entityPointer());
        const auto recipes = records ? records->getRecipeRecords() : nullptr;
        const auto chef = rules ? rules->getCurrentChef() : nullptr;
        if (!recipes || !chef) {
            return {};
        }
        const std::map<std::string, int> held = larder();
        const Recipe* best = nullptr;
        if (_aim && CampaignStrategy::missingFrom(*_aim, held).empty()) {
            for (const auto& recipe : recipes->getRecipeArray()) {
                if (recipe && recipe->get_recipeID().get_recipeIDString() == _aim->id &&
                    !chef->getRecipe(recipe->get_recipeID())) {
                    best = recipe.get();
                }
            }
        }
        if (_options.trace) {
            _err << fmt::format("campaign: day {}: the larder holds {} kinds, the table {} dishes; {}\n", _days,
                                held.size(), recipes->getRecipeArray().size(),
                                best != nullptr ? "invents " + best->get_recipeID().get_recipeIDString()
                                                : std::string("no dish it holds all of"));
        }
        std::vector<std::string> wanted;
        if (best != nullptr) {
            for (const IngredientID& id : best->get_ingredientsArray()) {
                wanted.push_back(id.get_ingredientIDString());
            }
            _inventionTarget = best->get_recipeID().get_recipeIDString();
        }
        return wanted;
    }

    /// Puts the wanted dish's ingredients into the pot, paging through the larder for each, then cooks it when the
    /// shown chance is that of a whole recipe; one attempt a visit.
    Status inventOn(RecipeInventionScene& scene) {
        const auto* rules = scene.rules();
        if (!rules) {
            return close();
        }
        if (_inventionWanted.empty()) {
            _inventionWanted = inventionWanted(scene);
            _inventionPages = 0;
            if (_inventionWanted.empty()) {
                _inventingThisVisit = false;
                return close();
            }
        }
        std::set<std::string> inPot;
        for (const auto& slot : rules->getPickedIngredients()) {
            if (slot && slot->getSlotContent()) {
                inPot.insert(slot->getSlotContent()->get_ingredientID().get_ingredientIDString());
            }
        }
        if (inPot.size() == _inventionWanted.size()) {
            _inventingThisVisit = false;
            const bool whole = rules->getCalculatedSuccessChance() >= kWholeRecipeChance && rules->canAttempt();
            // A pot that makes no whole recipe is given back rather than cooked.
            if (!whole) {
                _failedInventions.insert(_inventionTarget);
                return close();
            }
            return tryTap("go_button") ? Status{} : close();
        }
        std::vector<InventorySection*> sections;
        collectSprites(*topScene(), sections);
        for (InventorySection* section : sections) {
            for (const auto& icon : section->getIngredientIcons()) {
                const auto& slot = icon ? icon->getInventorySlot() : nullptr;
                if (!slot || !slot->getSlotContent() || icon->isDisabled() || !isShown(*icon)) {
                    continue;
                }
                const std::string& id = slot->getSlotContent()->get_ingredientID().get_ingredientIDString();
                const engine::Sprite* picture = icon->entityPointer() ? icon->entityPointer()->sprite() : nullptr;
                if (picture != nullptr && !inPot.contains(id) &&
                    std::find(_inventionWanted.begin(), _inventionWanted.end(), id) != _inventionWanted.end()) {
                    const engine::Point at =
                        picture->viewTransform().apply({picture->naturalWidth() / 2, picture->naturalHeight() / 2});
                    return run(command(Verb::Drag, {at.x, at.y, kPotX, kPotY}));
                }
            }
        }
        // Not on this page of the larder: the next one, round to the first.
        if (++_inventionPages > InventorySection::kMaxPages || !tryTap("down_arrow")) {
            _failedInventions.insert(_inventionTarget);
            _inventingThisVisit = false;
            return close();
        }
        return {};
    }

    /// Improves the recipe shown by every unit the inventory holds of its ingredients, up to the screen's limit,
    /// then the next; in the opening, the lesson's one improvement.
    Status onUpgrade() {
        auto scene = controller<UpgradeRecipeScene>();
        if (scene && scene->isRevealing()) {
            return run(command(Verb::Wait, {1}));
        }
        if (!_visitingHome) {
            for (const char* name : {"increase_button_1", "increase_button_2", "increase_button_3"}) {
                (void)tryTap(name);
            }
            return tryTap("go_button") ? Status{} : close();
        }
        if (_upgradesThisVisit >= CampaignStrategy::kUpgradesPerVisit || _upgradeTries >= kUpgradeTries) {
            _upgradeTries = 0;
            return close();
        }
        ++_upgradeTries;
        // A recipe that would cook the last units of what the dish aimed at needs is left for another visit.
        if (scene && scene->currentRecipe() && _aim) {
            const std::map<std::string, int> held = larder();
            for (const std::string& id : _aim->ingredients) {
                const auto found = held.find(id);
                if (found != held.end() && found->second <= kUnitsPerPlace &&
                    scene->currentRecipe()->containsIngredient(id)) {
                    return tryTap("next_button") ? Status{} : close();
                }
            }
        }
        for (int place = 1; place <= kUpgradePlaces; ++place) {
            const std::string name = fmt::format("increase_button_{}", place);
            for (int unit = 0; unit < kUnitsPerPlace && tryTap(name); ++unit) {
            }
        }
        if (tryTap("go_button")) {
            ++_upgradesThisVisit;
            return {};
        }
        // Nothing of this recipe is in the inventory: the next one.
        return tryTap("next_button") ? Status{} : close();
    }

    /// A happening on the road asks the player to choose: the first answer is the kind one.
    /// An answer the happening does not take (it may cost what the player lacks) gives way to the other one.
    /// A happening may come straight back after an answer, as another screen: the presses are counted over all
    /// the happening's screens in a row, until the map or anything else shows.
    Status onEvent() {
        const int attempt = _eventPresses++;
        if (attempt < kPressesPerAnswer && tryTap("button_selection_1")) {
            return {};
        }
        if (attempt < 2 * kPressesPerAnswer && tryTap("button_selection_2")) {
            return {};
        }
        return leaveUnknown();
    }

    /// The list of fast journeys: the chosen city's cash price, scrolling down to it; any other visit closes it.
    Status onFastTravel() {
        auto scene = controller<FastTravelSelectionScene>();
        if (!scene || _fastTravelTo.empty()) {
            return close();
        }
        if (scene->isPaymentUnderWay()) {
            return {};
        }
        for (const auto& button : scene->buttons()) {
            if (!button || !button->location() || button->location()->get_locationID() != _fastTravelTo) {
                continue;
            }
            // The list hears presses for its rows itself; a price is pressed where it shows inside the list's band.
            const auto& price = button->cashButton();
            if (price && isShown(*price)) {
                const engine::Point middle =
                    price->viewTransform().apply({price->naturalWidth() / 2, price->naturalHeight() / 2});
                if (middle.y > FastTravelSelectionScene::kBandTop + kListRowMargin &&
                    middle.y < kDesignHeight - FastTravelSelectionScene::kBandBottomMargin - kListRowMargin) {
                    return pressWhereShown(*price);
                }
            }
        }
        if (++_fastTravelScrolls > kListScrolls || !tryTap("down_arrow")) {
            _fastTravelTo.clear();
            return close();
        }
        return {};
    }

    /// A question or a notice. The one that asks whether to pay for the chosen fast journey is answered yes; one
    /// that says sorry over a confirmed battle turned the school away from it.
    Status onNotice() {
        if (!_fastTravelTo.empty() && componentInStack<FastTravelSelectionScene>() && tryTap("left_button")) {
            _fastTravelTo.clear();
            return {};
        }
        auto top = topScene();
        auto layout = top ? top->getComponentFromChildren<engine::SceneLayout>() : nullptr;
        auto header = layout ? layout->find<engine::TextSprite>("header_label") : nullptr;
        if (header && header->text() == kRefusalHeader && !_confirmed.expired()) {
            _entryRefused = true;
        }
        return leaveUnknown();
    }

    /// The villain, hailed, offers the final fight: taken.
    Status onFightOffer() {
        if (tryTap("yes_button")) {
            _battleTown = "vedoz";
            return {};
        }
        return leaveUnknown();
    }

    Status onAwardsInvitation() {
        if (tryTap("attend_button")) {
            return {};
        }
        return leaveUnknown();
    }

    /// The awards show moves on one announcement at a time, at a press above its stage's foot.
    Status onAwardsShow() { return run(command(Verb::TapPoint, {kOnwardX, kShowY})); }

    /// A screen with no handler of its own: whatever closes it or moves it on, else the back button.
    Status leaveUnknown() {
        for (const char* name : {"close_button", "continue_button", "ok_button", "left_button", "confirm_button",
                                 "back_button", "cancel_button"}) {
            if (tryTap(name)) {
                return {};
            }
        }
        // Then the back button, a press low in the middle, and in turn each thing on the screen that listens.
        const int attempt = _unknownPresses++;
        if (attempt % 3 == 0) {
            return run(command(Verb::Back));
        }
        if (attempt % 3 == 1) {
            return onward();
        }
        const std::vector<engine::Point> points = _driver.reachablePoints(Driver::Reach::Listening);
        if (points.empty()) {
            return onward();
        }
        const engine::Point at = points[static_cast<std::size_t>(attempt / 3) % points.size()];
        if (_options.trace) {
            _err << fmt::format("campaign: on {}: press at {:.0f} {:.0f}\n", topName(), at.x, at.y);
        }
        return _driver.pressAt(at);
    }

    Status close() {
        if (tryTap("close_button")) {
            return {};
        }
        return run(command(Verb::Back));
    }

    // --- The map ------------------------------------------------------------------------------------------------

    Status freePlayOnMap() {
        auto map = controller<WorldMapScene>();
        auto locations = map ? map->getLocationManager() : nullptr;
        if (!locations) {
            return run(command(Verb::Wait, {1}));
        }
        const engine::Json where = saved("playerSaveData")["playerLocation"];
        const int col = static_cast<int>(where["col"].integer());
        const int row = static_cast<int>(where["row"].integer());
        auto current = locations->findMapLocationAt(col, row);
        _here = current ? current->get_locationID() : std::string();
        _hereLevel = current ? current->get_locationLevel() : 0;
        std::vector<CampaignStrategy::Town> towns;
        for (const auto& location : locations->getUnlockedLocations(true)) {
            const auto& competitions = location->getCompetitionArray();
            // A town whose battles were never drawn may still have some: it is worth the journey to find out.
            const int battles = competitions ? static_cast<int>(competitions->size()) : 1;
            towns.push_back({location->get_locationID(), location->get_col(), location->get_row(), battles,
                             location->getMarketCostCash(), promisedKind(*map, location->get_locationID()),
                             location->get_locationLevel()});
        }
        if (const auto airship = hideout()) {
            return hunt(*map, col, row, *airship);
        }
        _fastTravelTo.clear();
        planInvention(*map);
        // A whole dish in the larder is taken home to be invented at once; one try a battle.
        const bool dishReady = aimIsReady() && _inventedForBattle != _battles;
        if ((dishReady || _strategy.wantsToUpgrade(_battles - _battlesAtLastVisit)) && tryTap("base_scene_button")) {
            _inventedForBattle = _battles;
            _battlesAtLastVisit = _battles;
            _visitingHome = true;
            _upgradesThisVisit = 0;
            _upgradeOffers = 0;
            _trainedThisVisit = false;
            _inventedThisVisit = false;
            _upgradeTries = 0;
            return {};
        }
        // A journey once begun is kept to, so that the choice does not swing back and forth on the way; one
        // that takes too many legs is chosen afresh.
        std::optional<CampaignStrategy::Town> destination;
        for (const auto& town : towns) {
            if (town.id == _journeyTo && town.id != _here && _legsOnJourney < kLegsPerJourney) {
                destination = town;
            }
            // A market stop that so many legs did not reach is given up.
            if (town.id == _journeyTo && town.id == _shopStop && _legsOnJourney >= kLegsPerJourney) {
                _shopStop.clear();
            }
            // The market stop is where the journey was going: its market is visited before the journey goes on.
            if (town.id == _shopStop && town.id == _here) {
                destination = town;
            }
        }
        if (!destination) {
            destination = _strategy.chooseDestination(towns, col, row);
            _journeyTo = destination ? destination->id : std::string();
            _legsOnJourney = 0;
            _fastTravelOnJourney = true;
            // A market a little out of the way that sells what the dish aimed at needs is visited first.
            if (destination && _stoppedForBattle != _battles) {
                if (const auto stop = shoppingStop(*locations, towns, col, row, *destination)) {
                    destination = stop;
                    _journeyTo = stop->id;
                    _shopStop = stop->id;
                    _stoppedForBattle = _battles;
                }
            }
            if (_options.trace) {
                std::string offers;
                for (const auto& town : towns) {
                    if (town.bestKind > CampaignStrategy::kOrdinary) {
                        offers += fmt::format(" {}:{}", town.id, town.bestKind);
                    }
                }
                _err << fmt::format("campaign: day {}: from {} to {}; open:{}\n", _days, _here, _journeyTo, offers);
            }
        }
        if (!destination) {
            return Failure{"no town that the player may go to holds a battle"};
        }
        // A town whose cell the vehicle will not move towards, leg after leg, is left for a while.
        if (_stillLegs >= kStillLegsToGiveUp && destination->id != _here) {
            _stillLegs = 0;
            _strategy.noBattleAt(destination->id);
            _journeyTo.clear();
            _shopStop.clear();
            return run(command(Verb::Wait, {1}));
        }
        _promised = destination->bestKind;
        if (destination->id == _here) {
            // A town whose pop-up keeps showing no battle has none today, whatever its list said.
            if (++_triesHere > kTriesForABattle) {
                _triesHere = 0;
                _strategy.noBattleAt(_here);
                return run(command(Verb::Wait, {1}));
            }
            // A careful player fills its larder for inventing at the markets on its way, while the fees are safe:
            // for the dish it aims at, once a visit, and now and then for improving what it knows.
            const int cash = static_cast<int>(saved("playerSaveData")["cashResourceAmount"].integer());
            const std::string visit = fmt::format("{} {}", _here, _battles);
            const bool forTheDish = current && _shoppedOn != visit && !neededFrom(*current).empty() &&
                                    cash - destination->marketCost >= CampaignStrategy::kCashReserve;
            if ((forTheDish || _strategy.wantsToShopAt(destination->marketCost, cash, _battles - _lastShopping)) &&
                pressPopUpButton(&LocationPopUpSprite::marketButton)) {
                _lastShopping = _battles;
                _shoppedOn = visit;
                return {};
            }
            // A stop made only for its market goes on to where the battles are.
            if (_here == _shopStop) {
                _shopStop.clear();
                _journeyTo.clear();
                return run(command(Verb::Wait, {1}));
            }
            return battleHere(col, row);
        }
        // A long walk begins with a fast journey to the open city nearest its end, once a journey.
        if (_fastTravelOnJourney) {
            _fastTravelOnJourney = false;
            if (fastTravelTowards(*locations, col, row, destination->col, destination->row)) {
                return {};
            }
        }
        return travelTowards(col, row, destination->col, destination->row);
    }

    /// Opens the list of fast journeys for the open city nearest a cell when the journey there saves enough
    /// walking and the player can pay for it; says whether it did.
    bool fastTravelTowards(const LocationManager& locations, int col, int row, int toCol, int toRow) {
        auto map = controller<WorldMapScene>();
        const auto& player = map ? map->get_player() : nullptr;
        if (!player) {
            return false;
        }
        const int cash = static_cast<int>(saved("playerSaveData")["cashResourceAmount"].integer());
        std::vector<CampaignStrategy::Town> cities;
        for (const auto& city : locations.getUnlockedFastTravelLocations()) {
            if (city->getFastTravelCash() &&
                FastTravelManager::cashPriceFor(city->getFastTravelCashAmount(), *player) <= cash) {
                cities.push_back({city->get_locationID(), city->get_col(), city->get_row()});
            }
        }
        const auto city = CampaignStrategy::chooseFastTravel(cities, col, row, toCol, toRow);
        if (!city || !tryTap("fast_travel_button")) {
            return false;
        }
        if (_options.trace) {
            _err << fmt::format("campaign: day {}: fast travels to {} on the way to {} {}\n", _days, city->id, toCol,
                                toRow);
        }
        _fastTravelTo = city->id;
        _fastTravelScrolls = 0;
        _onLeg = false;
        return true;
    }

    /// A town on the way to `destination`, not far out of it, whose market sells what the dish aimed at still
    /// needs, when the destination's own market does not; the nearest such detour.
    std::optional<CampaignStrategy::Town> shoppingStop(const LocationManager& locations,
                                                       const std::vector<CampaignStrategy::Town>& towns, int col,
                                                       int row, const CampaignStrategy::Town& destination) {
        const auto marketOf = [&locations](const std::string& id) -> std::shared_ptr<MapLocation> {
            // Only a town already open takes the vehicle in; one still being unlocked does not.
            for (const auto& location : locations.getUnlockedLocations(false)) {
                if (location->get_locationID() == id) {
                    return location;
                }
            }
            return nullptr;
        };
        if (!_aim || aimIsReady()) {
            return std::nullopt;
        }
        if (const auto there = marketOf(destination.id); there && !neededFrom(*there).empty()) {
            return std::nullopt;
        }
        const int direct = CampaignStrategy::walk(col, row, destination.col, destination.row);
        std::optional<CampaignStrategy::Town> best;
        int bestWalk = 0;
        for (const auto& town : towns) {
            const auto market = marketOf(town.id);
            if (town.id == _here || !market || neededFrom(*market).empty()) {
                continue;
            }
            const int walk = CampaignStrategy::walk(col, row, town.col, town.row) +
                             CampaignStrategy::walk(town.col, town.row, destination.col, destination.row);
            if (walk <= direct + CampaignStrategy::kShoppingDetour && (!best || walk < bestWalk)) {
                best = town;
                bestWalk = walk;
            }
        }
        return best;
    }

    /// The cell of the villain's airship while a hunt for him runs, unless no cell to hail it from could be
    /// reached: then the player battles on until the search ends.
    std::optional<std::pair<int, int>> hideout() {
        auto map = controller<WorldMapScene>();
        auto search = map ? map->getVedozSearchManager() : nullptr;
        if (!search || !search->getHasVedozSearchStarted() || !search->getVedozLocation()) {
            return std::nullopt;
        }
        const std::pair airship{search->getVedozLocation()->getMapX(), search->getVedozLocation()->getMapY()};
        if (_approachFor != airship) {
            _approachFor = airship;
            _approach.reset();
            _unreachedApproaches.clear();
        }
        if (_unreachedApproaches.size() >= kHailingBlockCells - 1) {
            return std::nullopt;
        }
        return airship;
    }

    /// Whether the vehicle's own path search, spread over the whole map, finds a way on foot between two cells.
    /// Ground the map has not read yet counts as open, so a no is certain and a yes may still meet rock.
    static bool footpathBetween(const WorldMapScene& map, std::pair<int, int> from, std::pair<int, int> to) {
        const auto& tiles = map.get_tiledMap();
        if (!tiles) {
            return true;
        }
        const tiled::TiledMapPartition whole(0, 0, tiles->getNumOfColumns(), tiles->getNumOfRows());
        auto window = std::make_shared<PathfinderMap>(*tiles);
        window->updateMapDimensions(whole.getFromCol(), whole.getFromRow(), whole.getToCol(), whole.getToRow());
        const auto search = std::make_shared<MapPathfinder>();
        search->setNewPathfinderMap(std::move(window));
        search->setCurrentPartition(whole);
        return search->calculatePathTo(from.first, from.second, to.first, to.second).has_value();
    }

    /// The cell the hunt walks to, from which the airship can be hailed: the nearest the path search finds a way
    /// to, kept while the walk gets on, and given up for the next nearest one when leg after leg leaves the
    /// vehicle where it stood. Never the airship's own: the game takes a tap there for a hail only, and a hail
    /// from further off does nothing, so a walk that ended its legs there would stand still for good. None when
    /// no way on foot leads to any of them.
    std::optional<std::pair<int, int>> hailingCell(const WorldMapScene& map, int col, int row,
                                                   std::pair<int, int> airship) {
        using Cell = std::pair<int, int>;
        if (_approach && _stillLegs >= kStillLegsToGiveUp) {
            _unreachedApproaches.insert(*_approach);
            _approach.reset();
        }
        if (_approach) {
            return _approach;
        }
        std::vector<Cell> cells;
        for (int cols = -kHailingCells; cols <= kHailingCells; ++cols) {
            for (int rows = -kHailingCells; rows <= kHailingCells; ++rows) {
                const Cell cell{airship.first + cols, airship.second + rows};
                if (cell != airship && !_unreachedApproaches.contains(cell)) {
                    cells.push_back(cell);
                }
            }
        }
        std::stable_sort(cells.begin(), cells.end(), [col, row](const Cell& a, const Cell& b) {
            return CampaignStrategy::walk(col, row, a.first, a.second) <
                   CampaignStrategy::walk(col, row, b.first, b.second);
        });
        for (const Cell& cell : cells) {
            if (footpathBetween(map, {col, row}, cell)) {
                _approach = cell;
                break;
            }
            _unreachedApproaches.insert(cell);
        }
        _stillLegs = 0;
        return _approach;
    }

    /// Goes after the villain's airship: a fast journey to the open city nearest it when that saves a long walk
    /// or no way on foot leads there from here, then on foot until it is near enough to hail.
    Status hunt(const WorldMapScene& map, int col, int row, std::pair<int, int> airship) {
        const auto [shipCol, shipRow] = airship;
        if (CampaignStrategy::walk(col, row, shipCol, shipRow) <= kHailingCells) {
            _onLeg = false;
            return run(command(Verb::TapCell, {static_cast<double>(shipCol), static_cast<double>(shipRow)}));
        }
        const auto approach = hailingCell(map, col, row, airship);
        const std::string hunted = fmt::format("{} {}", shipCol, shipRow);
        if (_fastTravelledFor != hunted) {
            _fastTravelledFor = hunted;
            const int cash = static_cast<int>(saved("playerSaveData")["cashResourceAmount"].integer());
            // The cities the fast-travel list offers: towns, though open, have no fast journey.
            std::vector<CampaignStrategy::Town> cities;
            const auto offered = map.getLocationManager()->getUnlockedFastTravelLocations();
            for (const FastTravelDestination& destination : FastTravelSelectionScene::destinationsFrom(offered)) {
                if (const auto& city = destination.location; city && destination.cashPrice <= cash) {
                    cities.push_back({city->get_locationID(), city->get_col(), city->get_row()});
                }
            }
            if (const auto city =
                    CampaignStrategy::chooseFastTravel(cities, col, row, shipCol, shipRow, !approach.has_value());
                city && tryTap("fast_travel_button")) {
                _fastTravelTo = city->id;
                _fastTravelScrolls = 0;
                // What could not be reached was judged from here.
                _approach.reset();
                _unreachedApproaches.clear();
                return {};
            }
        }
        if (!approach) {
            return run(command(Verb::Wait, {1}));
        }
        return travelTowards(col, row, approach->first, approach->second);
    }

    /// Walks towards a cell one leg at a time, each leg short enough that its end shows on the map clear of its
    /// buttons; on the way the map is left alone until the vehicle stands still. Where water, a mountain or the
    /// edge of the path search's window lies between, a leg goes nowhere: its end is not tried again on this
    /// journey, and the next leg goes round, the way least walked yet that leads nearest the goal.
    Status travelTowards(int fromCol, int fromRow, int toCol, int toRow) {
        using Cell = std::pair<int, int>;
        if (_walkGoal != Cell{toCol, toRow}) {
            _walkGoal = {toCol, toRow};
            _walked.clear();
            _deadEnds.clear();
        }
        if (_onLeg) {
            const bool arrived = fromCol == _legCol && fromRow == _legRow;
            const bool stopped = fromCol == _lastCol && fromRow == _lastRow;
            _lastCol = fromCol;
            _lastRow = fromRow;
            _stillSteps = stopped ? _stillSteps + 1 : 0;
            if (!arrived && _stillSteps < kStillStepsToStop) {
                return run(command(Verb::Wait, {1}));
            }
            _onLeg = false;
            const bool moved = fromCol != _legFromCol || fromRow != _legFromRow;
            _stillLegs = moved ? 0 : _stillLegs + 1;
            // The goal itself is never given up: a town's cell may take a tap only once the way to it is clear.
            if (!moved && Cell{_legCol, _legRow} != _walkGoal) {
                _deadEnds.insert({_legCol, _legRow});
            }
        }
        ++_legsOnJourney;
        ++_walked[{fromCol, fromRow}];
        std::vector<Cell> ends;
        // Straight on, the map need not be centred on the vehicle: a leg whose end it does not show is shortened.
        for (int cols = kLegColumns, rows = kLegRows; cols > 0 || rows > 0; cols /= 2, rows /= 2) {
            ends.emplace_back(fromCol + std::clamp(toCol - fromCol, -cols, cols),
                              fromRow + std::clamp(toRow - fromRow, -rows, rows));
            for (const int stepCol : {-1, 0, 1}) {
                for (const int stepRow : {-1, 0, 1}) {
                    ends.emplace_back(fromCol + stepCol * cols, fromRow + stepRow * rows);
                }
            }
        }
        const auto cost = [&](const Cell& end) {
            const auto walked = _walked.find(end);
            return CampaignStrategy::walk(end.first, end.second, toCol, toRow) +
                   kRewalkCells * (walked == _walked.end() ? 0 : walked->second);
        };
        std::stable_sort(ends.begin(), ends.end(), [&](const Cell& a, const Cell& b) { return cost(a) < cost(b); });
        for (const Cell& end : ends) {
            if (end == Cell{fromCol, fromRow} || _deadEnds.contains(end)) {
                continue;
            }
            if (!run(command(Verb::TapCell, {static_cast<double>(end.first), static_cast<double>(end.second)}))) {
                if (end != _walkGoal) {
                    _deadEnds.insert(end);
                }
                continue;
            }
            _legCol = end.first;
            _legRow = end.second;
            _legFromCol = fromCol;
            _legFromRow = fromRow;
            _onLeg = true;
            _stillSteps = 0;
            return {};
        }
        // Hemmed in on every side the legs reach: start the journey's memory afresh.
        _deadEnds.clear();
        _walked.clear();
        return run(command(Verb::Wait, {1}));
    }

    /// Opens the battles of the town the player stands on: its pop-up's battle button, or its cell to show it.
    Status battleHere(int col, int row) {
        if (pressPopUpButton(&LocationPopUpSprite::battleButton)) {
            return {};
        }
        // The save names the town as soon as a walk to it starts, while the map still follows the vehicle on
        // its way there and may not show the town yet.
        if (!run(command(Verb::TapCell, {static_cast<double>(col), static_cast<double>(row)}))) {
            return run(command(Verb::Wait, {1}));
        }
        return {};
    }

    template <typename Button>
    Status pressPopUpButton(const std::shared_ptr<Button>& (LocationPopUpSprite::*which)() const) {
        std::vector<LocationPopUpSprite*> popUps;
        collectSprites(*topScene(), popUps);
        for (LocationPopUpSprite* popUp : popUps) {
            const auto& button = (popUp->*which)();
            if (button && pressOn(*button)) {
                return {};
            }
        }
        return Failure{"no pop-up shows that button"};
    }

    /// The days played so far, from the year and the day the map's calendar shows.
    void readCalendar() {
        auto map = controller<WorldMapScene>();
        const auto& calendar = map ? map->getCalendarManager() : nullptr;
        if (calendar) {
            const int played = (calendar->getCurrentYear() - 1) * calendar->getCalendarYear() +
                               static_cast<int>(calendar->getCurrentDay());
            _days = std::max(_days, played);
        }
    }

    // --- Reading ------------------------------------------------------------------------------------------------

    std::shared_ptr<engine::Entity> topScene() { return _driver.game()->runtime().director().topScene(); }

    std::string topName() {
        const std::vector<std::string> stack = _driver.sceneStack();
        return stack.empty() ? std::string() : stack.back();
    }

    /// The component of that kind in the highest scene of the stack that has one.
    template <typename T>
    std::shared_ptr<T> componentInStack() {
        const auto& scenes = _driver.game()->runtime().director().scenes();
        for (auto scene = scenes.rbegin(); scene != scenes.rend(); ++scene) {
            if (auto found = *scene ? (*scene)->template getComponentFromChildren<T>() : nullptr) {
                return found;
            }
        }
        return nullptr;
    }

    template <typename T>
    std::shared_ptr<T> controller() {
        auto top = topScene();
        auto component = top ? top->getComponentFromChildren<gantrel::SceneComponent>() : nullptr;
        return std::dynamic_pointer_cast<T>(component);
    }

    static bool isShown(const engine::Component& component) {
        for (const engine::Entity* at = component.entityPointer(); at != nullptr; at = at->parentPointer()) {
            if (const engine::Sprite* sprite = at->sprite();
                sprite != nullptr && (!sprite->isVisible() || sprite->alpha.get() <= 0)) {
                return false;
            }
        }
        return component.entityPointer() != nullptr;
    }

    /// A stored value as the game last saved it. The save is read once a frame at most: a step asks for it
    /// many times, and a grown school's save is long.
    const engine::Json& saved(const std::string& key) {
        auto& [frame, value] = _savedValues[key];
        if (frame != _driver.framesRun() || value.isMissing()) {
            auto stored = _driver.storedValue(key);
            value = stored ? *stored : engine::Json();
            frame = _driver.framesRun();
        }
        return value;
    }

    /// Whether the save marks the lesson that begins with that page as seen.
    bool hasSeen(const char* section) {
        for (const engine::Json& page : saved("clearedTutorialIDs").elements()) {
            if (page.text() == section) {
                return true;
            }
        }
        return false;
    }

    int recipeCount() {
        int count = 0;
        for (const engine::Json& chef : saved("playerSaveData")["recruitedChefs"].elements()) {
            count += static_cast<int>(chef["completeLearnedRecipes"].size());
        }
        return count;
    }

    // --- Acting -------------------------------------------------------------------------------------------------

    Status run(const DriveCommand& step) {
        if (_options.trace && step.verb != Verb::Wait) {
            static const std::map<Verb, const char*> verbs{
                {Verb::Await, "await"},      {Verb::TapName, "tap"}, {Verb::TapPoint, "tap"}, {Verb::Drag, "drag"},
                {Verb::TapCell, "tap-cell"}, {Verb::Back, "back"},   {Verb::Shot, "shot"},
            };
            const auto verb = verbs.find(step.verb);
            _err << fmt::format("campaign: {:.1f} s on {}: {} {}{}\n",
                                static_cast<double>(_driver.framesRun()) / Driver::kFramesPerSecond, topName(),
                                verb != verbs.end() ? verb->second : "do", step.name,
                                step.numbers.empty() ? std::string()
                                                     : fmt::format(" {}", fmt::join(step.numbers, " ")));
        }
        return _driver.play({step});
    }

    Status pressOn(const engine::Sprite& sprite) {
        Status pressed = _driver.pressOn(sprite);
        if (_options.trace && pressed) {
            const engine::Entity* entity = sprite.entityPointer();
            _err << fmt::format("campaign: {:.1f} s on {}: press {}\n",
                                static_cast<double>(_driver.framesRun()) / Driver::kFramesPerSecond, topName(),
                                entity != nullptr ? entity->name() : std::string("?"));
        }
        return pressed;
    }

    /// Presses the middle of a picture that does not take presses itself but lies under a screen that does.
    Status pressWhereShown(const engine::Sprite& sprite) {
        const engine::Point middle =
            sprite.viewTransform().apply({sprite.naturalWidth() / 2, sprite.naturalHeight() / 2});
        if (_options.trace) {
            _err << fmt::format("campaign: {:.1f} s on {}: press at {:.0f} {:.0f}\n",
                                static_cast<double>(_driver.framesRun()) / Driver::kFramesPerSecond, topName(),
                                middle.x, middle.y);
        }
        return _driver.pressAt(middle);
    }

    Status tap(const std::string& name) { return run(command(Verb::TapName, {}, name)); }

    /// Taps a placed object when the screen shows it where a press reaches it; says whether it did.
    bool tryTap(const std::string& name) {
        auto top = topScene();
        auto layout = top ? top->getComponentFromChildren<engine::SceneLayout>() : nullptr;
        if (!layout || layout->record(name) == nullptr) {
            return false;
        }
        auto entity = layout->findEntity(name);
        if (!entity || entity->isDisposed() || entity->sprite() == nullptr) {
            return false;
        }
        return static_cast<bool>(pressOn(*entity->sprite()));
    }

    Status watchForStuckScreen() {
        const std::vector<std::string> stack = _driver.sceneStack();
        const std::string shown = fmt::format("{}", fmt::join(stack, " "));
        if (shown != _lastStack) {
            _lastStack = shown;
            _stackSince = _driver.framesRun();
            return {};
        }
        const double minutes =
            static_cast<double>(_driver.framesRun() - _stackSince) / (Driver::kFramesPerSecond * kSecondsPerMinute);
        // The map is where free play lives: only the screens over it may hold the player.
        if (topName() != "WorldMapScene" && minutes >= kStuckMinutes) {
            return Failure{fmt::format("could not get past [{}] in {:.0f} simulated minutes", shown, minutes)};
        }
        return {};
    }

    void takeShot() {
        if (!_options.shot.empty() && _driver.game() != nullptr) {
            (void)run(command(Verb::Shot, {}, _options.shot.string()));
        }
    }

    Status fail(const std::string& why) {
        takeShot();
        const double minutes =
            static_cast<double>(_driver.framesRun()) / (Driver::kFramesPerSecond * kSecondsPerMinute);
        return Failure{fmt::format("seed {}, after {:.1f} simulated minutes, {} battles and {} wins, on [{}]: {}",
                                   _options.game.seed, minutes, _battles, _wins, _lastStack, why)};
    }

    const CampaignOptions& _options;
    std::ostream& _err;
    Discard _discard;
    Driver _driver;
    CampaignStrategy _strategy;
    std::map<std::string, Handler, std::less<>> _handlers;
    /// The stored values read, by key, with the frame they were read on.
    std::map<std::string, std::pair<std::int64_t, engine::Json>> _savedValues;

    std::string _outcome = "unfinished";
    int _days = 0;
    int _battles = 0;
    int _wins = 0;

    std::string _lastStack;
    std::weak_ptr<engine::Entity> _lastTop;
    std::int64_t _stackSince = 0;
    int _unknownPresses = 0;
    /// The screens already read, so that one results screen is counted and one choice made once. They are
    /// held weakly: a screen that has gone never matches the next one, wherever that one lies in memory.
    std::weak_ptr<BattleResultsScene> _countedResults;
    std::weak_ptr<RecipeSelectionScene> _chosenIn;
    std::weak_ptr<gantrel::SceneComponent> _confirmed;
    /// A notice turned the school away from the battle it confirmed.
    bool _entryRefused = false;
    int _eventPresses = 0;
    std::pair<int, int> _chosenCard;
    bool _continuedFromChoice = false;
    /// A notice came up over the round's choice after it was made: the round turned it down.
    bool _noticeOverChoice = false;
    std::weak_ptr<RecipeSelectionScene> _refusedIn;
    std::set<std::pair<int, int>> _refusedCards;
    std::set<const void*> _turnedCards;
    int _marketRounds = 0;
    /// Presses on the market's chef and sack since the last card turned.
    int _marketPresses = 0;
    std::size_t _inventionsTried = 0;
    std::string _here;
    int _hereLevel = 0;
    std::string _battleTown;
    int _battleLevel = 0;
    /// A visit home to improve recipes, and how far it got.
    bool _visitingHome = false;
    int _battlesAtLastVisit = 0;
    int _upgradesThisVisit = 0;
    int _upgradeOffers = 0;
    int _upgradeTries = 0;
    int _triesHere = 0;
    std::string _journeyTo;
    int _legsOnJourney = 0;
    bool _onLeg = false;
    int _legCol = 0;
    int _legRow = 0;
    int _lastCol = 0;
    int _lastRow = 0;
    int _stillSteps = 0;
    int _legFromCol = 0;
    /// Legs in a row that ended where they began.
    int _stillLegs = 0;
    int _legFromRow = 0;
    /// The goal of the walk under way, how often the vehicle stood on each cell on the way, and the leg ends that
    /// took it nowhere.
    std::pair<int, int> _walkGoal{-1, -1};
    std::map<std::pair<int, int>, int> _walked;
    std::set<std::pair<int, int>> _deadEnds;
    bool _optionsSet = false;
    bool _trainedThisVisit = false;
    /// A visit's invention: whether it is under way, the dish aimed at and its ingredients, the larder's pages
    /// turned looking for them, and the dishes whose pot did not make them.
    bool _inventedThisVisit = false;
    bool _inventingThisVisit = false;
    std::string _inventionTarget;
    std::vector<std::string> _inventionWanted;
    int _inventionPages = 0;
    /// The battle count at the last market visit.
    int _lastShopping = 0;
    std::set<std::string> _failedInventions;
    /// The dish aimed at for the next invention and the battle count it was chosen at; what each open market's
    /// goods cost to shop for; the town visited only for its market; the town and battle count of the last
    /// market visit for the dish; the battle count of the last visit home to invent it.
    std::optional<CampaignStrategy::Dish> _aim;
    int _aimedAt = -1;
    std::map<std::string, int> _roundsToBuy;
    std::string _shopStop;
    std::string _shoppedOn;
    int _inventedForBattle = -1;
    /// The themes each special battle showed when the school faced it, by the battle's id.
    std::map<std::string, ThemeList> _themesSeen;
    /// The recruit battles won, by id: their chefs were offered, taken or not.
    std::set<std::string> _recruitsWon;
    /// The battle count of the last journey that went by a market for the dish: one such stop between battles.
    int _stoppedForBattle = -1;
    int _trainingsThisVisit = 0;
    /// The battle last chosen from a list, and those whose confirmation turned the player away.
    std::shared_ptr<Competition> _enteredBattle;
    std::set<std::string> _refusedBattles;
    int _enteredKind = 0;
    /// The battle count until which the school grows on ordinary battles, after a special one was lost.
    int _growingUntil = 0;
    /// What the town chosen promised, and the towns whose lists did not show it, by the battle count then.
    int _promised = 0;
    std::map<std::string, int> _brokenPromises;
    /// The city of the fast journey under way, and the hunt (by the airship's cell) that already took one.
    std::string _fastTravelTo;
    int _fastTravelScrolls = 0;
    /// Scrolls of the battle list looking for the row chosen.
    int _listScrolls = 0;
    /// The journey under way may still begin with a fast journey.
    bool _fastTravelOnJourney = false;
    std::string _fastTravelledFor;
    /// The airship hunted, the cell walked to for hailing it, and those of its cells that the walk did not reach.
    std::pair<int, int> _approachFor{-1, -1};
    std::optional<std::pair<int, int>> _approach;
    std::set<std::pair<int, int>> _unreachedApproaches;
};

} // namespace

Status runCampaign(const CampaignOptions& options, std::ostream& out, std::ostream& err) {
    CampaignPlayer player(options, err);
    Status played = player.play();
    player.report(out);
    return played;
}

} // namespace brazemire::drive
