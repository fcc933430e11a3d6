/*
 * Moves the game between the title, the world map, the kitchen arena, the awards show and the
 * base, each time with a fade and a loading scene. A switch checks what it needs, plans the packs
 * and pictures, and hands the new scene to the scene manager, in some cases with work to do before
 * that scene is built. One instance on the root entity remembers what a way back needs: the
 * world's state, the extra packs of a battle and those of the show. Ways into and out of the arena
 * and the show therefore belong together: the way back releases what the way in noted.
 */
#include "brazemire/managers/module_managers/ModuleSwitchManager.h"

#include "brazemire/data/records/PvpCompetition.h"
#include "brazemire/data/records/TableFiles.h"
#include "brazemire/managers/AssetPacksManager.h"
#include "brazemire/managers/RecipeAssetsManager.h"
#include "brazemire/managers/RecordsManager.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/managers/TimestampManager.h"
#include "brazemire/managers/module_managers/ModuleSwitchPlans.h"
#include "brazemire/map/travel/map_objects/player/PlayerMapObject.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/school/AwardGivingBody.h"
#include "brazemire/save_state/BattleResultState.h"
#include "brazemire/save_state/DuzozoResultState.h"
#include "brazemire/save_state/PreBattleRequirementsData.h"
#include "brazemire/scenes/base_scene/BaseScene.h"
#include "brazemire/scenes/duzozo_awards_scene/DuzozoAwardsScene.h"
#include "brazemire/scenes/kitchen_arena/KitchenArenaScene.h"
#include "brazemire/scenes/loading_scene/LoadingScene.h"
#include "brazemire/scenes/world_map_scene/WorldMapScene.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/FadeTransition.h"
#include "engine/Json.h"
#include "engine/Random.h"
#include "engine/RuntimeServices.h"
#include "gantrel/scenes/SceneComponent.h"
#include "gantrel/scenes/SceneManager.h"

namespace brazemire {

namespace {

std::shared_ptr<engine::FadeTransition> fade() {
    return std::make_shared<engine::FadeTransition>(ModuleSwitchManager::kFadeSeconds);
}

// This overload takes the fixed pack lists, whose length is part of their type; the next one takes
// lists put together at run time.
template <std::size_t N>
void release(engine::AssetLoader& assets, const std::array<const char*, N>& packs) {
    for (const char* pack : packs) {
        assets.releasePack(pack);
    }
}

void release(engine::AssetLoader& assets, const std::vector<std::string>& packs) {
    for (const auto& pack : packs) {
        assets.releasePack(pack);
    }
}

// Writes the profile as it stands at the call, so it belongs after the last change and before the
// next scene reads the save. Without a save manager nothing is written.
void savePlayer(engine::Entity& anyEntity, Player& player) {
    if (auto saves = engine::getRootComponent<SaveManager>(anyEntity)) {
        saves->savePlayerData(player.generateSaveData());
    }
}

// The service is used without a check, so the root has to carry RuntimeServices before a switch
// that draws at random.
engine::Random& runRandom(engine::Entity& anyEntity) {
    return engine::getRootComponent<engine::RuntimeServices>(anyEntity)->random();
}

std::shared_ptr<RecordsManager> runRecords(engine::Entity& anyEntity) {
    return engine::getRootComponent<RecordsManager>(anyEntity);
}

} // namespace

// Finds the manager on the topmost entity or adds one there. Whichever entity a switch starts
// from, it reaches the same instance, and so finds what an earlier switch noted.
std::shared_ptr<ModuleSwitchManager> ModuleSwitchManager::forRun(engine::Entity& anyEntity) {
    engine::Entity& root = anyEntity.topmost();
    if (auto kept = root.getComponent<ModuleSwitchManager>()) {
        return kept;
    }
    auto made = std::make_shared<ModuleSwitchManager>();
    root.addComponent(made);
    return made;
}

// Replaces whatever an earlier battle left, both the world's state and the pack list.
void ModuleSwitchManager::enterBattle(std::shared_ptr<WorldSceneSavedState> kept, std::vector<std::string> extraPacks) {
    _worldSceneSavedState = std::move(kept);
    _additionalLoadedAssetsToWorld = std::move(extraPacks);
}

// The recruit and the school are passed on to the choice of packs, as a chef who joined may still
// need theirs. The list is then forgotten, so a second call without a new battle starts from an
// empty one; the world's state stays.
std::vector<std::string> ModuleSwitchManager::leaveBattle(const std::optional<std::string>& recruitedChefID,
                                                          const School* school) {
    auto released = ModuleSwitchPlans::packsReleasedAfterBattle(
        _additionalLoadedAssetsToWorld.value_or(std::vector<std::string>{}), recruitedChefID, school);
    _additionalLoadedAssetsToWorld.reset();
    return released;
}

// Looks up the loader and the scene manager from the title's entity; if either is missing, the
// game stays on the title.
void ModuleSwitchManager::enterWorldFromTitle(gantrel::SceneComponent& title) {
    engine::Entity* entity = title.entityPointer();
    if (entity == nullptr) {
        return;
    }
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entity);
    auto scenes = engine::getRootComponent<gantrel::SceneManager>(*entity);
    if (assets && scenes) {
        switchFromTitleToWorld(*assets, *scenes);
    }
}

