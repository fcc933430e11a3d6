#pragma once

#include "brazemire/save_state/WorldSceneSavedState.h"
#include "engine/Component.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::engine {
class AssetLoader;
class Entity;
} // namespace brazemire::engine

namespace brazemire::gantrel {
class SceneComponent;
class SceneManager;
} // namespace brazemire::gantrel

namespace brazemire {

class Competition;
class CompetitionRound;
class DuzozoStatsManager;
class GameScoreManager;
class Player;
class PvpCompetition;
class School;
class WorldMapScene;
struct BattlePlan;
struct BattleResultState;
struct DuzozoResultState;

/// The one way the game moves between its modules (title, world map, battle, awards show, home base), which never share
/// the scene stack. Each switch replaces the whole stack behind a loading screen, loads what the module
/// needs, releases what the module left behind no longer needs, and carries across what must survive: the
/// battle's opponents and rules into the arena, the profile and the vehicle's cell and the outcome back.
///
/// The switches are static; what they carry between one another lives in the instance on the root, which
/// belongs to the run, so the next game of the same process starts from nothing.
class ModuleSwitchManager final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 163;
    engine::ComponentKind kind() const override { return kKind; }

    static constexpr double kFadeSeconds = 0.7;
    static constexpr const char* kWorldLoadingAnimation = "world";
    static constexpr std::array<const char*, 2> kBattleLoadingAnimations{"vedoz", "battle"};
    static constexpr std::array<const char*, 2> kBaseLoadingAnimations{"base", "ingredient"};

    /// New game and Continue: the world map starts from the save, or from a fresh profile without one.
    static void switchFromTitleToWorld(engine::AssetLoader& assets, gantrel::SceneManager& scenes);
    /// The title's way onto the world map: New game and Continue end here.
    static void enterWorldFromTitle(gantrel::SceneComponent& title);
    /// Into a campaign battle of these rounds, from the world map that offered it.
    static void switchFromWorldToBattle(engine::AssetLoader& assets,
                                        const std::vector<std::shared_ptr<CompetitionRound>>& rounds,
                                        gantrel::SceneManager& scenes, WorldMapScene& worldMap);
    /// Into a battle in the arena against a matched player or the game. False, switching nothing, when the run
    /// lacks what the battle needs: the round, the player's school or the tables.
    static bool switchFromWorldToPvp(engine::AssetLoader& assets, const std::shared_ptr<PvpCompetition>& round,
                                     gantrel::SceneManager& scenes, WorldMapScene& worldMap);
    /// Back from either kind of battle, with how it ended.
    static void switchFromBattleToWorld(engine::AssetLoader& assets, gantrel::SceneManager& scenes,
                                        std::shared_ptr<BattleResultState> result);
    /// Into the yearly awards show the player accepted: the show is decided here, from the statistics of the
    /// year that is ending, and the packs of its outside nominees and their dishes' pictures are loaded. False,
    /// switching nothing, when the run lacks what a show needs.
    static bool switchFromWorldToDuzozo(engine::AssetLoader& assets, const std::shared_ptr<Player>& player,
                                        std::shared_ptr<DuzozoStatsManager> duzozoStatsManager, int duzozoAwardsYear);
    /// Back from the awards show, with what the player's chefs won.
    static void switchFromDuzozosToWorld(gantrel::SceneManager& scenes, std::shared_ptr<DuzozoResultState> result);

    /// Into the home base, with the world map's statistics and score, which the base hands on. The world map's
    /// packs stay loaded for the way back.
    static void switchFromWorldToBase(gantrel::SceneManager& scenes, std::shared_ptr<Player> player,
                                      std::shared_ptr<DuzozoStatsManager> duzozoStatsManager,
                                      std::shared_ptr<GameScoreManager> gameScoreManager);
    /// Back from the home base onto a new world map, which reads the profile from the save.
    static void switchFromBaseToWorld(gantrel::SceneManager& scenes, const std::shared_ptr<Player>& player);

    /// The run's switcher, made on the root the first time it is needed.
    static std::shared_ptr<ModuleSwitchManager> forRun(engine::Entity& anyEntity);

    /// What the last switch into a battle kept of the world map.
    const std::shared_ptr<WorldSceneSavedState>& getWorldSceneSavedState() const { return _worldSceneSavedState; }
    /// The packs the battle under way loads beyond the arena's own; none outside a battle.
    const std::optional<std::vector<std::string>>& getAdditionalLoadedAssetsToWorld() const {
        return _additionalLoadedAssetsToWorld;
    }

    /// The bookkeeping of a switch into a battle: the world map is kept and the battle's extra packs noted.
    void enterBattle(std::shared_ptr<WorldSceneSavedState> kept, std::vector<std::string> extraPacks);
    /// The bookkeeping of the way back: the packs to release now, in order, sparing those of the school's
    /// members; the extra packs are forgotten.
    std::vector<std::string> leaveBattle(const std::optional<std::string>& recruitedChefID, const School* school);

private:
    /// Into a battle of the planned opponents: keeps the world map, saves, and switches to the arena.
    static void switchToArena(engine::AssetLoader& assets, gantrel::SceneManager& scenes, WorldMapScene& worldMap,
                              std::vector<std::shared_ptr<CompetitionRound>> rounds, BattlePlan plan);

    std::shared_ptr<WorldSceneSavedState> _worldSceneSavedState;
    std::optional<std::vector<std::string>> _additionalLoadedAssetsToWorld = std::vector<std::string>{};
    std::vector<std::string> _additionalLoadedAssetsFromDuzozos;
    /// An arena round's competition is made for its one fight and held by nothing else; the way back still
    /// reads it from the round, so it is kept until the next battle.
    std::shared_ptr<Competition> _arenaCompetition;
};

} // namespace brazemire
