/*
 * Builds the world map and runs it until it is disposed. onStart() asks for the save and the map
 * file, and once both have answered setup() creates the managers in order of dependence and starts
 * the timers for the triggers and the first save. Later, taps go through onTileClicked() to an
 * encounter or the path search, whose signals redraw the map, enter the location reached and save.
 * Cells come in two kinds, world cells and the map's own, which are world cells less getGlobalX()
 * and getGlobalY(). Callbacks handed to longer-lived objects hold the scene weakly.
 */
#include "brazemire/scenes/world_map_scene/WorldMapScene.h"

#include "brazemire/backend/CriticalDataManager.h"
#include "brazemire/config/DebugConfig.h"
#include "brazemire/config/DebugOptions.h"
#include "brazemire/data/records/AwardRecords.h"
#include "brazemire/data/records/CompetitionRecords.h"
#include "brazemire/data/records/NPCData.h"
#include "brazemire/data/records/NPCRecords.h"
#include "brazemire/managers/CalendarManager.h"
#include "brazemire/managers/CharacterUtils.h"
#include "brazemire/managers/DuzozoAwardsManager.h"
#include "brazemire/managers/DuzozoStatsManager.h"
#include "brazemire/managers/EventsLogManager.h"
#include "brazemire/managers/GameScoreManager.h"
#include "brazemire/managers/IconTypeManager.h"
#include "brazemire/managers/NewsManager.h"
#include "brazemire/managers/RatingsManager.h"
#include "brazemire/managers/RecordsManager.h"
#include "brazemire/managers/SaveCollectionUploader.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/managers/SkinManager.h"
#include "brazemire/managers/VedozSearchManager.h"
#include "brazemire/managers/ZazevuvedivManager.h"
#include "brazemire/managers/external/SocialProfileManager.h"
#include "brazemire/managers/module_managers/ModuleSwitchManager.h"
#include "brazemire/map/DynamicMapLoader.h"
#include "brazemire/map/MapTile.h"
#include "brazemire/map/PartitionManager.h"
#include "brazemire/map/WorldTiledMap.h"
#include "brazemire/map/life/campers/CamperManager.h"
#include "brazemire/map/life/campers/CamperMapObject.h"
#include "brazemire/map/life/decorations/WorldMapPopulator.h"
#include "brazemire/map/life/npc/NPCManager.h"
#include "brazemire/map/life/npc/NPCMapObject.h"
#include "brazemire/map/travel/LocationLookup.h"
#include "brazemire/map/travel/LocationPopUp.h"
#include "brazemire/map/travel/MovementDescription.h"
#include "brazemire/map/travel/map_objects/location/LocationObject.h"
#include "brazemire/map/travel/map_objects/player/PlayerMapObject.h"
#include "brazemire/map/travel/map_objects/vedoz/VedozMapObject.h"
#include "brazemire/map/travel/music/WorldMapBGMManager.h"
#include "brazemire/map/travel/pathfinding/PathfindingManager.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/award/Award.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/competition/Competition.h"
#include "brazemire/objects/competition/CompetitionRound.h"
#include "brazemire/objects/player/FameManager.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/resource/Resource.h"
#include "brazemire/save_state/BattleResultState.h"
#include "brazemire/save_state/WorldSceneSavedState.h"
#include "brazemire/scenes/battle_selection_scene/BattleConfirmationScene.h"
#include "brazemire/scenes/black_market_scene/BlackMarketScene.h"
#include "brazemire/scenes/duzozo_awards_scene/DuzozoAwardsNotificationScene.h"
#include "brazemire/scenes/location_unlocking_scene/LocationUnlockingScene.h"
#include "brazemire/scenes/location_visit_scene/LocationVisitScene.h"
#include "brazemire/scenes/marketplace_scene/MarketplaceScene.h"
#include "brazemire/scenes/news_module_scene/NewsModuleScene.h"
#include "brazemire/scenes/npc_interaction_scene/NPCInteractionScene.h"
#include "brazemire/scenes/tutorial_scene/TutorialArrow.h"
#include "brazemire/scenes/tutorial_scene/TutorialManager.h"
#include "brazemire/scenes/world_event_scene/WorldEventScene.h"
#include "brazemire/scenes/world_map_scene/FastTravelManager.h"
#include "brazemire/scenes/world_map_scene/LocationUnlockingManager.h"
#include "brazemire/scenes/world_map_scene/WorldEventsManager.h"
#include "brazemire/scenes/world_map_scene/WorldMapManager.h"
#include "brazemire/scenes/world_map_scene/WorldMapRunState.h"
#include "brazemire/scenes/world_map_scene/location/managers/LocationManager.h"
#include "brazemire/scenes/world_map_scene/map/map_objects/location/MapLocation.h"
#include "brazemire/scenes/world_map_scene/sequence_handlers/GameEndSequence.h"
#include "brazemire/scenes/world_map_scene/sequence_handlers/WorldMapTriggersSequence.h"
#include "brazemire/scenes/world_map_scene/ui/LocationPopUpUIManager.h"
#include "brazemire/scenes/world_map_scene/ui/WorldMapUI.h"
#include "brazemire/scenes/zazevuvediv_scene/VedozFightNotificationScene.h"
#include "brazemire/scenes/zazevuvediv_scene/VedozLastSeenScene.h"
#include "brazemire/scenes/zazevuvediv_scene/ZazevuvedivPopUpScene.h"
#include "brazemire/scenes/zazevuvediv_scene/ZazevuvedivReducedScene.h"
#include "brazemire/ui/guide/GuideLayerManager.h"
#include "brazemire/ui/notification/NotificationPanel.h"
#include "engine/AssetLoader.h"
#include "engine/Ease.h"
#include "engine/Entity.h"
#include "engine/InputDispatcher.h"
#include "engine/LayoutDocument.h"
#include "engine/RuntimeServices.h"
#include "engine/SceneLayout.h"
#include "engine/Sprite.h"
#include "gantrel/debug/Debug.h"
#include "gantrel/debug/DebugOverlay.h"
#include "gantrel/scenes/SceneManager.h"
#include "pallimo/scenes/transitions/PopEnterTransition.h"
#include "platform/Input.h"
#include "tiled/TiledMapRenderer.h"

#include <algorithm>
#include <fmt/format.h>

namespace brazemire {

namespace {

/// Ids one after another for a debug line, each followed by "; ".
std::string joinedForLog(const std::vector<std::string>& ids) {
    std::string line;
    for (const auto& id : ids) {
        line += id + "; ";
    }
    return line;
}

// These names must match the layers of the layout. setLayerVisible() passes over a name it does
// not find without a message, so a misspelling shows only as a layer that does not react.
constexpr const char* kMainLayer = "main_layer";
constexpr const char* kTopUILayer = "top_ui_layer";
constexpr const char* kBottomUILayer = "bottom_ui_layer";
constexpr const char* kButtonLabelsLayer = "button_labels_layer";
constexpr const char* kMinimapLayer = "minimap_layer";
constexpr const char* kTitlePack = "front_scene";
constexpr const char* kDataPack = "a_jsons";
constexpr const char* kGuideLayers[] = {"tutorial_layer_1", "tutorial_layer_2"};

// Ids of tutorial sections. handleWorldMapTriggers() and onReachedDestination() test them in a
// fixed order to find the step the player has come to, so each id must be the one under which the
// TutorialManager records the section.
constexpr const char* kNewGameTutorial = "battle1_resultscreen";
constexpr const char* kStartTutorial = "start";
constexpr const char* kAfterBattle1Part1 = "world_afterbattle1_part1";
constexpr const char* kAfterBattle1Part2 = "world_afterbattle1_part2";
constexpr const char* kAfterBattle1Part3 = "world_afterbattle1_part3";
constexpr const char* kQuestLogTutorial = "world_questlog_firsttime";

constexpr const char* kBattle2Results = "battle2_resultscreen";
constexpr const char* kAfterBattle2 = "world_afterbattle2";
constexpr const char* kFirstCity = "paris";
constexpr const char* kTutorialBattle = "paris_tutorial1";

// The tutorial's arrow points on the design stage, at zoom level 0 and at level 1.
constexpr WorldMapScene::ArrowPoints kAfterBattle1Arrow{{{819, 387}, {719, 377}}};
constexpr WorldMapScene::ArrowPoints kAfterBattle1Part2Arrow{{{707, 465}, {657, 445}}};
constexpr WorldMapScene::ArrowPoints kAfterBattle1Part3Arrow{{{363, 505}, {353, 485}}};
// The same point is given twice because showTutorialArrowAt() picks by zoom level and this arrow
// does not move with the zoom.
constexpr WorldMapScene::ArrowPoints kAfterBattle2Arrow{{{390, 683}, {390, 683}}};

constexpr int kCheatFameBig = 195;
constexpr int kCheatFameSmall = 95;
constexpr int kCheatFameLevel = 6;
constexpr int kCheatVillainTicks = 10;
constexpr const char* kCheatChefs[] = {"vedori", "jiro", "cheswick"};
constexpr const char* kCheatLevelChef = "vedori";
constexpr const char* kCheatUnlockedCity = "edinburgh";
constexpr const char* kCheatBlackMarket = "black_market_russia";
constexpr const char* kCheatAward = "most_inventive_chef";

/// The pop-up asked for while the map has none: every request is let go.
class NoLocationPopUp final : public LocationPopUp {
public:
    // The bodies are empty so that locationPopUp() can return a reference at any time and its
    // callers need no null test.
    void popUpAt(const tiled::TiledTile&, const std::string&) override {}
    void closePopUp() override {}
    void showButtons(const MapLocationInfo&) override {}
    void hideButtons() override {}
    void showLockIcon() override {}
    void hideLockIcon() override {}
    void setupMiniIcons(bool, bool, bool, bool) override {}
};

/// The map's controls make way for a pop-up over it and come back when it closes.
void coverMapWith(WorldMapScene& scene, gantrel::SceneComponent& popUp) {
    // The pop-up holds the scene weakly through this callback, so an open pop-up does not keep a
    // finished map alive. If the scene has gone by the time the pop-up closes, nothing is shown
    // again.
    scene.hideElementsOnOccluded();
    popUp.signalOnSceneClosed.connectOnce(
        scene,
        [weak = std::weak_ptr<WorldMapScene>(std::static_pointer_cast<WorldMapScene>(scene.shared_from_this()))] {
            if (auto back = weak.lock()) {
                back->showElementsOnOccluded();
            }
        });
}

/// A pop-up over the map that must not be lost to a screen still arriving: it waits its turn.
void pushPopUpOverMap(WorldMapScene& scene, const std::shared_ptr<gantrel::SceneComponent>& popUp) {
    // Returning before coverMapWith() matters: the controls come back only when the pop-up closes,
    // so hiding them for a pop-up that is never pushed would leave the map without controls.
    engine::Entity* own = scene.entityPointer();
    auto scenes = own != nullptr ? engine::getRootComponent<gantrel::SceneManager>(*own) : nullptr;
    if (!scenes || !popUp) {
        return;
    }
    // The controls are hidden at once, even when the pop-up then has to wait for another screen to
    // finish arriving.
    coverMapWith(scene, *popUp);
    scenes->pushSceneWhenFree(popUp, std::make_shared<pallimo::PopEnterTransition>(0.7, engine::ease::expoOut));
}

} // namespace

WorldMapScene::WorldMapScene() = default;
WorldMapScene::~WorldMapScene() = default;

// Needs a shared_ptr that already owns the scene, since shared_from_this() throws
// std::bad_weak_ptr without one; it must therefore not be called from the constructor or the
// destructor.
std::weak_ptr<WorldMapScene> WorldMapScene::weakSelf() {
    return std::static_pointer_cast<WorldMapScene>(shared_from_this());
}

// Goes by way of the WorldMapLocationsHost side of the scene, from which the step to
// WorldMapTravelHost is an implicit conversion. The handle expires together with the scene.
std::weak_ptr<WorldMapTravelHost> WorldMapScene::travelHost() {
    return std::static_pointer_cast<WorldMapLocationsHost>(weakSelf().lock());
}

// Made on first use and kept on the root entity, so the next world-map scene finds the same state.
// The scene must be in the tree when this is called, because the entity pointer is used without a
// test.
WorldMapRunState& WorldMapScene::runState() {
    auto& root = entityPointer()->topmost();
    auto state = root.getComponent<WorldMapRunState>();
    if (!state) {
        state = std::make_shared<WorldMapRunState>();
        root.addComponent(state);
    }
    return *state;
}

void WorldMapScene::loadSavedState(std::shared_ptr<WorldSceneSavedState> savedState) {
    // Has to be set before setup() runs. setup() takes the position from it, and the player too
    // when no save was loaded, and then drops it.
    _savedStateToLoad = std::move(savedState);
}

void WorldMapScene::carryOverBattleResultsState(std::shared_ptr<BattleResultState> battleResultsState) {
    // Unlike the saved state this is kept until the scene is disposed: the triggers and the first
    // save step each read it, on timers of their own.
    _battleResultsState = std::move(battleResultsState);
}

void WorldMapScene::setDuzozoResultsState(std::shared_ptr<DuzozoResultState> duzozoResultState) {
    _duzozoResultState = std::move(duzozoResultState);
}

std::shared_ptr<RecordsManager> WorldMapScene::get_recordsManager() const {
    auto* own = entityPointer();
    // Null while the scene is outside the tree as well as when the run has no records, so callers
    // test the result in both cases.
    return own ? engine::getRootComponent<RecordsManager>(*own) : nullptr;
}

// --- Start and set-up ---------------------------------------------------------------------------------------

void WorldMapScene::onStart() {
    gantrel::SceneComponent::onStart();
    // The flag is true while the map's controls are shown and false while they are hidden.
    // Starting at false lets the first showElementsOnOccluded() do its work and turns any hide
    // before it into a no-op.
    _isElementsOccluded = false;
    // Map input stays shut from the very start: a tap on the home base before the trigger sequence runs
    // would leave the map with a battle's rewards unpaid.
    _hasFinishedTriggers = false;
    if (auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer())) {
        assets->releasePack(kTitlePack);
    }
    loadPlayerSave();
    readMapFile();
}