// Reads the player's save first and the music pool second, because the plan needs both. Only then
// are packs chosen and the scene switched.
void ModuleSwitchManager::switchFromTitleToWorld(engine::AssetLoader& assets, gantrel::SceneManager& scenes) {
    engine::Entity* root = scenes.entityPointer();
    auto saves = root != nullptr ? engine::getRootComponent<SaveManager>(*root) : nullptr;
    if (!saves) {
        return;
    }
    // The first callback owns this manager because the second read needs it as an argument. The
    // loader, the scenes and the saves are held weakly and looked up again at each step; if one
    // has gone meanwhile, the switch is dropped without a word.
    auto self = forRun(*root);
    // These weak pointers are of the base type Component, hence the static casts wherever they are
    // locked.
    const std::weak_ptr<engine::Component> weakAssets = assets.weak_from_this();
    const std::weak_ptr<engine::Component> weakScenes = scenes.weak_from_this();
    const std::weak_ptr<SaveManager> weakSaves = saves;
    // Both reads answer on later frames; the switch starts once the second has.
    saves->loadPlayerData(*self, [self, weakAssets, weakScenes, weakSaves](const engine::Json& playerSave) {
        auto savesNow = weakSaves.lock();
        if (!savesNow) {
            return;
        }
        savesNow->loadBGMMusicPool(*self, [weakAssets, weakScenes, playerSave](const engine::Json& musicPool) {
            auto assetsNow = std::static_pointer_cast<engine::AssetLoader>(weakAssets.lock());
            auto scenesNow = std::static_pointer_cast<gantrel::SceneManager>(weakScenes.lock());
            if (!assetsNow || !scenesNow) {
                return;
            }
            const auto plan = ModuleSwitchPlans::planTitleToWorld(playerSave, musicPool);
            auto manifest =
                RecipeAssetsManager::generateManifest(plan.recipePictures, RecipeAssetsManager::kPlayerRecipesPack);
            // The build waits for `proceed`, so it has to be called on each path. With the loader
            // or the records missing it is called directly, otherwise it is handed to the table
            // load.
            auto beforeBuild = [weakAssets](std::function<void()> proceed) {
                auto loader = std::static_pointer_cast<engine::AssetLoader>(weakAssets.lock());
                auto records = loader ? runRecords(*loader->entityPointer()) : nullptr;
                if (!loader || !records) {
                    proceed();
                    return;
                }
                // The world map is built once every table exists; a second visit finds them built.
                records->loadAllRecords(std::make_shared<PackTableFiles>(*loader), std::move(proceed));
                release(*loader, AssetPacksManager::titleSceneToDispose);
            };
            scenesNow->switchScene(std::make_shared<WorldMapScene>(), fade(),
                                   std::make_shared<LoadingScene>(kWorldLoadingAnimation, true), plan.packs,
                                   std::move(manifest), std::move(beforeBuild));
        });
    });
}

