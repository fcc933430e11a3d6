#pragma once

#include "brazemire/computations/RulesContext.h"
#include "brazemire/objects/competition/CompetitionTheme.h"
#include "brazemire/objects/recipe/RecipeUpgradePoints.h"
#include "brazemire/scenes/kitchen_arena/managers/BattleArena.h"
#include "engine/Component.h"
#include "engine/Connection.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire {

class Battler;
class BattlerGroup;
class BattleRound;
class Chef;
class CompetitionRewards;
class CompetitionRound;
class Dish;
class DishJudgingResults;
class Judge;
class Player;
class Recipe;
class School;
class ThemeTag;

/// What the controller reads of the object the module switcher builds for a battle.
struct BattleEntry {
    /// One entry per round, round 1 first; a battle against another player has its arena round alone.
    std::vector<std::shared_ptr<CompetitionRound>> competitionsData;
    std::shared_ptr<Player> player;
    /// The opponent of each round, in the same order.
    std::vector<std::shared_ptr<Chef>> opponentArray;
    std::string currentCityID = "italy";
};

/// Runs one round of a cooking battle in the kitchen arena: dresses the kitchen, seats the judges, starts the
/// music, plays the arena's four sequences one after another and applies the rules between them (through a
/// `BattleRound`), then starts the next round in a fresh arena or hands the outcome back to the world map.
/// It lives on the arena scene's entity, where the sequences find it by kind.
class BattleManager final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 43;
    engine::ComponentKind kind() const override { return kKind; }

    static constexpr double kIntroDelaySeconds = 1;
    static constexpr double kRoundEndDelaySeconds = 1.05;
    static constexpr const char* kFirstBattleTutorial = "battle1_start";
    static constexpr const char* kUpgradeResultsTutorial = "base_upgrade_results1";
    static constexpr const char* kSecondBattleTutorial = "battle2_recipeselection";
    static constexpr const char* kTutorialChef = "vedori";
    static constexpr const char* kTutorialRecipes[] = {"pan_seared_foie_gras_with_figs_and_port", "coq_au_vin"};
    static constexpr const char* kBackgroundPrefix = "images/backgrounds/battle_kitchen_bg_";
    static constexpr const char* kChefTablePrefix = "images/objects/battle_kitchen_cheftable_";
    static constexpr const char* kJudgeTablePrefix = "images/objects/battle_kitchen_judgetable_";
    static constexpr const char* kDefaultKitchenArt = "default";
    /// The pack that holds the kitchen's venue art.
    static constexpr const char* kArenaPack = "kitchen_arena";
    static constexpr const char* kVedozTrack = "audio/bgm/Brazemire - Dever uza Vara's Theme";
    static constexpr const char* kBossTrack = "audio/bgm/Brazemire - Boss";
    static constexpr const char* kBattleTracks[] = {"audio/bgm/Brazemire - Battle Theme 1",
                                                    "audio/bgm/Brazemire - Battle Theme 2"};
    static constexpr const char* kVolumeKey = "overallBGMVolume";
    static constexpr double kDefaultVolume = 0.3;
    /// Packs the round no longer needs once cooking starts; the next arena loads them again.
    static constexpr const char* kCookingDisposedPacks[] = {"versus_intro_scene", "recipe_selection_scene",
                                                            "judges_showcase_scene"};
    static constexpr const char* kResultsDisposedPacks[] = {"judge_reaction_scene", "theme_discovery_scene"};

    /// `carryOver` is what the previous round handed on; none in round 1.
    BattleManager(std::weak_ptr<BattleArena> arena, BattleEntry entry,
                  std::shared_ptr<CarryOverBattleState> carryOver = nullptr);
    ~BattleManager() override;

    /// Reads the pictures that will dress the kitchen of round `roundNumber` (from 1) off the game's thread and
    /// proceeds once none is still being read: the arena's switch waits on it while its loading screen shows,
    /// so that the arena's first frame does not stall to read them.
    static void readKitchenAhead(engine::AssetLoader& assets, const BattleEntry& entry, int roundNumber,
                                 std::function<void()> proceed);

    /// Tests and tools hand in the rules' services; without them the controller takes the run's.
    using RulesContextMaker = std::function<RulesContext()>;
    void setRulesContextMaker(RulesContextMaker maker) { _rulesContextMaker = std::move(maker); }

    // The play chain; each stage starts the next when its sequence ends.
    void playIntroSequence();
    void playBattleSequence();
    void playJudgesReactionSequence();
    void playPostBattleSequence();
    void onBattleEnded();

    /// The recipe the player chose for this round, cooked by the current battler.
    void onPlayerSelectedRecipe(std::shared_ptr<Recipe> recipe);
    /// Shows the chosen chef, in the skin the chef wears, as the player's cook.
    void setupChefPlayerActor(const std::shared_ptr<Chef>& chef);
    /// The beaten opponent joins the school.
    void recruitNewChef(const std::shared_ptr<Chef>& chef);
    /// Loops the battle's track; the same one for every round of a battle.
    void playBattleBGM();
    /// Every later scoring of this round counts as won, whatever the judges say.
    void enableCheatAutoWin();

    // What the arena's sequences and screens read; empty until the controller has started.
    int get_currentRoundNumber() const { return _currentRoundNumber; }
    int get_maxNumOfRounds() const;
    const std::vector<std::shared_ptr<CompetitionRound>>& get_competitionsData() const {
        return _entry.competitionsData;
    }
    std::shared_ptr<CompetitionRound> getFirstCompetition() const;
    std::shared_ptr<CompetitionRound> getCurrentCompetition() const;
    const ThemeList& get_competitionThemesArray() const;
    const std::vector<std::shared_ptr<Judge>>& get_judgesArray() const;
    std::shared_ptr<School> get_playerSchool() const;
    std::shared_ptr<BattlerGroup> get_playerBattlerGroup() const;
    std::shared_ptr<BattlerGroup> get_opponentBattlerGroup() const;
    std::shared_ptr<Dish> get_playerDish() const;
    std::shared_ptr<Dish> get_opponentDish() const;
    std::shared_ptr<DishJudgingResults> get_playerDishJudgingResults() const;
    std::shared_ptr<DishJudgingResults> get_opponentDishJudgingResults() const;
    int get_playerCompetitionTagHitCount() const;
    const std::vector<std::shared_ptr<ThemeTag>>& get_recentlyUnlockedTags() const;
    std::optional<RecipeUpgradePoints> getRecipeUpgradePoints() const;
    std::shared_ptr<Battler> get_battleWinner() const;
    bool get_hasPlayerWon() const;
    std::shared_ptr<CompetitionRewards> get_gereratedRewards() const;
    const std::string& get_cookingBattleThemeString() const { return _cookingBattleThemeString; }
    /// The rules of this round; null before the controller has started.
    const std::shared_ptr<BattleRound>& round() const { return _round; }
    std::shared_ptr<BattleArena> arena() const { return _arena.lock(); }
    /// The rules' services of this round, for screens that show what the rules would make of a recipe; null
    /// before the controller has started.
    const RulesContext* rulesContext() const { return _rulesContext ? &*_rulesContext : nullptr; }