// Most members are null after this, which is why the callbacks and queries in this class test
// _player, _tiledMap and the managers before using them. A save or map file that answers later is
// stopped by the isDisposed() test in setupWhenReady().
void WorldMapScene::onDispose() {
    // Whoever still holds the scene must not keep the map and its managers alive; the managers that outlive
    // the map (the statistics, the score) are held by those who use them.
    _savedStateToLoad.reset();
    _battleResultsState.reset();
    _duzozoResultState.reset();
    _player.reset();
    _mapLayer.reset();
    _partitionManager.reset();
    _worldMapManager.reset();
    _calendarManager.reset();
    _zazevuvedivManager.reset();
    _tiledMap.reset();
    _tiledMapRenderer.reset();
    _dynamicMapLoader.reset();
    _bgmManager.reset();
    _playerMapObject.reset();
    _pathfindingManager.reset();
    _iconTypeManager.reset();
    _duzozoStatsManager.reset();
    _duzozoAwardsManager.reset();
    _guideLayerManager.reset();
    _skinManager.reset();
    _newsManager.reset();
    _vedozSearchManager.reset();
    _locationManager.reset();
    _locationUnlockingManager.reset();
    _fastTravelManager.reset();
    _worldEventsManager.reset();
    _worldMapUI.reset();
    _npcManager.reset();
    _camperManager.reset();
    _worldMapPopulator.reset();
    _gameScoreManager.reset();
    _eventsLogManager.reset();
    gantrel::SceneComponent::onDispose();
}

void WorldMapScene::loadPlayerSave() {
    auto saves = engine::getRootComponent<SaveManager>(*entityPointer());
    if (!saves) {
        // With no save manager there is nothing to wait for, so the answer counts as given.
        // setupWhenReady() is not called here; the map file's callback, requested next in
        // onStart(), starts the set-up.
        _hasPlayerSaveAnswer = true;
        return;
    }
    auto self = weakSelf();
    saves->loadPlayerData(*this, [self](const engine::Json& save) {
        auto scene = self.lock();
        if (!scene) {
            return;
        }
        // An answer that is not an object means there is no save to use. _playerSave then stays
        // empty, and setup() and setupPlayer() fall back on the state carried over from the
        // previous scene.
        if (save.isObject()) {
            scene->_playerSave = save;
        }
        scene->_hasPlayerSaveAnswer = true;
        scene->setupWhenReady();
    });
}

void WorldMapScene::readMapFile() {
    auto& root = entityPointer()->topmost();
    // The cache sits on the root and outlives this scene, so a later visit to the map finds the
    // one made here.
    auto cache = root.getComponent<WorldMapFileCache>();
    if (!cache) {
        cache = std::make_shared<WorldMapFileCache>();
        root.addComponent(cache);
    }
    const bool alpha = DebugConfig::isOn("useAlphaMap", entityPointer());
    auto self = weakSelf();
    cache->readMap(alpha ? kAlphaMapFile : kMapFile, *this,
                   [self](const platform::Result<WorldMapFileCache::MapFile>& file) {
                       auto scene = self.lock();
                       if (!scene) {
                           return;
                       }
                       if (!file.ok()) {
                           // A map that cannot be read leaves nothing to play on: the run's problem signal
                           // names the file.
                           gantrel::Debug::logError(file.error());
                           return;
                       }
                       // The file is kept in the scene as well, because setupMap() reads it only
                       // after the save has answered, which may be later than this callback.
                       scene->_mapFile = file.value();
                       scene->setupWhenReady();
                   });
}

void WorldMapScene::setupWhenReady() {
    // The save and the map file can answer in either order. Each answer calls this method, the
    // first finds the other still missing and returns, and the second goes on to setup().
    if (_isSetUp || !_hasPlayerSaveAnswer || !_mapFile || isDisposed()) {
        return;
    }
    // Set before setup() and not after it, so that a call made while the set-up is running returns
    // at once instead of building the managers twice.
    _isSetUp = true;
    setup();
}

void WorldMapScene::addOwnChild(const char* name, const std::shared_ptr<engine::Component>& component) {
    // In the tree first: components look up the run's services as they are added.
    auto holder = engine::Entity::create(name);
    entityPointer()->addChild(holder);
    holder->addComponent(component);
}

// Later steps dereference what earlier ones made, mostly without a test, so the calls cannot be
// reordered freely. A new manager belongs after the ones its constructor takes.
void WorldMapScene::setup() {
    engine::Entity* own = entityPointer();
    if (own == nullptr || !layout()) {
        return;
    }
    // A layer of a layout is a bare entity: a plain sprite on each lets the scene and the HUD show and hide
    // it whole.
    for (const auto& layer : layout()->document().layers()) {
        auto found = layout()->layer(layer.name);
        if (found && !found->sprite()) {
            found->addComponent(std::make_shared<engine::Sprite>());
        }
    }
    // The captions, the overview's frame and the help overlays are shown by those who need them.
    for (const char* hidden : {kButtonLabelsLayer, kMinimapLayer, kGuideLayers[0], kGuideLayers[1]}) {
        setLayerVisible(hidden, false);
    }
    // When the layout has no main layer the map hangs directly under the scene's own entity.
    auto mainLayer = layout()->layer(kMainLayer);
    _mapLayer = engine::Entity::create("map_layer");
    _mapLayer->addComponent(std::make_shared<engine::Sprite>());
    (mainLayer ? *mainLayer : *own).addChild(_mapLayer);

    // The position is taken from the save only when both numbers are there. A save with a column
    // and no row gives no position at all, rather than half of one.
    std::optional<MapCoordinate> savedPosition;
    if (_playerSave) {
        const engine::Json location = (*_playerSave)["playerLocation"];
        if (location.isObject() && location["col"].isNumber() && location["row"].isNumber()) {
            savedPosition =
                MapCoordinate{static_cast<int>(location["col"].integer()), static_cast<int>(location["row"].integer())};
        }
    }
    // The save's position wins over the carried one. With neither, the member keeps the value it
    // had. setupMap() later brings whichever was chosen inside the map.
    if (savedPosition) {
        _playerStartingPosition = *savedPosition;
    } else if (_savedStateToLoad) {
        _playerStartingPosition = _savedStateToLoad->playerPosition;
    }
    if (auto overlay = engine::getRootComponent<gantrel::DebugOverlay>(*entityPointer())) {
        overlay->clearLog();
    }

    // Comes first because the HUD and the locations' pop-up manager are both constructed with it
    // and reach the scene through it.
    _worldMapManager = std::make_shared<WorldMapManager>(weakSelf());
    addOwnChild("world_map_manager", _worldMapManager);
    // The calendar precedes the meter, the airship search, the awards and the news, all of which
    // are given it during set-up.
    setupCalendarManager();
    setupZazevuvedivManager();
    setupPlayer();
    setupMap();
    setupLocations();
    // From here on the map and the locations exist. The vehicle is placed on the map, and its
    // music manager is constructed with the location registry.
    setupVedozSearchManager();
    setupVehicle();
    setupMapLife();
    setupRootServices();
    setupCampaignAfterMap();
    // Connects to the news, world-event and NPC managers, which come from setupCampaignAfterMap(),
    // setupRootServices() and setupMapLife(); it has to follow all three.
    setupEncounters();
    // The quest log's toasts come last, over a map whose other managers are all in place.
    setupEventsLogManager();

    // Only setup() and setupPlayer() read the carried state. Letting go of it here also releases
    // the previous player it may hold.
    _savedStateToLoad.reset();
    showFirstPartition();
    // The skin manager is found or made in setupCampaignAfterMap(), so this hand-over cannot move
    // up into setupPlayer().
    _player->setWorldMapSceneReferences(weakSelf(), _skinManager);
    _locationUnlockingManager->setPlayer(_player);
    _player->clearMilestone(MilestoneType::STARTED_GAME);
    // Last, because the delayed steps use the map, the vehicle and the managers built above.
    scheduleTimeline();
}