// Does nothing without a player, a school, the records or at least one round. The checks come
// before the first change, so a refused switch leaves the noted state as it was.
void ModuleSwitchManager::switchFromWorldToBattle(engine::AssetLoader& assets,
                                                  const std::vector<std::shared_ptr<CompetitionRound>>& rounds,
                                                  gantrel::SceneManager& scenes, WorldMapScene& worldMap) {
    const auto& player = worldMap.get_player();
    auto records = runRecords(assets.entityPointer()->topmost());
    if (!player || !player->getSchool() || !records || rounds.empty()) {
        return;
    }
    auto tables = OpponentTables::of(*records);
    auto plan = ModuleSwitchPlans::planBattle(rounds, *player->getSchool(), tables, runRandom(*assets.entityPointer()));
    // An ordinary battle has no competition behind it; one left by an earlier PvP round would
    // otherwise still be noted during this battle.
    forRun(assets.entityPointer()->topmost())->_arenaCompetition.reset();
    switchToArena(assets, scenes, worldMap, rounds, std::move(plan));
}

// Refuses under the same conditions as an ordinary battle, but reports it, so the caller can tell
// whether the round began.
bool ModuleSwitchManager::switchFromWorldToPvp(engine::AssetLoader& assets,
                                               const std::shared_ptr<PvpCompetition>& round,
                                               gantrel::SceneManager& scenes, WorldMapScene& worldMap) {
    const auto& player = worldMap.get_player();
    auto records = runRecords(assets.entityPointer()->topmost());
    if (!round || !player || !player->getSchool() || !records) {
        return false;
    }
    auto tables = OpponentTables::of(*records);
    auto plan =
        ModuleSwitchPlans::planPvpBattle(*round, *player->getSchool(), tables, runRandom(*assets.entityPointer()));
    // Noted before the switch, so that the competition this round belongs to can be found while
    // the arena runs.
    forRun(assets.entityPointer()->topmost())->_arenaCompetition = round->getCompetitionParent();
    switchToArena(assets, scenes, worldMap, {round}, std::move(plan));
    return true;
}

// The shared second half of both ways into the arena. It uses the player without a check, since
// both callers have already refused a missing one.
void ModuleSwitchManager::switchToArena(engine::AssetLoader& assets, gantrel::SceneManager& scenes,
                                        WorldMapScene& worldMap, std::vector<std::shared_ptr<CompetitionRound>> rounds,
                                        BattlePlan plan) {
    engine::Entity& root = assets.entityPointer()->topmost();
    const auto& player = worldMap.get_player();

    auto preBattle = std::make_shared<PreBattleRequirementsData>();
    preBattle->competitionsData = std::move(rounds);
    preBattle->player = player;
    // Only the opponents leave the plan here; its packs and pictures are still needed further
    // down.
    preBattle->opponentArray = std::move(plan.opponents);
    preBattle->areAdsDisabled = player->getAdsDisabled();

    auto kept = std::make_shared<WorldSceneSavedState>();
    kept->player = player;
    const auto& vehicle = worldMap.get_playerMapObject();
    // If the map object is missing or has no coordinate, the player comes back at the map's start
    // position.
    kept->playerPosition = (vehicle ? vehicle->getCurrentCoordinate() : std::nullopt)
                               .value_or(MapCoordinate{WorldMapScene::kStartColumn, WorldMapScene::kStartRow});

    auto packs = AssetPacksManager::copyOf(AssetPacksManager::kitchenArenaSceneToLoad);
    // The extra packs are copied into the load list before the next line moves them away; the
    // other way round, they would never be loaded. With, say, 5 arena packs and 2 extra ones, 7
    // are loaded and 2 are noted for release.
    packs.insert(packs.end(), plan.extraPacks.begin(), plan.extraPacks.end());
    forRun(root)->enterBattle(std::move(kept), std::move(plan.extraPacks));
    // Saved before the battle begins, so the save holds the profile as it was on the map.
    savePlayer(root, *player);
    if (auto clock = engine::getRootComponent<TimestampManager>(root)) {
        clock->saveCurrentTimestamp();
    }

    auto manifest =
        RecipeAssetsManager::generateManifest(plan.opponentPictures, RecipeAssetsManager::kOpponentRecipesPack);
    // The drawn number is used directly as an index, so it has to stay below the length of the
    // array.
    const char* animation =
        kBattleLoadingAnimations[static_cast<std::size_t>(runRandom(root).below(kBattleLoadingAnimations.size()))];
    auto arena = std::make_shared<KitchenArenaScene>(preBattle, worldMap.getDuzozoStatsManager());
    // Taken in a statement of its own: inside the call below, the arena could already have been
    // moved away when it is asked, as the order of arguments isn't fixed.
    auto readAhead = arena->readKitchenAhead(assets);
    scenes.switchScene(std::move(arena), fade(), std::make_shared<LoadingScene>(animation), std::move(packs),
                       std::move(manifest), std::move(readAhead));
    // The loading screen has taken the map's place, so its pictures can go before the arena's are read rather
    // than after: the two sets never lie in memory together.
    release(assets, AssetPacksManager::worldMapSceneToDispose);
    assets.letGoOfFirstUse("battle_selection_scene", AssetPacksManager::copyOf(AssetPacksManager::battleChoicePanel));
}

