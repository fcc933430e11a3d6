#pragma once

#include "brazemire/data/typedefs/MapCoordinate.h"
#include "brazemire/managers/VedozSearchHost.h"
#include "brazemire/managers/ZazevuvedivHost.h"
#include "brazemire/map/MapCellLocator.h"
#include "brazemire/map/WorldMapFileCache.h"
#include "brazemire/map/life/MapLifeHost.h"
#include "brazemire/map/travel/TravelCalendar.h"
#include "brazemire/map/travel/WorldMapTravelHost.h"
#include "brazemire/objects/player/WorldMapSaveParts.h"
#include "brazemire/scenes/battle_selection_scene/BattleSelectionHost.h"
#include "brazemire/scenes/world_map_scene/FastTravelHost.h"
#include "brazemire/scenes/world_map_scene/WorldEventsHost.h"
#include "brazemire/scenes/world_map_scene/location/WorldMapLocationsHost.h"
#include "brazemire/scenes/world_map_scene/sequence_handlers/GameEndHost.h"
#include "brazemire/scenes/world_map_scene/sequence_handlers/WorldMapTriggersHost.h"
#include "engine/Json.h"
#include "gantrel/scenes/SceneComponent.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::engine {
class Entity;
class Sprite;
} // namespace brazemire::engine

namespace brazemire::platform {
struct InputEvent;
}

namespace brazemire::tiled {
class TiledMapRenderer;
}