void WorldMapScene::setupCalendarManager() {
    _calendarManager = std::make_shared<CalendarManager>();
    addOwnChild("calendar_manager", _calendarManager);
}

void WorldMapScene::setupZazevuvedivManager() {
    _zazevuvedivManager = std::make_shared<ZazevuvedivManager>(weakSelf());
    addOwnChild("zazevuvediv_manager", _zazevuvedivManager);
    // The calendar is passed by reference and must exist already, which is why
    // setupCalendarManager() runs before this.
    _zazevuvedivManager->listenToCalendarManager(*_calendarManager);
}

void WorldMapScene::setupPlayer() {
    // The carried player went with the previous scene's entities: this scene's player is a new one made
    // from what that one would have saved.
    std::optional<engine::Json> save = _playerSave;
    // A loaded save is preferred. The carried player is turned into save data only when there is
    // none, for example when the save manager is missing.
    if (!save && _savedStateToLoad && _savedStateToLoad->player) {
        save = _savedStateToLoad->player->generateSaveData();
    }
    _player = std::make_shared<Player>();
    auto holder = engine::Entity::create("player");
    entityPointer()->addChild(holder);
    holder->addComponent(_player);
    if (save) {
        _player->loadSaveData(*save);
    }
    // The server-held part of the state (gems, purchases) kept on the device wins over the save's.
    if (auto saves = engine::getRootComponent<SaveManager>(*entityPointer())) {
        auto self = weakSelf();
        saves->loadOfflineCriticalData(*this, [self](const engine::Json& record) {
            if (auto scene = self.lock(); scene && scene->_player && record.isObject()) {
                scene->_player->loadCriticalData(record);
            }
        });
    }
    // The listener joins after a delay, so changes of the fame level made before then, such as
    // those from loading the save, start no request for critical data.
    callWithDelay(kFameListenerSeconds, [this] { listenToFameLevel(); });
}

void WorldMapScene::listenToFameLevel() {
    const auto& fameLevel = _player ? _player->getFameManager().getFameLevelResource() : nullptr;
    if (!fameLevel) {
        return;
    }
    auto self = weakSelf();
    // Each change of the fame level asks for the critical data anew and loads the answer into the
    // player. The amounts the signal carries are not used.
    fameLevel->signalOnAmountChanged.connect(*this, [self](int, int) {
        auto scene = self.lock();
        auto* own = scene ? scene->entityPointer() : nullptr;
        auto critical = own ? engine::getRootComponent<CriticalDataManager>(*own) : nullptr;
        if (!critical) {
            return;
        }
        critical->getUpdatedCriticalData([self](const engine::Json& record) {
            // The answer may come after the map has gone, so the scene is locked a second time
            // here. An empty object is ignored, which leaves the player's present values in place.
            if (auto alive = self.lock(); alive && alive->_player && record.isObject() && record.size() > 0) {
                alive->_player->loadCriticalData(record);
            }
        });
    });
}

void WorldMapScene::setupMap() {
    // The cost records are optional: without a RecordsManager the map is created with null in
    // their place.
    auto records = get_recordsManager();
    auto self = weakSelf();
    _tiledMap = WorldTiledMap::createFromFile(
        *entityPointer(), travelHost(), *_mapFile,
        [self]() -> std::shared_ptr<tiled::TiledTile> {
            // The map asks for its tiles through this callback, so the tiles it gets from here
            // come from spawnNewTile() with their taps already connected. It returns null once the
            // scene has gone.
            auto scene = self.lock();
            return scene ? scene->spawnNewTile() : nullptr;
        },
        records ? records->getTileCostRecords() : nullptr);
    auto mapHolder = engine::Entity::create("world_tiled_map");
    _mapLayer->addChild(mapHolder);
    mapHolder->addComponent(_tiledMap);
    // A save from another map, or a damaged one, may name a cell the map does not have.
    _playerStartingPosition.col = std::clamp(_playerStartingPosition.col, _tiledMap->getGlobalX(),
                                             _tiledMap->getGlobalX() + _tiledMap->getNumOfColumns() - 1);
    // World cells again: with a first row of 10 and 40 rows the allowed range is 10 to 49, so a
    // saved row of 60 becomes 49.
    _playerStartingPosition.row = std::clamp(_playerStartingPosition.row, _tiledMap->getGlobalY(),
                                             _tiledMap->getGlobalY() + _tiledMap->getNumOfRows() - 1);
    _tiledMapRenderer = std::make_shared<tiled::TiledMapRenderer>(_tiledMap);
    addOwnChild("tiled_map_renderer", _tiledMapRenderer);
    // Passed to the partition manager and to the loader alike, so that both treat the map the same
    // way while the NPC paths are being generated.
    const bool wholeMap = isExportingNPCPaths();
    _partitionManager = std::make_shared<PartitionManager>(travelHost(), _tiledMap, wholeMap);
    addOwnChild("partition_manager", _partitionManager);

    _dynamicMapLoader = std::make_shared<DynamicMapLoader>(_tiledMap, _tiledMap->get_tileSpawner(), wholeMap);
    addOwnChild("dynamic_map_loader", _dynamicMapLoader);
    // The area around the start is loaded before setupVehicle() puts the vehicle on its cell.
    _dynamicMapLoader->loadMapAtPartition(PartitionManager::getMapPartitionOfPos(
        _playerStartingPosition.col, _playerStartingPosition.row, _tiledMap->getNumOfVisibleHorizontalTilesZoomOut(),
        PartitionManager::kPartitionHalfHeight));
}

// True only when the NPC records are there and hold no paths. Missing records give false, so a run
// without them goes on as a normal one.
bool WorldMapScene::isExportingNPCPaths() const {
    const auto records = get_recordsManager();
    const auto npcRecords = records ? records->getNPCRecords() : nullptr;
    return npcRecords && !npcRecords->hasNPCPaths();
}

void WorldMapScene::setupLocations() {
    _locationManager = std::make_shared<LocationManager>(weakSelf());
    addOwnChild("location_manager", _locationManager);
    placeLocationPictures();
}

// Runs in the set-up and again from updateAndRenderMap() whenever the partition changes or is
// forced.
void WorldMapScene::placeLocationPictures() {
    if (!_locationManager || !_tiledMap) {
        return;
    }
    const auto& locations = _locationManager->get_locationsArray();
    // A vector of pointers to a derived class does not convert to a vector of base pointers, so a
    // new vector is filled from the registry's list. It shares the locations and copies none of
    // them.
    LocationObject::setupLocations(_tiledMap, travelHost().lock(),
                                   std::vector<std::shared_ptr<MapLocationInfo>>(locations.begin(), locations.end()));
}

std::shared_ptr<MapTile> WorldMapScene::spawnNewTile() {
    auto tile = std::make_shared<MapTile>(_tiledMap);
    auto self = weakSelf();
    tile->get_signalOnTileClicked().connect(*this, [self](const std::shared_ptr<MapTile>& tapped) {
        if (auto scene = self.lock()) {
            scene->onTileClicked(tapped);
        }
    });
    // The populator is made only in setupRootServices(), later than the first loading of the map,
    // so the test covers tiles that finish their own set-up before it exists.
    tile->signalOnFinishedSetup.connect(*this, [self](const std::shared_ptr<MapTile>& ready) {
        if (auto scene = self.lock(); scene && scene->_worldMapPopulator) {
            scene->_worldMapPopulator->onMapTileFinishedSetup(ready);
        }
    });
    return tile;
}

void WorldMapScene::setupVedozSearchManager() {
    auto records = get_recordsManager();
    // The location table may be null when the run has no records, but the calendar is dereferenced
    // and must be there.
    _vedozSearchManager = std::make_shared<VedozSearchManager>(
        weakSelf(), records ? records->getVedozLocationRecords() : nullptr, *_calendarManager);
    addOwnChild("vedoz_search_manager", _vedozSearchManager);
}