// Saves the outcome, gives the new map its old state and the battle's result, and then switches.
// Without a kept state nothing is saved and the choice of packs gets no school.
void ModuleSwitchManager::switchFromBattleToWorld(engine::AssetLoader& assets, gantrel::SceneManager& scenes,
                                                  std::shared_ptr<BattleResultState> result) {
    engine::Entity& root = assets.entityPointer()->topmost();
    auto self = forRun(root);
    const auto& kept = self->getWorldSceneSavedState();
    // The battle changed this very profile: the save holds its outcome before the world map reads it.
    if (kept && kept->player) {
        savePlayer(root, *kept->player);
    }
    auto worldMap = std::make_shared<WorldMapScene>();
    worldMap->loadSavedState(kept);
    // Copied out first, because the next line gives the result away to the world map.
    const auto recruit = result ? result->recruitedChefID : std::nullopt;
    worldMap->carryOverBattleResultsState(std::move(result));
    // The kept profile is the one the battle changed: its school holds every recruit of the battle's rounds.
    const auto school = kept && kept->player ? kept->player->getSchool() : nullptr;
    // The list is settled now, but the packs are released only in the callback, just before the
    // world map is built.
    auto released = self->leaveBattle(recruit, school.get());
    const std::weak_ptr<engine::Component> weakAssets = assets.weak_from_this();
    scenes.switchScene(worldMap, fade(), std::make_shared<LoadingScene>(kWorldLoadingAnimation),
                       AssetPacksManager::copyOf(AssetPacksManager::worldMapSceneToLoad), std::nullopt,
                       [weakAssets, released](const std::function<void()>& proceed) {
                           // Without a loader there is nothing to release, yet the build still has
                           // to go on.
                           if (auto loader = std::static_pointer_cast<engine::AssetLoader>(weakAssets.lock())) {
                               release(*loader, released);
                           }
                           proceed();
                       });
}

// Returns false, with nothing saved or noted, if the scene manager, the player, the school or the
// records are missing.
bool ModuleSwitchManager::switchFromWorldToDuzozo(engine::AssetLoader& assets, const std::shared_ptr<Player>& player,
                                                  std::shared_ptr<DuzozoStatsManager> duzozoStatsManager,
                                                  int duzozoAwardsYear) {
    engine::Entity* entity = assets.entityPointer();
    auto scenes = entity != nullptr ? engine::getRootComponent<gantrel::SceneManager>(*entity) : nullptr;
    if (!scenes || !player || !player->getSchool() || !runRecords(entity->topmost())) {
        return false;
    }
    engine::Entity& root = entity->topmost();
    auto body = std::make_shared<AwardGivingBody>(player, std::move(duzozoStatsManager), duzozoAwardsYear);
    // Has to run before the award categories are read for the plan in the next line.
    body->setup(assets);
    auto plan = ModuleSwitchPlans::planAwardsShow(body->getAwardCategories(), *player->getSchool());
    auto packs = AssetPacksManager::copyOf(AssetPacksManager::duzozoAwardsSceneToLoad);
    packs.insert(packs.end(), plan.nomineePacks.begin(), plan.nomineePacks.end());
    // Moved only after the line above has copied the names into the load list. The way back takes
    // them from here.
    forRun(root)->_additionalLoadedAssetsFromDuzozos = std::move(plan.nomineePacks);
    // The world map after the show reads the profile from the save.
    savePlayer(root, *player);
    auto manifest = RecipeAssetsManager::generateManifest(plan.recipePictures, RecipeAssetsManager::kDuzozoRecipesPack);
    // The show comes back through switchFromDuzozosToWorld.
    scenes->switchScene(std::make_shared<DuzozoAwardsScene>(std::move(body)), fade(), std::make_shared<LoadingScene>(),
                        std::move(packs), std::move(manifest));
    return true;
}

