#pragma once

#include "brazemire/data/ids/ChefID.h"
#include "brazemire/data/ids/RecipeID.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::engine {
class Json;
class Random;
} // namespace brazemire::engine

namespace brazemire {

class AwardCategory;
class Chef;
class CompetitionRound;
class PvpCompetition;
class RecordsManager;
class Recipe;
class School;

/// Where the opponents of a battle come from. Only ids these tables know become opponents, character packs
/// or recipe pictures: an id that came from another player's device is never used as a file name.
struct OpponentTables {
    /// The opponent of the enemies table, shared with every battle that fights it.
    std::function<std::shared_ptr<Chef>(const ChefID&)> enemy;
    /// The name the enemies table gives that enemy, whatever an earlier battle called it; none for another id.
    std::function<std::optional<std::string>(const ChefID&)> enemyName;
    /// The chef of the chefs table as the table keeps it, which may be the player's own.
    std::function<std::shared_ptr<Chef>(const ChefID&)> chef;
    /// A chef of the chefs table that nobody else holds.
    std::function<std::shared_ptr<Chef>(const ChefID&)> freshChef;
    /// Whether the store sells that skin, by its bare name ("white" of "astrid_white"), for that chef.
    std::function<bool(const ChefID&, const std::string&)> knownSkin;
    /// A new recipe object of the recipes table; null for an id the table lacks.
    std::function<std::shared_ptr<Recipe>(const RecipeID&)> recipe;

    /// The run's tables.
    static OpponentTables of(RecordsManager& records);
};

/// Who a battle is fought against, and what it loads beyond the arena's own packs.
struct BattlePlan {
    /// The opponent of each round, in the order of the rounds.
    std::vector<std::shared_ptr<Chef>> opponents;
    /// Character packs of the opponents, the speakers and the judges, released again after the battle.
    std::vector<std::string> extraPacks;
    /// Pictures of the recipes the opponents cook that the school does not hold.
    std::vector<std::string> opponentPictures;
};

/// What the awards show loads beyond its own packs, released again on the way back to the world map.
struct AwardsShowPlan {
    /// Character packs of the nominees from outside the school, once each.
    std::vector<std::string> nomineePacks;
    /// Pictures of the nominated dishes the school does not hold.
    std::vector<std::string> recipePictures;
};

/// What the world map loads when it is entered from the title.
struct WorldEntryPlan {
    std::vector<std::string> packs;
    /// The pictures of the recipes the player's chefs know, kept for the whole run.
    std::vector<std::string> recipePictures;
};

/// The decisions of the module switches, apart from the screens they switch between.
class ModuleSwitchPlans {
public:
    /// The chef every battle can fall back on.
    static constexpr const char* kFallbackOpponent = "vedori";
    /// The one recipe a new game's chef knows.
    static constexpr const char* kStartingRecipe = "quiche_au_fromage";
    /// The saved music pool's entries that have a pack of their own ("bgm_" and the entry in lower case).
    static constexpr std::array<const char*, 7> kMusicPoolPacks{"Africa", "Asia",        "Europe",  "Indian",
                                                                "Latin",  "Middle_East", "Tropical"};

    /// From the player's save (absent for a new game) and the saved music pool (absent when none was kept).
    static WorldEntryPlan planTitleToWorld(const engine::Json& playerSave, const engine::Json& musicPool);

    /// A campaign battle of these rounds. Each opponent is readied for its round: named from the round's pool
    /// and taught the round's dishes.
    static BattlePlan planBattle(const std::vector<std::shared_ptr<CompetitionRound>>& rounds, const School& school,
                                 OpponentTables& tables, engine::Random& random);
    /// A battle in the arena. The opponent keeps its name and recipes: the battle reads the matched player's
    /// dish and power from the round, so only the dish's picture is loaded here. A chef or dish the matched
    /// player's device sent that our tables lack is replaced in the round by the row's own, its skin dropped.
    static BattlePlan planPvpBattle(PvpCompetition& round, const School& school, OpponentTables& tables,
                                    engine::Random& random);

    /// The show decided in these categories: the school's own chefs and dishes are loaded already.
    static AwardsShowPlan planAwardsShow(const std::vector<std::shared_ptr<AwardCategory>>& categories,
                                         const School& school);

    /// The packs a finished battle releases, in order: the arena's own, the extra packs, and the opponents'
    /// pictures. A chef of the school as the battle leaves it keeps its pack, as does the recruit: a chef
    /// recruited in a round before the last joins the school although the result names nobody, and the next
    /// battle draws every member from the pack it has held since joining.
    static std::vector<std::string> packsReleasedAfterBattle(const std::vector<std::string>& extraPacks,
                                                             const std::optional<std::string>& recruitedChefID,
                                                             const School* school);
};

} // namespace brazemire