void WorldMapScene::setupVehicle() {
    auto records = get_recordsManager();
    _bgmManager = std::make_shared<WorldMapBGMManager>(_playerStartingPosition, _locationManager,
                                                       records ? records->getMusicRecords() : nullptr);
    addOwnChild("world_map_bgm_manager", _bgmManager);

    _playerMapObject = std::make_shared<PlayerMapObject>(
        _tiledMap, _tiledMapRenderer, _bgmManager, std::static_pointer_cast<TravelCalendar>(weakSelf().lock()),
        _tiledMap->get_tileWidth(), _tiledMap->get_tileHeight(), MOVEMENT_DURATION);
    // The starting position is a world cell and the map wants its own: with a global X of 100,
    // world column 120 is column 20 here.
    _tiledMap->placeMapObjectAt(_playerMapObject, _playerStartingPosition.col - _tiledMap->getGlobalX(),
                                _playerStartingPosition.row - _tiledMap->getGlobalY(), kObjectLayer);
    // When the vehicle starts on a location, that location becomes the current one without
    // onReached(), so loading a map does not count as an arrival. The lookup takes world cells,
    // hence no subtraction here.
    if (auto here = _locationManager->findMapLocationAt(_playerStartingPosition.col, _playerStartingPosition.row)) {
        _locationManager->setCurrentLocation(here);
    }

    _pathfindingManager = std::make_shared<PathfindingManager>(travelHost());
    addOwnChild("pathfinding_manager", _pathfindingManager);
    auto self = weakSelf();
    // The path search drives the scene through two signals: the start of a journey redraws the map
    // for the way ahead, and its end enters the location and saves.
    _pathfindingManager->signalOnStartedMovement.connect(*this,
                                                         [self](int steps, const MovementDescription& description) {
                                                             if (auto scene = self.lock()) {
                                                                 scene->onStartedMovement(steps, description);
                                                             }
                                                         });
    _pathfindingManager->signalOnReachedDestination.connect(*this, [self](const MapCoordinate& destination) {
        if (auto scene = self.lock()) {
            scene->onReachedDestination(destination);
        }
    });
    _fastTravelManager = std::make_shared<FastTravelManager>(weakSelf());
    addOwnChild("fast_travel_manager", _fastTravelManager);
    if (auto input = engine::getRootComponent<engine::InputDispatcher>(*entityPointer())) {
        input->onKeyUp(*this, [this](const platform::InputEvent& event) { onKeyReleased(event); });
    }
}

void WorldMapScene::setupMapLife() {
    auto records = get_recordsManager();
    auto npcRecords = records ? records->getNPCRecords() : nullptr;
    _npcManager = std::make_shared<NPCManager>(weakSelf(), npcRecords, MOVEMENT_DURATION);
    addOwnChild("npc_manager", _npcManager);
    // Either the paths are generated or characters are spawned, never both in one run of this
    // method, because spawning is left out while the records hold no paths.
    if (isExportingNPCPaths()) {
        _npcManager->generatePathJSON();
    } else if (npcRecords && playerCell()) {
        callWithDelay(kSpawnNPCsSeconds, [this] {
            // The cell is read again when the delay ends, since the vehicle may have moved or gone
            // in the meantime.
            if (const auto cell = playerCell()) {
                _npcManager->spawnNPCsAtPartition(PartitionManager::getMapPartitionOfPos(
                    cell->col, cell->row, _tiledMap->getNumOfVisibleHorizontalTilesZoomOut(),
                    PartitionManager::kPartitionHalfHeight));
            }
        });
    }
    _camperManager = std::make_shared<CamperManager>(weakSelf());
    addOwnChild("camper_manager", _camperManager);
    _camperManager->signalOnFreeMarketVisit.connect(
        *this, [this](const std::shared_ptr<MapLocationInfo>& location) { openFreeMarketVisit(location); });
}

void WorldMapScene::openFreeMarketVisit(const std::shared_ptr<MapLocationInfo>& location) {
    // The camper's signal carries the general location type, while the marketplace needs a
    // MapLocation. Anything else makes the cast null and the visit is dropped.
    auto market = std::dynamic_pointer_cast<MapLocation>(location);
    auto scenes = sceneManager();
    if (!market || !scenes || !_player) {
        return;
    }
    // A friend's gift: no price, no second visit and no way to cancel.
    hideElementsOnOccluded(true);
    auto visit = std::make_shared<MarketplaceScene>(_player, market, 0,
                                                    std::static_pointer_cast<WorldMapScene>(shared_from_this()), false);
    // The controls were hidden before the push. When the push is refused no screen will open, so
    // they are brought back here.
    if (!scenes->pushScene(
            visit, std::make_shared<pallimo::PopEnterTransition>(kFreeMarketPopSeconds, engine::ease::expoOut))) {
        showElementsOnOccluded();
    }
}

void WorldMapScene::setupRootServices() {
    auto& root = entityPointer()->topmost();
    auto records = get_recordsManager();
    // Root components outlive the map: the one from an earlier visit is used again, and a new one
    // is made only on the first. The managers added with addOwnChild() below belong to this scene
    // alone.
    _iconTypeManager = root.getComponent<IconTypeManager>();
    if (!_iconTypeManager) {
        _iconTypeManager = std::make_shared<IconTypeManager>();
        root.addComponent(_iconTypeManager);
    }
    if (!root.getComponent<CharacterUtils>()) {
        root.addComponent(std::make_shared<CharacterUtils>(records));
    }
    _worldEventsManager = std::make_shared<WorldEventsManager>(weakSelf());
    addOwnChild("world_events_manager", _worldEventsManager);
    // The HUD gets the WorldMapManager and not the scene itself; that manager holds the scene
    // weakly.
    _worldMapUI = std::make_shared<WorldMapUI>(_worldMapManager);
    addOwnChild("world_map_ui", _worldMapUI);
    _worldMapPopulator = std::make_shared<WorldMapPopulator>(weakSelf());
    addOwnChild("world_map_populator", _worldMapPopulator);
    if (!root.getComponent<NotificationPanel>()) {
        root.addComponent(std::make_shared<NotificationPanel>());
    }
}

void WorldMapScene::setupEncounters() {
    std::weak_ptr<WorldMapScene> weak = weakSelf();
    // The desk outlives this scene: the paper it prints depends on nothing of the map.
    _newsManager->setNewspaperFactory([](std::shared_ptr<NewsArticle> article, std::shared_ptr<NewsCorner> corner,
                                         CalendarDate date, bool isAnnouncement, NewsManager::Callback onClosed) {
        return std::make_shared<NewsModuleScene>(std::move(article), std::move(corner), date, isAnnouncement,
                                                 std::move(onClosed));
    });
    _worldEventsManager->setEventSceneMaker(
        [weak](std::shared_ptr<WorldEventData> event,
               std::function<void(int)> onZazevuvedivReceived) -> std::shared_ptr<gantrel::SceneComponent> {
            auto scene = weak.lock();
            if (!scene) {
                // WorldEventsManager::handleEventAtLocation() takes a null screen as no event and
                // does not mark it as cleared.
                return nullptr;
            }
            auto popUp = std::make_shared<WorldEventScene>(std::move(event), scene->_player, scene->_iconTypeManager,
                                                           scene->_zazevuvedivManager);
            // This passes the meter outcome back to the WorldEventsManager. The screen is given
            // the meter too, but the tick from this signal is applied by the manager.
            popUp->signalOnZazevuvedivReceived.connect(*scene, std::move(onZazevuvedivReceived));
            return popUp;
        });
    _npcManager->signalOnNPCSelected.connect(*this, [weak](const std::shared_ptr<NPCMapObject>& npc) {
        if (auto scene = weak.lock()) {
            scene->openNPCEncounter(npc);
        }
    });
}

void WorldMapScene::openNPCEncounter(const std::shared_ptr<NPCMapObject>& npc) {
    const auto& row = npc ? npc->getNPCData() : nullptr;
    // A missing character or row leaves the type empty. An empty optional equals no value of the
    // enum, so the method then ends at the second test without opening anything.
    const auto type = row ? row->getNPCType() : std::nullopt;
    auto scenes = sceneManager();
    if (scenes && type == NPCType::BLACK_MARKET) {
        // The trader stays where it stands, whatever the player bought.
        openBlackMarket(row->getNPCID());
        return;
    }
    // Merchants and informants share one pop-up; every other kind of character is ignored here.
    // The black market has been dealt with above.
    if (!scenes || (type != NPCType::MERCHANT && type != NPCType::INFO)) {
        return;
    }
    auto popUp = std::make_shared<NPCInteractionScene>(row, _player, _iconTypeManager, _zazevuvedivManager);
    // Weak handles, because the character or its manager may be gone by the time the pop-up
    // reports back. In that case the result is dropped.
    std::weak_ptr<NPCManager> npcs = _npcManager;
    std::weak_ptr<NPCMapObject> met = npc;
    popUp->signalOnFinishedInteracting.connect(*this, [npcs, met](bool accepted) {
        auto manager = npcs.lock();
        if (auto character = met.lock(); manager && character) {
            manager->onFinishedInteracting(character, accepted);
        }
    });
    // The layout is named explicitly, since this pop-up uses the layout of EventsScene.
    scenes->pushSceneWithSceneName(
        popUp, EventsScene::kLayoutName,
        std::make_shared<pallimo::PopEnterTransition>(EventsScene::kEnterSeconds, engine::ease::expoOut));
}

void WorldMapScene::openBlackMarket(const std::string& npcID) {
    auto scenes = sceneManager();
    if (!scenes) {
        return;
    }
    auto market = std::make_shared<BlackMarketScene>(npcID, _player);
    // The map is covered only once the push has been accepted, so a refused push needs no undoing.
    // In openFreeMarketVisit() the order is the reverse, and there the refusal has to show the
    // controls again.
    if (scenes->pushScene(market, std::make_shared<pallimo::PopEnterTransition>(0.7, engine::ease::expoOut))) {
        coverMapWith(*this, *market);
    }
}