void ModuleSwitchManager::switchFromDuzozosToWorld(gantrel::SceneManager& scenes,
                                                   std::shared_ptr<DuzozoResultState> result) {
    engine::Entity* root = scenes.entityPointer();
    // Looks on the scene manager's own entity only, so the loader has to sit beside it; otherwise
    // the show isn't left.
    auto assets = root != nullptr ? root->getComponent<engine::AssetLoader>() : nullptr;
    if (!assets) {
        return;
    }
    auto self = forRun(*root);
    auto worldMap = std::make_shared<WorldMapScene>();
    worldMap->setDuzozoResultsState(std::move(result));
    // Taking the list empties it, so the same nominees' packs aren't released again after a later
    // show.
    auto nominees = std::exchange(self->_additionalLoadedAssetsFromDuzozos, {});
    const std::weak_ptr<engine::Component> weakAssets = assets;
    // No packs are asked for, unlike after a battle: the way into the show doesn't release the
    // world map's packs.
    scenes.switchScene(worldMap, fade(), std::make_shared<LoadingScene>(kWorldLoadingAnimation), {}, std::nullopt,
                       [weakAssets, nominees](const std::function<void()>& proceed) {
                           if (auto loader = std::static_pointer_cast<engine::AssetLoader>(weakAssets.lock())) {
                               // Three groups go: the show's fixed packs, the pack of recipe
                               // pictures generated for it, and the nominees' packs noted on the
                               // way in.
                               release(*loader, AssetPacksManager::duzozoAwardsSceneToDispose);
                               loader->releasePack(RecipeAssetsManager::kDuzozoRecipesPack);
                               release(*loader, nominees);
                           }
                           proceed();
                       });
}

// Goes to the base without loading or releasing packs here, so nothing has to be noted for the way
// back.
void ModuleSwitchManager::switchFromWorldToBase(gantrel::SceneManager& scenes, std::shared_ptr<Player> player,
                                                std::shared_ptr<DuzozoStatsManager> duzozoStatsManager,
                                                std::shared_ptr<GameScoreManager> gameScoreManager) {
    engine::Entity* root = scenes.entityPointer();
    if (root == nullptr || !player) {
        return;
    }
    // Has to come before the player is moved into the base scene below.
    savePlayer(*root, *player);
    const char* animation =
        kBaseLoadingAnimations[static_cast<std::size_t>(runRandom(*root).below(kBaseLoadingAnimations.size()))];
    scenes.switchScene(
        std::make_shared<BaseScene>(std::move(player), std::move(duzozoStatsManager), std::move(gameScoreManager)),
        fade(), std::make_shared<LoadingScene>(animation));
}

// A missing player only skips the save; the switch still takes place. The new world map is given
// neither a player nor a kept state, so changes made in the base have to be in the save by then.
void ModuleSwitchManager::switchFromBaseToWorld(gantrel::SceneManager& scenes, const std::shared_ptr<Player>& player) {
    engine::Entity* root = scenes.entityPointer();
    if (root == nullptr) {
        return;
    }
    if (player) {
        savePlayer(*root, *player);
    }
    scenes.switchScene(std::make_shared<WorldMapScene>(), fade(),
                       std::make_shared<LoadingScene>(kWorldLoadingAnimation));
}

} // namespace brazemire