protected:
    void onStart() override;
    void onDispose() override;

private:
    /// A placed picture that the venue's art dresses, the battle's first round's art or this round's, and the
    /// point of the picture that stays where the layout put it, as fractions of its size.
    struct KitchenDressing {
        const char* object;
        const char* prefix;
        bool byFirstRound;
        double anchorX;
        double anchorY;
    };
    static constexpr KitchenDressing kKitchenDressings[] = {{"background_image", kBackgroundPrefix, true, 0.5, 0.5},
                                                            {"cooking_table_1", kChefTablePrefix, false, 1, 0},
                                                            {"cooking_table_2", kChefTablePrefix, false, 0, 0},
                                                            {"judges_table", kJudgeTablePrefix, false, 0.5, 0}};
    /// The picture a dressing takes in round `roundNumber`: its venue's own, or the default where the venue has
    /// none of that kind.
    static std::string kitchenPicture(const engine::AssetLoader& assets, const KitchenDressing& dressing,
                                      const BattleEntry& entry, int roundNumber);

    void makeRulesContext();
    void dressKitchen();
    void grantTutorialRecipes();
    void showOpponentChef();
    void seatJudgeActors();
    void listenForCheatKey();
    void scheduleIntroduction();
    void showEntryCostToasts();
    void chooseBattleTrack();
    void startStage(BattleStage stage, void (BattleManager::*next)());
    void disposePacks(const char* const* names, std::size_t count);
    void goToNextRound();
    void endBattle();
    void reportWonBattles();

    std::weak_ptr<BattleArena> _arena;
    BattleEntry _entry;
    std::shared_ptr<CarryOverBattleState> _carryOverBattleState;
    RulesContextMaker _rulesContextMaker;
    std::optional<RulesContext> _rulesContext;
    std::shared_ptr<BattleRound> _round;
    int _currentRoundNumber = 1;
    std::string _cookingBattleThemeString;
    std::optional<std::string> _newlyRecruitedID;
    bool _hasEndedBattle = false;
    bool _hasScored = false;
    engine::Connection _keySC;
};

} // namespace brazemire