void WorldMapScene::setupCampaignAfterMap() {
    auto& root = entityPointer()->topmost();
    _duzozoStatsManager = std::make_shared<DuzozoStatsManager>();
    addOwnChild("duzozo_stats_manager", _duzozoStatsManager);
    std::weak_ptr<WorldMapScene> weak = weakSelf();
    // The awards manager receives a maker for its invitation. The maker looks up the scene when
    // called and returns null if the map has gone.
    _duzozoAwardsManager =
        std::make_shared<DuzozoAwardsManager>([weak](int awardsYear) -> std::shared_ptr<gantrel::SceneComponent> {
            auto scene = weak.lock();
            if (!scene) {
                return nullptr;
            }
            // Runs when the player accepts, perhaps much later, so the scene, its entity and the
            // asset loader are looked up again. If one is missing the result is false and no
            // module switch is tried.
            auto attend = [weak](const std::shared_ptr<Player>& player, std::shared_ptr<DuzozoStatsManager> stats,
                                 int year) {
                auto map = weak.lock();
                engine::Entity* own = map ? map->entityPointer() : nullptr;
                auto assets = own != nullptr ? engine::getRootComponent<engine::AssetLoader>(*own) : nullptr;
                return assets && ModuleSwitchManager::switchFromWorldToDuzozo(*assets, player, std::move(stats), year);
            };
            auto invitation = std::make_shared<DuzozoAwardsNotificationScene>(
                scene->_player, scene->_duzozoStatsManager, awardsYear, std::move(attend));
            // The controls are hidden when the invitation is made, before the awards manager shows
            // it, and they return when it closes.
            coverMapWith(*scene, *invitation);
            return invitation;
        });
    addOwnChild("duzozo_awards_manager", _duzozoAwardsManager);
    _duzozoAwardsManager->listenToCalendarManager(*_calendarManager);
    _guideLayerManager =
        std::make_shared<GuideLayerManager>(std::vector<std::string>(std::begin(kGuideLayers), std::end(kGuideLayers)));
    addOwnChild("guide_layer_manager", _guideLayerManager);
    _skinManager = root.getComponent<SkinManager>();
    if (!_skinManager) {
        _skinManager = std::make_shared<SkinManager>();
        root.addComponent(_skinManager);
    }
    // Made anew for each scene from this scene's location registry. setup() gives it the player
    // afterwards.
    _locationUnlockingManager = std::make_shared<LocationUnlockingManager>(_locationManager);
    addOwnChild("location_unlocking_manager", _locationUnlockingManager);
    _gameScoreManager = std::make_shared<GameScoreManager>(_player, _locationManager);
    addOwnChild("game_score_manager", _gameScoreManager);
    _newsManager = root.getComponent<NewsManager>();
    if (!_newsManager) {
        _newsManager = std::make_shared<NewsManager>();
        root.addComponent(_newsManager);
    }
    // The news desk can come from an earlier visit, so it has to be pointed at this scene's
    // calendar, player and meter each time. Otherwise it would go on with those of the previous
    // map.
    _newsManager->setup(_calendarManager, _player, _zazevuvedivManager);
    if (!root.getComponent<SocialProfileManager>()) {
        root.addComponent(std::make_shared<SocialProfileManager>());
    }
    // Ratings are optional: the scene uses them when the root has them and does not create them.
    if (auto ratings = root.getComponent<RatingsManager>()) {
        ratings->init();
    }
}

void WorldMapScene::setupEventsLogManager() {
    _eventsLogManager = std::make_shared<EventsLogManager>(_player, _locationManager);
    addOwnChild("events_log_manager", _eventsLogManager);
}

void WorldMapScene::showFirstPartition() {
    // The vehicle's own cell is preferred, and the starting position stands in only when the
    // vehicle has none.
    const auto cell = playerCell().value_or(_playerStartingPosition);
    _tiledMap->zoomIn(true);
    const auto partition = PartitionManager::getMapPartitionOfPos(
        cell.col, cell.row, _tiledMap->getNumOfVisibleHorizontalTilesZoomOut(), PartitionManager::kPartitionHalfHeight);
    // The partition is recorded before the redraw below, which is not forced, so that redraw has
    // no change of partition to act on. The first characters come from the timer in setupMapLife()
    // instead.
    _partitionManager->updateCurrentClusterPartition(partition, _tiledMap->getVisibleNumberOfHorizontalTiles(),
                                                     _tiledMap->getVisibleNumberOfVerticalTiles());
    updateAndRenderMap(false);
}

// Each step has a timer of its own, counted from the end of the set-up and not chained to the step
// before. Their order therefore follows from the constants alone and changes with them.
void WorldMapScene::scheduleTimeline() {
    callWithDelay(kNearbyLocationsSeconds,
                  [this] { showNearbyLocations(_tiledMap->getVisibleNumberOfHorizontalTiles(), true); });
    callWithDelay(kTriggersSeconds, [this] { handleWorldMapTriggers(); });
    callWithDelay(kEnterAnimationSeconds, [this] {
        if (_playerMapObject) {
            _playerMapObject->playEnterAnimation();
        }
    });
    callWithDelay(kFirstSaveSeconds, [this] { onFirstSaveStep(); });
}

void WorldMapScene::showNearbyLocations(int radius, bool fadeIn) {
    const auto cell = playerCell();
    if (!_locationManager || !cell) {
        return;
    }
    // The registry works in world cells: with a global X of 100, the map's column 20 is passed as
    // 120. The radius is a number of tiles.
    _locationManager->showNearbyLocations(
        MapCoordinate{cell->col + _tiledMap->getGlobalX(), cell->row + _tiledMap->getGlobalY()}, radius, false, fadeIn);
}

bool WorldMapScene::hasWonBattle() const {
    // False also when the map was not entered from a battle, since there is then no result to
    // read.
    return _battleResultsState && _battleResultsState->hasPlayerWon;
}

void WorldMapScene::onFirstSaveStep() {
    // The save comes before the uploads below, so the stored data is current when they start.
    savePlayer();
    auto& state = runState();
    // The uploads run on a visit that still finds the run's first set-up open. That flag is closed
    // further down, and only on a visit that follows no win.
    if (!state.hasInitiallySetup) {
        SaveCollectionUploader::saveNonCriticalDataToGameSparks(*entityPointer());
        SaveCollectionUploader::sendLeaderboardScores(*entityPointer());
    }
    if (hasWonBattle()) {
        const auto& round = _battleResultsState->competitionLastBattledWith;
        const auto competition = round ? round->getCompetitionParent() : nullptr;
        // The notice of the fought competition is cleared before the new events are announced, so
        // that announcing works on the updated list.
        if (competition && _eventsLogManager) {
            _eventsLogManager->clearNotifiedEvent(competition->getCompetitionID());
        }
        if (_eventsLogManager) {
            _eventsLogManager->notifyOfNewEvents();
        }
    } else if (!state.hasInitiallySetup) {
        // This branch is reached when no battle was won and the first set-up is still open. A
        // first visit that follows a win skips it and leaves the flag false, so the next visit
        // without a win makes up for it.
        if (hasClearedTutorial(kQuestLogTutorial)) {
            _player->clearMilestone(MilestoneType::FINISHED_TUTORIAL);
        }
        if (_eventsLogManager) {
            _eventsLogManager->notifyOfNewEvents();
        }
        state.hasInitiallySetup = true;
        if (auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer())) {
            // Released once per run, at the end of the first set-up. Nothing that runs after this
            // step can count on the pack being loaded.
            assets->releasePack(kDataPack);
        }
    }
}

void WorldMapScene::savePlayer() {
    if (!_player) {
        return;
    }
    if (auto saves = engine::getRootComponent<SaveManager>(*entityPointer())) {
        // The data is generated at the moment of the call, so a change to the player must be made
        // before savePlayer() to be in this save.
        saves->savePlayerData(_player->generateSaveData());
    }
}

// --- Trigger handling ---------------------------------------------------------------------------------------

void WorldMapScene::handleWorldMapTriggers() {
    _hasFinishedTriggers = false;
    auto tutorials = engine::getRootComponent<TutorialManager>(*entityPointer());
    auto self = weakSelf();
    // The test is on kNewGameTutorial while the section started is kStartTutorial, so the opening
    // is played again on each visit until that other section has been cleared.
    if (tutorials && !tutorials->hasClearedTutorial(kNewGameTutorial)) {
        tutorials->startTutorial(kStartTutorial, [self] {
            if (auto scene = self.lock()) {
                scene->onStartTutorialEnded();
            }
        });
        // The tutorial branches open the map at once because they return before the trigger
        // sequence. On the sequence's path the flag stays false when this method ends.
        _hasFinishedTriggers = true;
        return;
    }
    // Reached only when the first test found its section cleared. The sections are tested from the
    // earliest to the latest, so at most one of them starts per visit.
    if (tutorials && !tutorials->hasClearedTutorial(kAfterBattle1Part1)) {
        tutorials->startTutorial(kAfterBattle1Part1, [self] {
            if (auto scene = self.lock()) {
                scene->showTutorialArrowAt(kAfterBattle1Arrow);
            }
        });
        _hasFinishedTriggers = true;
        return;
    }
    if (tutorials && tutorials->hasClearedTutorial(kBattle2Results) && !tutorials->hasClearedTutorial(kAfterBattle2)) {
        // This branch returns before the trigger sequence is made, so the fought competition is
        // added to the cleared ones here.
        if (_battleResultsState && _battleResultsState->competitionLastBattledWith) {
            _player->addAClearedCompetition(*_battleResultsState->competitionLastBattledWith);
        }
        // Forced, so the city is opened and listed even if it counts as open already. It has to
        // come before the tutorial, which then speaks over a map with the city in place.
        _locationUnlockingManager->unlockLocation(kFirstCity, true);
        tutorials->startTutorial(kAfterBattle2, [self] {
            if (auto scene = self.lock()) {
                scene->showTutorialArrowAt(kAfterBattle2Arrow);
            }
        });
        _hasFinishedTriggers = true;
        return;
    }
    // Saved before the sequence starts, so the state with which the player came back to the map is
    // stored even if the sequence is cut short.
    savePlayer();
    bool hasWonVedozFight = false;
    if (hasWonBattle()) {
        const auto& round = _battleResultsState->competitionLastBattledWith;
        const auto competition = round ? round->getCompetitionParent() : nullptr;
        // The result stores a round, and the kind of fight is known only to the competition it
        // belongs to. A round without a parent counts as no such fight.
        hasWonVedozFight = competition && competition->hasCompetitionWithType(CompetitionType::VEDOZFIGHT);
    }
    auto sequence = std::make_shared<WorldMapTriggersSequence>(weakSelf(), _battleResultsState, _duzozoResultState,
                                                               hasWonVedozFight, runState().hasInitiallySetup);
    addOwnChild("world_map_triggers_sequence", sequence);
    sequence->startSequence();
}