namespace brazemire {

class CalendarManager;
class CamperManager;
class FastTravelManager;
class DuzozoAwardsManager;
class DuzozoStatsManager;
class DynamicMapLoader;
class EventsLogManager;
class GameScoreManager;
class GuideLayerManager;
class IconTypeManager;
class LocationManager;
class LocationUnlockingManager;
class MapLocation;
class MapTile;
class NPCManager;
class NPCMapObject;
class NewsManager;
class PartitionManager;
class PathfindingManager;
class Player;
class PlayerMapObject;
class RecordsManager;
class SkinManager;
class WorldMapBGMManager;
class WorldMapManager;
class WorldMapRunState;
class WorldTiledMap;
class VedozSearchManager;
class WorldEventsManager;
class WorldMapPopulator;
class WorldMapTriggersSequence;
class WorldMapUI;
class ZazevuvedivManager;
struct BattleResultState;
struct DuzozoResultState;
struct MovementDescription;
struct WorldSceneSavedState;

/// The world map, the hub of play: it loads the player's save, builds the map and the managers of the
/// campaign round it, places the vehicle, and then runs a short timeline (nearby places, what happened away
/// from the map, the vehicle's entrance, a save). Afterwards it routes taps on the map, follows each journey,
/// answers the developer's keys and hides its interface while pop-ups cover the map.
///
/// The module switcher makes a new one for every visit and hands it what it carried from the last module
/// before it is switched in.
class MapLocationInfo;

class WorldMapScene final : public gantrel::SceneComponent,
                            public WorldMapLocationsHost,
                            public MapLifeHost,
                            public WorldMapTriggersHost,
                            public FastTravelHost,
                            public WorldEventsHost,
                            public MapCellLocator,
                            public ZazevuvedivHost,
                            public VedozSearchHost,
                            public TravelCalendar,
                            public WorldMapSaveSource,
                            public BattleSelectionHost,
                            public GameEndHost {
public:
    /// Seconds per map cell, for the vehicle and the walkers.
    static constexpr double MOVEMENT_DURATION = 0.2;
    static constexpr int kStartColumn = 112;
    static constexpr int kStartRow = 116;
    static constexpr const char* kMapFile = WorldMapFileCache::kWorldMapFile;
    static constexpr const char* kAlphaMapFile = "world_map/alpha_map.json";
    /// The map layer of location pictures, walkers and campers, and the object layer of the vehicle.
    static constexpr int kLocationLayer = 3;
    static constexpr int kObjectLayer = 4;
    static constexpr int kTileLayer = 0;

    static constexpr double kNearbyLocationsSeconds = 0.5;
    static constexpr double kTriggersSeconds = 0.75;
    static constexpr double kEnterAnimationSeconds = 1;
    static constexpr double kFirstSaveSeconds = 2;
    static constexpr double kFreeMarketPopSeconds = 0.7;
    static constexpr double kFameListenerSeconds = 0.5;
    static constexpr double kArrowAfterEnteringSeconds = 0.5;
    static constexpr double kSpawnNPCsSeconds = 0.5;
    static constexpr int kCheatAwardYears = 50;
    /// The developer's teleport key visits these world cells in turn.
    static constexpr std::array<MapCoordinate, 4> kTeleportCells{{{545, 214}, {796, 376}, {270, 9}, {341, 89}}};

    struct ArrowPoint {
        double x;
        double y;
    };
    /// Where the tutorial's arrow points on the design stage, at zoom level 0 and at level 1.
    using ArrowPoints = std::array<ArrowPoint, 2>;

    WorldMapScene();
    ~WorldMapScene() override;

    std::string className() const override { return "WorldMapScene"; }

    // What the module switcher hands over before switching the scene in.
    void loadSavedState(std::shared_ptr<WorldSceneSavedState> savedState);
    void carryOverBattleResultsState(std::shared_ptr<BattleResultState> battleResultsState);
    void setDuzozoResultsState(std::shared_ptr<DuzozoResultState> duzozoResultState);

    /// Hides the interface and the map's upper layers before a pop-up covers the map; the resource strip
    /// stays when asked.
    /// A friend camper's gift: a visit to a nearby market that costs nothing.
    void openFreeMarketVisit(const std::shared_ptr<MapLocationInfo>& location);
    void hideElementsOnOccluded(bool keepTopLayer = false) override;
    void showElementsOnOccluded() override;
    /// Refreshes the cells, the partition and the drawn area round the vehicle; at a journey's start the
    /// vehicle already stands on its target, and the drawn area reaches back to where it set off.
    void updateAndRenderMap(bool forcePartition = false) override;
    void updateAndRenderMap(bool forcePartition, bool journeyStart, const MovementDescription* description);
    /// A new cell view for the map and the cell loader, its taps routed to this scene.
    std::shared_ptr<MapTile> spawnNewTile();

    void onTileClicked(const std::shared_ptr<MapTile>& tile);
    void onStartedMovement(int steps, const MovementDescription& description);
    void onReachedDestination(const MapCoordinate& destination);
    void onKeyReleased(const platform::InputEvent& event);

    const std::shared_ptr<Player>& get_player() const override { return _player; }
    const std::shared_ptr<WorldTiledMap>& get_tiledMap() const { return _tiledMap; }
    const std::shared_ptr<tiled::TiledMapRenderer>& get_tiledMapRenderer() const { return _tiledMapRenderer; }
    const std::shared_ptr<PlayerMapObject>& get_playerMapObject() const { return _playerMapObject; }
    std::shared_ptr<RecordsManager> get_recordsManager() const;
    const std::shared_ptr<PathfindingManager>& getPathfindingManager() const { return _pathfindingManager; }
    const std::shared_ptr<PartitionManager>& getPartitionManager() const { return _partitionManager; }
    const std::shared_ptr<DynamicMapLoader>& getDynamicMapLoader() const { return _dynamicMapLoader; }
    const std::shared_ptr<CalendarManager>& getCalendarManager() const override { return _calendarManager; }
    const std::shared_ptr<ZazevuvedivManager>& getZazevuvedivManager() const override { return _zazevuvedivManager; }
    const std::shared_ptr<DuzozoStatsManager>& getDuzozoStatsManager() const override { return _duzozoStatsManager; }
    std::shared_ptr<VedozSearchManager> getVedozSearchManager() const override { return _vedozSearchManager; }
    std::shared_ptr<LocationManager> getLocationManager() const override { return _locationManager; }
    std::shared_ptr<LocationManager> get_locationManager() const { return _locationManager; }
    std::shared_ptr<LocationUnlockingManager> getLocationUnlockingManager() const override {
        return _locationUnlockingManager;
    }
    const std::shared_ptr<FastTravelManager>& getFastTravelManager() const { return _fastTravelManager; }
    const std::shared_ptr<WorldEventsManager>& getWorldEventsManager() const { return _worldEventsManager; }
    const std::shared_ptr<WorldMapUI>& getWorldMapUI() const { return _worldMapUI; }
    const std::shared_ptr<NPCManager>& getNPCManager() const { return _npcManager; }
    const std::shared_ptr<CamperManager>& getCamperManager() const { return _camperManager; }
    const std::shared_ptr<GameScoreManager>& getGameScoreManager() const override { return _gameScoreManager; }
    const std::shared_ptr<EventsLogManager>& getEventsLogManager() const { return _eventsLogManager; }
    const std::shared_ptr<IconTypeManager>& getIconTypeManager() const { return _iconTypeManager; }
    const std::shared_ptr<SkinManager>& getSkinManager() const { return _skinManager; }
    const std::shared_ptr<NewsManager>& getNewsManager() const { return _newsManager; }

    // The map's side of the scene.
    std::optional<engine::Point> playerMapPosition() const override;
    std::optional<MapCoordinate> playerCell() const override;
    std::shared_ptr<tiled::TiledMapRenderer> tiledMapRenderer() const override { return _tiledMapRenderer; }
    void setPlayerSearchWindow(const tiled::TiledMapPartition& cluster) override;
    std::shared_ptr<WorldTiledMap> worldTiledMap() const override { return _tiledMap; }
    std::shared_ptr<PlayerMapObject> playerMapObject() const override { return _playerMapObject; }
    bool hasFinishedTriggerSequence() const override;
    bool hasClearedTutorial(const std::string& sectionID) const override;
    void hideTutorialArrow() override;
    void logToDebugOverlay(const std::string& line) override;
    LocationLookup& locationLookup() override;
    LocationPopUp& locationPopUp() override;
    bool hasAlreadyVisitedLocation(const std::string& locationID) const override;
    std::vector<std::shared_ptr<Competition>> enterableCompetitionsAt(const std::string& locationID) override;
    std::optional<engine::Point> cellCentre(int column, int row) const override;

    // The locations' side.
    bool handleEventAtLocation(MapLocation& location) override;
    void pushLocationVisitScene(const std::shared_ptr<MapLocation>& location) override;
    void pushLocationUnlockingScene(const std::vector<std::shared_ptr<MapLocation>>& locations) override;
    std::shared_ptr<engine::Component> makeLocationPopUpUIManager() override;

    // The map's passing life.
    bool isWorldMapOnTop() const override;
    std::shared_ptr<MapLocationInfo> getMapLocationByID(const std::string& locationID) const override;
    std::vector<std::shared_ptr<MapLocationInfo>>
    getLocationsFromPartition(const tiled::TiledMapPartition& worldArea) const override;
    std::shared_ptr<PathfindingManager> pathfindingManager() const override { return _pathfindingManager; }

    // What happened away from the map, and fast travel.
    void setHasFinishedTriggerSequence(bool finished) override { _hasFinishedTriggers = finished; }
    void prepareNextLocations(const std::string& locationID) override;
    void validateAllLocations() override;
    void showGemButtonArrow() override;
    std::shared_ptr<MapLocationInfo> getFastTravelLocation(const std::string& locationID) const override;
    void teleportVehicleTo(const MapCoordinate& worldCell) override;
    void generateNewCompetitionList(MapLocationInfo& location) override;
    void showNearbyLocations() override;
    void arriveAtLocation(const std::string& locationID) override;

    // The campaign's side.
    std::shared_ptr<engine::Entity> sceneEntity() const override { return entity(); }
    std::shared_ptr<pallimo::SequenceHandler> makeLostEnding() override;
    std::shared_ptr<pallimo::SequenceHandler> makeWonEnding() override;
    std::shared_ptr<gantrel::SceneComponent> makeZazevuvedivReducedPopUp() override;
    std::shared_ptr<gantrel::SceneComponent> makeZazevuvedivPopUp(bool firstTick) override;
    std::shared_ptr<engine::Entity> spawnVedozAirship(int column, int row) override;
    std::shared_ptr<gantrel::SceneComponent> makeLastSeenNotice(const std::string& description) override;
    std::shared_ptr<gantrel::SceneComponent> makeFightOffer(std::function<void()> onAccepted) override;
    void startVedozFight(const Competition& fight) override;
    void increaseAfterTravel() override;
    WorldMapSaveParts currentWorldMapSaveParts() const override;

protected:
    void onStart() override;
    void onDispose() override;

private:
    void loadPlayerSave();
    void readMapFile();
    void setupWhenReady();
    void setup();
    void setupCalendarManager();
    /// The villain's meter moves with the calendar, so it comes after it.
    void setupZazevuvedivManager();
    void setupPlayer();
    void setupMap();
    /// Without a table of the travellers' routes the map is built whole, so that the routes can be searched anywhere.
    bool isExportingNPCPaths() const;
    void setupLocations();
    void placeLocationPictures();
    void setupVedozSearchManager();
    void setupVehicle();
    void setupMapLife();
    void setupRootServices();
    void setupCampaignAfterMap();
    void setupEventsLogManager();
    /// What opens the newspaper, the world events and the travellers' encounters.
    void setupEncounters();
    void openNPCEncounter(const std::shared_ptr<NPCMapObject>& npc);
    /// The trader's stall over the map, with the map's controls hidden until it closes.
    void openBlackMarket(const std::string& npcID);
    void showFirstPartition();
    void scheduleTimeline();
    void listenToFameLevel();
    void showNearbyLocations(int radius, bool fadeIn);
    void handleWorldMapTriggers();
    void onStartTutorialEnded();
    bool hasWonBattle() const;
    void enterLocationAtVehicle();
    std::shared_ptr<LocationPopUp> locationPopUpManager() const;
    void onFirstSaveStep();
    void savePlayer();
    void setLayerVisible(const char* layerName, bool visible);
    void showTutorialArrowAt(const ArrowPoints& points);
    /// A new child of the scene's entity holding `component`.
    void addOwnChild(const char* name, const std::shared_ptr<engine::Component>& component);
    std::weak_ptr<WorldMapScene> weakSelf();
    /// The scene as the map's own classes see it; the hosts share one travel side.
    std::weak_ptr<WorldMapTravelHost> travelHost();
    /// The run's memory of earlier visits, made on the root at the first.
    WorldMapRunState& runState();

    std::shared_ptr<WorldSceneSavedState> _savedStateToLoad;
    std::shared_ptr<BattleResultState> _battleResultsState;
    std::shared_ptr<DuzozoResultState> _duzozoResultState;

    std::shared_ptr<Player> _player;
    MapCoordinate _playerStartingPosition{kStartColumn, kStartRow};
    std::optional<engine::Json> _playerSave;
    bool _hasPlayerSaveAnswer = false;
    WorldMapFileCache::MapFile _mapFile;
    bool _isSetUp = false;

    std::shared_ptr<engine::Entity> _mapLayer;
    std::shared_ptr<PartitionManager> _partitionManager;
    std::shared_ptr<WorldMapManager> _worldMapManager;
    std::shared_ptr<CalendarManager> _calendarManager;
    std::shared_ptr<ZazevuvedivManager> _zazevuvedivManager;
    std::shared_ptr<WorldTiledMap> _tiledMap;
    std::shared_ptr<tiled::TiledMapRenderer> _tiledMapRenderer;
    std::shared_ptr<DynamicMapLoader> _dynamicMapLoader;
    std::shared_ptr<WorldMapBGMManager> _bgmManager;
    std::shared_ptr<PlayerMapObject> _playerMapObject;
    std::shared_ptr<PathfindingManager> _pathfindingManager;
    std::shared_ptr<IconTypeManager> _iconTypeManager;
    std::shared_ptr<DuzozoStatsManager> _duzozoStatsManager;
    std::shared_ptr<DuzozoAwardsManager> _duzozoAwardsManager;
    std::shared_ptr<GuideLayerManager> _guideLayerManager;
    std::shared_ptr<SkinManager> _skinManager;
    std::shared_ptr<NewsManager> _newsManager;
    std::shared_ptr<VedozSearchManager> _vedozSearchManager;
    std::shared_ptr<LocationManager> _locationManager;
    std::shared_ptr<LocationUnlockingManager> _locationUnlockingManager;
    std::shared_ptr<FastTravelManager> _fastTravelManager;
    std::shared_ptr<WorldEventsManager> _worldEventsManager;
    std::shared_ptr<WorldMapUI> _worldMapUI;
    std::shared_ptr<NPCManager> _npcManager;
    std::shared_ptr<CamperManager> _camperManager;
    std::shared_ptr<WorldMapPopulator> _worldMapPopulator;
    std::shared_ptr<GameScoreManager> _gameScoreManager;
    std::shared_ptr<EventsLogManager> _eventsLogManager;

    /// Whether the trigger sequence, or the tutorial step that replaces it, is over: map input is closed
    /// from the scene's start until then, so a tap cannot leave the map before a battle's rewards are paid.
    bool _hasFinishedTriggers = false;
    /// True while the interface and the map's upper layers are shown by a show after a pop-up.
    bool _isElementsOccluded = false;
};

} // namespace brazemire