void WorldMapScene::onStartTutorialEnded() {
    auto records = get_recordsManager();
    auto competitions = records ? records->getCompetitionRecords() : nullptr;
    auto tutorialBattle = competitions ? competitions->getCompetitionByID(kTutorialBattle) : nullptr;
    auto scenes = sceneManager();
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    // All three are checked before the switch. If one is missing the error is logged and the
    // player stays on the map, with its input already open.
    if (!tutorialBattle || !scenes || !assets) {
        gantrel::Debug::logError("The first battle of the tutorial cannot be found");
        return;
    }
    ModuleSwitchManager::switchFromWorldToBattle(*assets, tutorialBattle->getCompetitionRoundsArray(), *scenes, *this);
}

void WorldMapScene::showTutorialArrowAt(const ArrowPoints& points) {
    // Zoom level 1 takes the second point; every other level, and a scene without a map, takes the
    // first. For kAfterBattle1Arrow that is 719, 377 at level 1 and 819, 387 otherwise.
    const auto& at = points[_tiledMap && _tiledMap->getCurrentZoomLevel() == 1 ? 1 : 0];
    auto tutorials = engine::getRootComponent<TutorialManager>(*entityPointer());
    if (tutorials && tutorials->getTutorialArrow()) {
        tutorials->getTutorialArrow()->show(at.x, at.y);
    }
}

// --- Map update ---------------------------------------------------------------------------------------------

void WorldMapScene::updateAndRenderMap(bool forcePartition) {
    // The form for a redraw at rest: without a journey the drawn area is the overview or the plain
    // view around the vehicle.
    updateAndRenderMap(forcePartition, false, nullptr);
}

void WorldMapScene::updateAndRenderMap(bool forcePartition, bool journeyStart, const MovementDescription* description) {
    // Journeys and timers can ask for a redraw before the map is built or after it is disposed;
    // both cases end here.
    if (!_tiledMap || !_dynamicMapLoader || !_tiledMapRenderer) {
        return;
    }
    // Tiles are loaded before the partition work and the rendering, which both need the cells
    // around the vehicle to exist.
    _dynamicMapLoader->loadMapAtPlayerPosition(static_cast<const WorldMapLocationsHost&>(*this));
    const auto cell = playerCell().value_or(_playerStartingPosition);
    const auto partition = PartitionManager::getMapPartitionOfPos(
        cell.col, cell.row, _tiledMap->getNumOfVisibleHorizontalTilesZoomOut(), PartitionManager::kPartitionHalfHeight);
    // Characters and location pictures are renewed only when the vehicle has crossed into another
    // partition or the caller forces it, as a teleport does. An ordinary redraw inside one
    // partition leaves them alone.
    if (forcePartition || _partitionManager->hasChangedPartition(partition)) {
        _partitionManager->updateCurrentClusterPartition(partition, _tiledMap->getVisibleNumberOfHorizontalTiles(),
                                                         _tiledMap->getVisibleNumberOfVerticalTiles());
        if (_npcManager) {
            _npcManager->spawnNPCsAtPartition(partition);
        }
        placeLocationPictures();
    }
    MapViewExtent extent;
    if (_tiledMap->getIsZoomedOut()) {
        // The overview wins over the two journey cases: zoomed out, the same extent is drawn
        // whether or not the vehicle is travelling.
        extent = _tiledMap->overviewExtent();
    } else if (journeyStart && !description) {
        // A journey start without a description is a teleport, which has no direction or distance
        // to stretch the area by.
        extent = _tiledMap->fastTravelExtent();
    } else {
        // The visible counts are used on each side of the vehicle, not in total: with 20 visible
        // columns the wanted area reaches 20 to the left and 20 to the right.
        const int rows = _tiledMap->getVisibleNumberOfVerticalTiles();
        const int columns = _tiledMap->getVisibleNumberOfHorizontalTiles();
        MapViewExtent wanted{rows, columns, rows, columns};
        if (journeyStart && description) {
            // The vehicle already stands on its target: the drawn area reaches back to where it set off.
            if (description->horizontalDirection == MovementDirection::RIGHT) {
                // Going 6 columns to the right with 20 visible gives 26 columns on the left and
                // still 20 on the right. Without the extra columns the start of the journey would
                // lie outside the drawn area.
                wanted.columnsLeft += description->horizontalDistance;
            } else if (description->horizontalDirection == MovementDirection::LEFT) {
                wanted.columnsRight += description->horizontalDistance;
            }
            if (description->verticalDirection == MovementDirection::UP) {
                // A journey upwards has its start below the target, so the rows are added below; a
                // journey downwards adds them above. Both axes can be stretched at once.
                wanted.rowsBelow += description->verticalDistance;
            } else if (description->verticalDirection == MovementDirection::DOWN) {
                wanted.rowsAbove += description->verticalDistance;
            }
        }
        extent = _tiledMap->fillStage(wanted);
    }
    _tiledMapRenderer->renderMap(cell.col, cell.row, extent.rowsAbove, extent.columnsRight, extent.rowsBelow,
                                 extent.columnsLeft);
}

// --- Taps and journeys --------------------------------------------------------------------------------------

void WorldMapScene::onTileClicked(const std::shared_ptr<MapTile>& tile) {
    if (!tile || !_tiledMap) {
        return;
    }
    // A tap on the overview is spent on zooming in. It returns here, so the same tap does not also
    // start a journey or an encounter.
    if (_tiledMap->getIsZoomedOut()) {
        _tiledMap->zoomIn();
        if (_worldMapUI) {
            _worldMapUI->onZoomedInMap();
        }
        return;
    }
    const auto cell = tile->getTileData();
    const auto vehicle = playerCell();
    // The search knows the airship by world cells, as the hide-out table gives them; the map's are its own.
    const int globalX = _tiledMap->getGlobalX();
    const int globalY = _tiledMap->getGlobalY();
    // The order of these tests is the order of priority: airship, character, camper, then travel.
    // Each hit returns, so one tap has one effect. The airship counts only once the search has
    // started.
    if (_vedozSearchManager && cell && vehicle && _vedozSearchManager->getHasVedozSearchStarted() &&
        _vedozSearchManager->isVedozShipOnTile(cell->get_colIndex() + globalX, cell->get_rowIndex() + globalY)) {
        _vedozSearchManager->onTileClicked(cell->get_colIndex() + globalX, cell->get_rowIndex() + globalY,
                                           vehicle->col + globalX, vehicle->row + globalY);
        return;
    }
    if (_npcManager && _npcManager->hasNPCOnTile(*tile)) {
        _npcManager->onTileClicked(tile);
        return;
    }
    if (_camperManager && cell) {
        // Campers are looked up among the residents of the ground layer. The tapped tile may
        // belong to another layer, so the tile of the same cell on kTileLayer is fetched first.
        const auto ground =
            _tiledMap->get_tiledMapData()->getTileDataAt(kTileLayer, cell->get_colIndex(), cell->get_rowIndex());
        if (ground && ground->hasResidentOfType<CamperMapObject>()) {
            _camperManager->onTileClicked(ground);
            return;
        }
    }
    // Only a tap that nothing above has taken reaches the path search.
    if (_pathfindingManager) {
        _pathfindingManager->onTileClicked(tile);
    }
}

void WorldMapScene::onStartedMovement(int steps, const MovementDescription& description) {
    // A path of no steps changes nothing: no redraw, and the controls stay as they are.
    if (steps <= 0) {
        return;
    }
    showElementsOnOccluded();
    updateAndRenderMap(false, true, &description);
    // During the journey the locations are shown within the larger radius of the zoomed-out view,
    // and onReachedDestination() goes back to the radius of the normal one.
    showNearbyLocations(_tiledMap->getNumOfVisibleHorizontalTilesZoomOut(), false);
}

void WorldMapScene::onReachedDestination(const MapCoordinate&) {
    // The day is stored on arrival, before anything at the location can open a screen or leave the
    // map.
    if (_calendarManager) {
        _calendarManager->saveCalendarDay();
    }
    updateAndRenderMap(false);
    showNearbyLocations(_tiledMap->getVisibleNumberOfHorizontalTiles(), false);
    auto tutorials = engine::getRootComponent<TutorialManager>(*entityPointer());
    auto self = weakSelf();
    // The first arrival after part 1 starts part 2 and does not enter the location. The next
    // arrival, with part 2 cleared, starts part 3. Any other arrival enters the location directly.
    if (tutorials && tutorials->hasClearedTutorial(kAfterBattle1Part1) &&
        !tutorials->hasClearedTutorial(kAfterBattle1Part2)) {
        tutorials->startTutorial(kAfterBattle1Part2, [self] {
            if (auto scene = self.lock()) {
                scene->showTutorialArrowAt(kAfterBattle1Part2Arrow);
            }
        });
    } else if (tutorials && tutorials->hasClearedTutorial(kAfterBattle1Part2) &&
               !tutorials->hasClearedTutorial(kAfterBattle1Part3)) {
        tutorials->startTutorial(kAfterBattle1Part3, [self] {
            auto scene = self.lock();
            if (!scene) {
                return;
            }
            // In this step the location is entered only when the tutorial section has ended, so
            // its screens do not open over the tutorial. The arrow follows after a short delay.
            scene->enterLocationAtVehicle();
            scene->callWithDelay(kArrowAfterEnteringSeconds,
                                 [scene = scene.get()] { scene->showTutorialArrowAt(kAfterBattle1Part3Arrow); });
        });
    } else {
        enterLocationAtVehicle();
    }
    // Comes after entering, so what the arrival has already changed in the player goes into this
    // save.
    savePlayer();
}

void WorldMapScene::enterLocationAtVehicle() {
    const auto cell = playerCell();
    if (!cell || !_locationManager) {
        return;
    }
    // The vehicle's cell is the map's own and the registry wants a world cell, so the offsets are
    // added. A stop on open ground finds no location and nothing is entered.
    if (auto location = _locationManager->findMapLocationAt(cell->col + _tiledMap->getGlobalX(),
                                                            cell->row + _tiledMap->getGlobalY())) {
        location->onReached(*this);
    }
}

// --- Occlusion ----------------------------------------------------------------------------------------------

void WorldMapScene::setLayerVisible(const char* layerName, bool visible) {
    auto found = layout() ? layout()->layer(layerName) : nullptr;
    // Layers without a sprite cannot be hidden. setup() gives each layer of the layout one for
    // this reason.
    if (found && found->sprite()) {
        found->sprite()->setVisible(visible);
    }
}

void WorldMapScene::hideElementsOnOccluded(bool keepTopLayer) {
    // The flag is true while the controls are shown, so a second hide returns here and changes
    // nothing, not even for a different keepTopLayer.
    if (!_isElementsOccluded) {
        return;
    }
    _isElementsOccluded = false;
    if (!keepTopLayer) {
        setLayerVisible(kTopUILayer, false);
    }
    setLayerVisible(kBottomUILayer, false);
    setLayerVisible(kButtonLabelsLayer, false);
    if (_tiledMap) {
        // The vehicle and the airship are placed on kObjectLayer, so they disappear along with the
        // locations until showElementsOnOccluded() runs.
        _tiledMap->setLayersVisibleStatus({kLocationLayer, kObjectLayer}, false);
    }
    if (auto popUp = locationPopUpManager()) {
        popUp->closePopUp();
    }
}

void WorldMapScene::showElementsOnOccluded() {
    if (_isElementsOccluded) {
        return;
    }
    _isElementsOccluded = true;
    setLayerVisible(kTopUILayer, true);
    setLayerVisible(kBottomUILayer, true);
    auto tutorials = engine::getRootComponent<TutorialManager>(*entityPointer());
    // The button captions come back only while some tutorial is still to be cleared. Without a
    // TutorialManager they stay hidden.
    if (tutorials && !tutorials->hasClearedAllTutorials()) {
        setLayerVisible(kButtonLabelsLayer, true);
    }
    if (_tiledMap) {
        _tiledMap->setLayersVisibleStatus({kLocationLayer, kObjectLayer}, true);
    }
}

// --- What the map's classes ask of the scene ----------------------------------------------------------------

std::optional<engine::Point> WorldMapScene::playerMapPosition() const {
    if (!_playerMapObject) {
        return std::nullopt;
    }
    return engine::Point{_playerMapObject->x, _playerMapObject->y};
}

std::optional<MapCoordinate> WorldMapScene::playerCell() const {
    // Gives the map's own cell, not a world cell. Add getGlobalX() and getGlobalY() before handing
    // it to the location registry, the airship search or the save. Empty until setupVehicle() has
    // made the vehicle.
    return _playerMapObject ? _playerMapObject->getCurrentCoordinate() : std::nullopt;
}

void WorldMapScene::setPlayerSearchWindow(const tiled::TiledMapPartition& cluster) {
    if (_playerMapObject) {
        _playerMapObject->setCurrentPartition(cluster);
    }
}

bool WorldMapScene::hasFinishedTriggerSequence() const {
    return _hasFinishedTriggers;
}

bool WorldMapScene::hasClearedTutorial(const std::string& sectionID) const {
    auto* own = entityPointer();
    auto tutorials = own ? engine::getRootComponent<TutorialManager>(*own) : nullptr;
    // Without a TutorialManager every section counts as cleared, so nothing that waits for a
    // tutorial is held back.
    return !tutorials || tutorials->hasClearedTutorial(sectionID);
}

void WorldMapScene::hideTutorialArrow() {
    auto tutorials = engine::getRootComponent<TutorialManager>(*entityPointer());
    if (tutorials && tutorials->getTutorialArrow()) {
        tutorials->getTutorialArrow()->hide();
    }
}

void WorldMapScene::logToDebugOverlay(const std::string& line) {
    auto* own = entityPointer();
    if (auto overlay = own ? engine::getRootComponent<gantrel::DebugOverlay>(*own) : nullptr) {
        overlay->log(line);
    }
}

bool WorldMapScene::hasAlreadyVisitedLocation(const std::string& locationID) const {
    return _player && _player->hasAlreadyVisitedLocation(locationID);
}

std::vector<std::shared_ptr<Competition>> WorldMapScene::enterableCompetitionsAt(const std::string& locationID) {
    auto records = get_recordsManager();
    auto competitions = records ? records->getCompetitionRecords() : nullptr;
    auto services = engine::getRootComponent<engine::RuntimeServices>(*entityPointer());
    if (!competitions || !services || !_player) {
        return {};
    }
    // The filter draws on the run's random source, so two calls for the same location need not
    // give the same list.
    return competitions->filterValidCompetitions(competitions->getCompetitionsByLocation(locationID), *_player,
                                                 services->random());
}

LocationLookup& WorldMapScene::locationLookup() {
    // Dereferenced without a test, so it may be called only between setupLocations() and
    // onDispose().
    return *_locationManager;
}

std::shared_ptr<LocationPopUp> WorldMapScene::locationPopUpManager() const {
    // The registry keeps its pop-up manager under a general type, so a cast is needed. The result
    // is null until the registry has made one.
    return _locationManager ? std::dynamic_pointer_cast<LocationPopUp>(_locationManager->get_locationPopUpUIManager())
                            : nullptr;
}

LocationPopUp& WorldMapScene::locationPopUp() {
    if (auto popUp = locationPopUpManager()) {
        return *popUp;
    }
    // Before the registry starts and after the scene is disposed there is no pop-up to open or close.
    static NoLocationPopUp none;
    // One shared object serves all callers, which works because it holds no state.
    return none;
}

// --- The locations' side ------------------------------------------------------------------------------------

bool WorldMapScene::handleEventAtLocation(MapLocation& location) {
    return _worldEventsManager && _worldEventsManager->handleEventAtLocation(location);
}

void WorldMapScene::pushLocationVisitScene(const std::shared_ptr<MapLocation>& location) {
    if (location) {
        pushPopUpOverMap(*this, std::make_shared<LocationVisitScene>(location, _player));
    }
}

void WorldMapScene::pushLocationUnlockingScene(const std::vector<std::shared_ptr<MapLocation>>& locations) {
    // An empty list would open a screen with nothing to show and cover the map for it, so it is
    // passed over.
    if (!locations.empty()) {
        pushPopUpOverMap(*this, std::make_shared<LocationUnlockingScene>(locations));
    }
}

std::shared_ptr<engine::Component> WorldMapScene::makeLocationPopUpUIManager() {
    auto manager = std::make_shared<LocationPopUpUIManager>(_worldMapManager);
    // A confirmed competition leaves the map for the arena, which only the map itself can do.
    std::weak_ptr<WorldMapScene> weak = weakSelf();
    // One callback, copied into each confirmation screen. It looks up the scene and its services
    // when the battle is confirmed, and does nothing if the map has gone by then.
    const BattleConfirmationScene::EnterBattle enterBattle =
        [weak](const std::vector<std::shared_ptr<CompetitionRound>>& rounds) {
            auto scene = weak.lock();
            engine::Entity* entity = scene ? scene->entityPointer() : nullptr;
            auto scenes = scene ? scene->sceneManager() : nullptr;
            auto assets = entity ? engine::getRootComponent<engine::AssetLoader>(*entity) : nullptr;
            if (scenes && assets) {
                ModuleSwitchManager::switchFromWorldToBattle(*assets, rounds, *scenes, *scene);
            }
        };
    manager->setBattleConfirmationMaker([weak, enterBattle](const std::shared_ptr<Competition>& competition)
                                            -> std::shared_ptr<gantrel::SceneComponent> {
        auto scene = weak.lock();
        // A screen is still made when the scene has gone, but with a null player.
        return std::make_shared<BattleConfirmationScene>(competition, scene ? scene->_player : nullptr, enterBattle);
    });
    return manager;
}

void WorldMapScene::showGemButtonArrow() {
    if (_worldMapUI) {
        _worldMapUI->showEmphasisArrow();
    }
}

bool WorldMapScene::isWorldMapOnTop() const {
    // A scene without a manager, for instance one outside the tree, is not on top.
    auto scenes = sceneManager();
    return scenes && scenes->isTopScene(*this);
}

std::shared_ptr<MapLocationInfo> WorldMapScene::getMapLocationByID(const std::string& locationID) const {
    return _locationManager ? _locationManager->getMapLocationByID(locationID) : nullptr;
}

std::vector<std::shared_ptr<MapLocationInfo>>
WorldMapScene::getLocationsFromPartition(const tiled::TiledMapPartition& worldArea) const {
    if (!_locationManager) {
        return {};
    }
    // The registry returns a list of MapLocation pointers. Building the result from its iterators
    // converts each pointer to the base type that the caller expects.
    const auto found = _locationManager->getLocationsFromPartition(worldArea);
    return {found.begin(), found.end()};
}

void WorldMapScene::prepareNextLocations(const std::string& locationID) {
    if (_locationUnlockingManager) {
        _locationUnlockingManager->prepareNextLocations(locationID);
    }
}

void WorldMapScene::validateAllLocations() {
    if (_locationUnlockingManager) {
        _locationUnlockingManager->validateAllLocations();
    }
}

// --- Fast travel --------------------------------------------------------------------------------------------

std::shared_ptr<MapLocationInfo> WorldMapScene::getFastTravelLocation(const std::string& locationID) const {
    return getMapLocationByID(locationID);
}

void WorldMapScene::teleportVehicleTo(const MapCoordinate& worldCell) {
    if (!_tiledMap || !_playerMapObject) {
        return;
    }
    const MapCoordinate cell{worldCell.col - _tiledMap->getGlobalX(), worldCell.row - _tiledMap->getGlobalY()};
    // The target area is loaded first, because the vehicle may jump far beyond the tiles loaded
    // around its old cell.
    _dynamicMapLoader->loadMapAtCoordinate(cell);
    // Taken off the old tile before it is placed on the new one; otherwise it would remain listed
    // as a resident of both.
    if (const auto& from = _playerMapObject->get_tileParent()) {
        from->removeResident(_playerMapObject);
    }
    _tiledMap->placeMapObjectAt(_playerMapObject, cell.col, cell.row, kObjectLayer);
    // A jump is no journey: the vehicle takes its land form, and the calendar moves by the fast travel's own days.
    _playerMapObject->convertToLandVehicle();
    // A route chosen before the jump starts from the old cell and no longer fits, so it is
    // dropped.
    if (_pathfindingManager) {
        _pathfindingManager->resetPathfind();
    }
    // Forced, so characters and pictures are renewed at the target even within the same partition.
    // The null description selects the fast-travel extent.
    updateAndRenderMap(true, true, nullptr);
}

void WorldMapScene::generateNewCompetitionList(MapLocationInfo& location) {
    if (_locationManager) {
        _locationManager->generateNewCompetitionList(location);
    }
}

void WorldMapScene::showNearbyLocations() {
    showNearbyLocations(_tiledMap->getVisibleNumberOfHorizontalTiles(), true);
}

void WorldMapScene::arriveAtLocation(const std::string& locationID) {
    if (auto location = _locationManager ? _locationManager->getMapLocationByID(locationID) : nullptr) {
        // The false sets this arrival apart from enterLocationAtVehicle(), which leaves the second
        // argument at its default.
        location->onReached(*this, false);
    }
}

std::optional<engine::Point> WorldMapScene::cellCentre(int column, int row) const {
    if (!_tiledMap) {
        return std::nullopt;
    }
    return _tiledMap->cellCentre(column - _tiledMap->getGlobalX(), row - _tiledMap->getGlobalY());
}

std::shared_ptr<pallimo::SequenceHandler> WorldMapScene::makeLostEnding() {
    return std::make_shared<GameEndSequence>(false, std::static_pointer_cast<GameEndHost>(weakSelf().lock()));
}

std::shared_ptr<pallimo::SequenceHandler> WorldMapScene::makeWonEnding() {
    return std::make_shared<GameEndSequence>(true, std::static_pointer_cast<GameEndHost>(weakSelf().lock()));
}

std::shared_ptr<gantrel::SceneComponent> WorldMapScene::makeZazevuvedivPopUp(bool firstTick) {
    auto popUp = std::make_shared<ZazevuvedivPopUpScene>(_zazevuvedivManager, _vedozSearchManager, firstTick);
    // The HUD's button covers the map itself; the meter's own first-tick pop-up needs it done here.
    if (firstTick) {
        coverMapWith(*this, *popUp);
    }
    return popUp;
}

std::shared_ptr<gantrel::SceneComponent> WorldMapScene::makeZazevuvedivReducedPopUp() {
    auto popUp = std::make_shared<ZazevuvedivReducedScene>();
    coverMapWith(*this, *popUp);
    return popUp;
}

std::shared_ptr<engine::Entity> WorldMapScene::spawnVedozAirship(int column, int row) {
    if (!_tiledMap) {
        return nullptr;
    }
    auto airship = std::make_shared<VedozMapObject>(_tiledMap, _tiledMap->get_tileWidth(), _tiledMap->get_tileHeight());
    // Over the map, but no resident of its cell: the path search and the taps pass through it.
    _tiledMap->placeMapObjectAt(airship, column - _tiledMap->getGlobalX(), row - _tiledMap->getGlobalY(), kObjectLayer,
                                true, false);
    // The caller gets the entity and not the map object, which is enough to show, move or remove
    // the airship. Column and row are given as world cells.
    return airship->entity();
}

std::shared_ptr<gantrel::SceneComponent> WorldMapScene::makeLastSeenNotice(const std::string& description) {
    auto notice = std::make_shared<VedozLastSeenScene>(description);
    coverMapWith(*this, *notice);
    return notice;
}

std::shared_ptr<gantrel::SceneComponent> WorldMapScene::makeFightOffer(std::function<void()> onAccepted) {
    auto offer = std::make_shared<VedozFightNotificationScene>(std::move(onAccepted));
    coverMapWith(*this, *offer);
    return offer;
}

void WorldMapScene::startVedozFight(const Competition& fight) {
    auto scenes = sceneManager();
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    if (scenes && assets) {
        ModuleSwitchManager::switchFromWorldToBattle(*assets, fight.getCompetitionRoundsArray(), *scenes, *this);
    }
}

void WorldMapScene::increaseAfterTravel() {
    if (_calendarManager) {
        _calendarManager->increaseAfterTravel();
    }
}

WorldMapSaveParts WorldMapScene::currentWorldMapSaveParts() const {
    // Starts from what the player kept and replaces only the parts a live manager can answer for,
    // so a save made early or late in the scene's life loses none of the rest.
    WorldMapSaveParts parts = _player ? _player->getWorldMapSaveParts() : WorldMapSaveParts{};
    if (auto cell = playerCell()) {
        // Written as a world cell, the form in which setup() reads playerLocation back. A map's
        // own column 20 with a global X of 100 is saved as 120.
        parts.playerLocation = MapCoordinate{cell->col + _tiledMap->getGlobalX(), cell->row + _tiledMap->getGlobalY()};
    }
    // Each list comes from the manager that owns it while the scene lives; what the player kept stands in for
    // a manager this scene does not have, and for unlocking lists the chain has not written yet.
    if (_locationUnlockingManager && _locationUnlockingManager->hasWrittenLists()) {
        parts.unlockedLocations = _locationUnlockingManager->getUnlockedLocations();
        parts.pendingUnlockedLocations = _locationUnlockingManager->getPendingUnlockedLocations();
    }
    if (_camperManager) {
        parts.campersLastDateGenerated = _camperManager->generateLastDateGeneratedString();
        engine::Json campers = engine::Json::array();
        // The saved array is built afresh each time. An empty list of campers therefore overwrites
        // an older one, instead of leaving it in the save.
        for (const auto& camper : _camperManager->generateUnconsumedCampers()) {
            campers.push(camper.toJson());
        }
        parts.campersUnconsumed = std::move(campers);
    }
    if (_eventsLogManager) {
        parts.notifiedSpecialCompetition = _eventsLogManager->getAlreadyNotifiedArray();
    }
    if (_newsManager) {
        parts.lastDateAnnouncementShown = _newsManager->generateLastDateAnnouncmentShown();
    }
    return parts;
}

// --- Developer keys -----------------------------------------------------------------------------------------

void WorldMapScene::onKeyReleased(const platform::InputEvent& event) {
    // As with the profile's own keys, a stray key on a desktop must not change a real game.
    if (!DebugConfig::isOn("enableDebugOverlay", entityPointer()) || !_player) {
        return;
    }
    const std::string& key = event.keyName;
    auto records = get_recordsManager();
    auto school = _player->getSchool();
    // The keys form one chain. A key whose condition names a missing object falls through to the
    // end and does nothing, so the branches need no further test for it.
    if (key == "s" && school) {
        school->increaseChefSlot();
        logToDebugOverlay(fmt::format("Cheat: Unlocked a new chef slot. Now at {}", school->getCurrentChefSlotCount()));
    } else if (key == "c" && school && records) {
        std::vector<std::string> chefs;
        // Only chefs who are not in the school are added, so pressing the key again adds nobody
        // twice.
        for (const char* chef : kCheatChefs) {
            if (!school->isMember(ChefID{chef})) {
                chefs.emplace_back(chef);
            }
        }
        school->addMembersByID(chefs, *records, _skinManager.get());
        savePlayer();
        logToDebugOverlay("Cheat: Re-recruited vedori, jiro, and cheswick");
    } else if (key == "g" || key == "h") {
        // The key g adds 195 and h adds 95. This branch saves at once, while the keys s, 6 and v
        // leave the change to the next save.
        _player->getFameManager().increaseFameCount(key == "g" ? kCheatFameBig : kCheatFameSmall);
        savePlayer();
    } else if (key == "6") {
        _player->getFameManager().setFameCountLevel(kCheatFameLevel);
    } else if (key == "v" && school) {
        if (auto chef = school->fetchMember(ChefID{kCheatLevelChef})) {
            chef->levelUp(1);
        }
    } else if (key == "b") {
        logToDebugOverlay("Cleared events: " + joinedForLog(_player->getClearedEvents()));
        logToDebugOverlay("Recently cleared competitions: " + joinedForLog(_player->getRecentlyClearedCompetitions()));
    } else if (key == "." && _zazevuvedivManager) {
        _zazevuvedivManager->increaseTickBy(kCheatVillainTicks);
    } else if (key == "," && _zazevuvedivManager) {
        _zazevuvedivManager->decreaseTickBy(1);
    } else if (key == "f" && _duzozoStatsManager) {
        _duzozoStatsManager->logCurrentStats(*_player);
    } else if (key == "u" && _locationUnlockingManager) {
        _locationUnlockingManager->unlockLocation(kCheatUnlockedCity);
        logToDebugOverlay("Cheat: unlocked edinburgh");
    } else if (key == "o" && _locationManager) {
        logToDebugOverlay("Is istanbul enabled: " + joinedForLog({DebugOptions::disabledLocations.begin(),
                                                                  DebugOptions::disabledLocations.end()}));
        const std::vector<std::string> none;
        logToDebugOverlay("Unlocked locations: " + joinedForLog(_locationUnlockingManager
                                                                    ? _locationUnlockingManager->getUnlockedLocations()
                                                                    : none));
        logToDebugOverlay("Cleared competitions: " + joinedForLog(_player->getClearedCompetitions()));
    } else if (key == "a") {
        logToDebugOverlay("cheat: Added best bloom award");
        auto chef = school ? school->fetchMember(ChefID{kCheatLevelChef}) : nullptr;
        auto awards = records ? records->getAwardRecords() : nullptr;
        auto award = awards ? awards->getAwardByID(kCheatAward) : nullptr;
        auto services = engine::getRootComponent<engine::RuntimeServices>(*entityPointer());
        if (chef && award && services) {
            // The 1 is added so that kCheatAwardYears itself can come up as well as 0.
            award->awardToChef(chef, services->random().below(kCheatAwardYears + 1));
            school->getAwardsManager().gainAward(award);
        }
    } else if (key == "n" && _fastTravelManager) {
        auto& state = runState();
        _fastTravelManager->fastTravelToCoordinate(
            kTeleportCells[static_cast<std::size_t>(state.vedozLocTeleportIndex)]);
        // Wraps after the last target: with 4 targets index 3 is followed by 0, which keeps the
        // index inside kTeleportCells. The state is on the root, so the round continues on the
        // next visit.
        state.vedozLocTeleportIndex = (state.vedozLocTeleportIndex + 1) % WorldMapRunState::kTeleportTargets;
    } else if (key == "m") {
        openBlackMarket(kCheatBlackMarket);
    } else if (key == "z" && _tiledMap) {
        // Switches between levels 0 and 1; any other level goes to 0. The zoomIn() that follows
        // puts the new level into effect.
        _tiledMap->setCurrentZoomLevel(_tiledMap->getCurrentZoomLevel() == 0 ? 1 : 0);
        _tiledMap->zoomIn(true);
    }
}

} // namespace brazemire
