#pragma once

#include "brazemire/data/records/CompetitionRecords.h"
#include "brazemire/data/records/LocationRecords.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/map/travel/TravelFixture.h"
#include "brazemire/scenes/world_map_scene/LocationUnlockingManager.h"
#include "brazemire/scenes/world_map_scene/location/WorldMapLocationsHost.h"
#include "brazemire/scenes/world_map_scene/location/managers/LocationManager.h"
#include "brazemire/scenes/world_map_scene/map/map_objects/location/MapLocation.h"
#include "engine/Json.h"
#include "platform/KeyValueStore.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace brazemire::testing {

/// A small locations table as the game ships it, every value a text: Paris opens Rouen and Dijon; Rouen
/// opens Lille and Istanbul, which is out of play; Dijon opens Lille and Lyon. Two towns share a cell, a row
/// has a kind the game does not know, and a row has no key.
constexpr const char* kLocationsTable = R"({"version": "1_0_0", "data": {
    "paris": {"name": "Paris", "locationType": "major", "region": "europe", "country": "france",
              "locationLevel": "1", "locationArt": "city_modern_major", "citiesUnlocked": "rouen, dijon",
              "fameRequirement": "1", "mapX": "112", "mapY": "116", "rarityBonus": "0.000",
              "marketStaple": "flour, sugar, egg, oil", "marketCommon": "almond", "marketUncommon": null,
              "marketRare": null, "tipCost": "5", "marketCostCash": "30", "marketCostGem": "0",
              "fastTravelCash": "5", "fastTravelGem": "1", "visit_reward_ingredient": null,
              "visit_reward_description": null, "visit_reward_quantity": null, "fameRegion": "x", "enabled": "1",
              "": "ignored"},
    "rouen": {"name": "Rouen", "locationType": "minor", "country": "france", "locationArt": "city_modern_major",
              "citiesUnlocked": "lille, istanbul", "mapX": "105", "mapY": "113", "fastTravelCash": "20",
              "visit_reward_ingredient": "cider", "visit_reward_description": "Normandy Cider",
              "visit_reward_quantity": "2"},
    "dijon": {"name": "Dijon", "locationType": "minor", "country": "france", "locationArt": "city_modern_major",
              "citiesUnlocked": "lille, lyon", "mapX": "118", "mapY": "120", "fastTravelCash": "10"},
    "lille": {"name": "Lille", "locationType": "minor", "country": "france", "locationArt": "city_modern_major",
              "mapX": "114", "mapY": "110", "fastTravelCash": "5"},
    "lyon": {"name": "Lyon", "locationType": "major", "country": "france", "locationArt": "city_modern_major",
             "mapX": "120", "mapY": "118", "fastTravelGem": "2"},
    "istanbul": {"name": "Istanbul", "locationType": "major", "country": "turkey",
                 "locationArt": "city_modern_major", "mapX": "150", "mapY": "150", "fastTravelCash": "1"},
    "giverny": {"name": "Giverny", "locationType": "town", "country": "france", "locationArt": "town_european",
                "mapX": "110", "mapY": "116", "visit_reward_ingredient": "lily", "visit_reward_quantity": "1"},
    "twin_first": {"name": "First", "locationType": "rare_town", "locationArt": "town_european",
                   "mapX": "130", "mapY": "130"},
    "twin_second": {"name": "Second", "locationType": "town", "locationArt": "town_european",
                    "mapX": "130", "mapY": "130"},
    "castle": {"name": "Castle", "locationType": "castle", "mapX": "100", "mapY": "100"},
    "": {"name": "Nowhere", "locationType": "major", "mapX": "1", "mapY": "1"}}})";

/// Bosses at Paris, Rouen and Dijon, a cup of two rounds whose second round is a boss, and ordinary fights.
constexpr const char* kCompetitionsTable = R"({"version": "1_0_0", "data": {
    "paris_boss": {"location_id": "paris", "competitionType": "boss", "competitionLevel": 1, "rounds": 1},
    "rouen_boss": {"location_id": "rouen", "competitionType": "boss", "competitionLevel": 1, "rounds": 1},
    "dijon_boss": {"location_id": "dijon", "competitionType": "boss", "competitionLevel": 1, "rounds": 1},
    "lille_cup": {"location_id": "lille", "competitionLevel": 1, "rounds": 2},
    "lille_cup_2": {"location_id": "lille", "competitionType": "boss", "competitionLevel": 1, "rounds": 2},
    "nowhere_boss": {"location_id": "atlantis", "competitionType": "boss", "competitionLevel": 1, "rounds": 1},
    "paris_cup_a": {"location_id": "paris", "competitionLevel": 1, "rounds": 1},
    "paris_cup_b": {"location_id": "paris", "competitionLevel": 1, "rounds": 1},
    "paris_cup_c": {"location_id": "paris", "competitionLevel": 1, "rounds": 1},
    "paris_cup_d": {"location_id": "paris", "competitionLevel": 1, "rounds": 1},
    "paris_cup_e": {"location_id": "paris", "competitionLevel": 1, "rounds": 1}}})";

/// A pop-up manager that only has to stand on its entity.
struct FakePopUpManager final : engine::Component {
    static constexpr engine::ComponentKind kKind = 5001;
    engine::ComponentKind kind() const override { return kKind; }
};

/// The world-map scene as the locations see it: the travel test world's map, vehicle and pop-up, a player,
/// and a record of the scenes an arrival or a boss victory pushes.
class FakeLocationsScene final : public WorldMapLocationsHost {
public:
    explicit FakeLocationsScene(TravelWorld& world) : world(world) {}

    void updateAndRenderMap(bool) override {}
    std::optional<engine::Point> playerMapPosition() const override { return world.scene->playerMapPosition(); }
    std::optional<MapCoordinate> playerCell() const override { return world.scene->playerCell(); }
    std::shared_ptr<tiled::TiledMapRenderer> tiledMapRenderer() const override { return world.scene->renderer; }
    void setPlayerSearchWindow(const tiled::TiledMapPartition&) override {}
    std::shared_ptr<WorldTiledMap> worldTiledMap() const override { return world.map; }
    std::shared_ptr<PlayerMapObject> playerMapObject() const override { return world.scene->player; }
    bool hasFinishedTriggerSequence() const override { return true; }
    bool hasClearedTutorial(const std::string& section) const override {
        return world.scene->hasClearedTutorial(section);
    }
    void hideTutorialArrow() override {}
    void logToDebugOverlay(const std::string& line) override { logLines.push_back(line); }
    LocationLookup& locationLookup() override { return *registry; }
    LocationPopUp& locationPopUp() override { return world.scene->popUp; }
    bool hasAlreadyVisitedLocation(const std::string& id) const override;
    std::vector<std::shared_ptr<Competition>> enterableCompetitionsAt(const std::string&) override { return {}; }

    const std::shared_ptr<Player>& get_player() const override { return player; }
    const std::shared_ptr<CalendarManager>& getCalendarManager() const override { return calendar; }
    const std::shared_ptr<DuzozoStatsManager>& getDuzozoStatsManager() const override { return stats; }
    std::shared_ptr<LocationManager> getLocationManager() const override { return registry; }
    std::shared_ptr<LocationUnlockingManager> getLocationUnlockingManager() const override { return unlocking; }
    bool handleEventAtLocation(MapLocation& location) override {
        eventRolls.push_back(location.get_locationID());
        return eventFires;
    }
    void pushLocationVisitScene(const std::shared_ptr<MapLocation>& location) override {
        visitScenes.push_back(location->get_locationID());
    }
    void pushLocationUnlockingScene(const std::vector<std::shared_ptr<MapLocation>>& locations) override;
    std::shared_ptr<engine::Component> makeLocationPopUpUIManager() override {
        return std::make_shared<FakePopUpManager>();
    }

    TravelWorld& world;
    std::shared_ptr<Player> player;
    std::shared_ptr<CalendarManager> calendar;
    std::shared_ptr<DuzozoStatsManager> stats;
    std::shared_ptr<LocationManager> registry;
    std::shared_ptr<LocationUnlockingManager> unlocking;
    bool eventFires = false;
    std::vector<std::string> eventRolls;
    std::vector<std::string> visitScenes;
    /// The ids each unlocking notice was given.
    std::vector<std::vector<std::string>> unlockingScenes;
    std::vector<std::string> logLines;
};

/// The travel test world with the save store, the visit-reward tuning and a world-map scene holding a
/// registry and an unlocking chain over the fixture tables (or the given ones).
class LocationsWorld : public TravelWorld {
public:
    explicit LocationsWorld(const std::shared_ptr<const TableFiles>& given = nullptr);

    /// A new registry and unlocking chain on the scene's entity, over the same records, as each visit to the
    /// map makes them.
    void setUpScene();
    /// New records over the same tables, as a new start of the game builds them, and a scene over them.
    void rebuildRecords();
    /// Has the map place every location's picture.
    void placeLocations();
    std::shared_ptr<MapLocation> location(const std::string& id) const;
    std::vector<std::string> ids(const std::vector<std::shared_ptr<MapLocation>>& locations) const;
    /// The list stored under a key; absent when never written.
    engine::Json stored(const char* key) const;

    std::shared_ptr<const TableFiles> tables;
    std::unique_ptr<platform::KeyValueStore> store = platform::KeyValueStore::openInMemory();
    std::shared_ptr<SaveManager> saves;
    std::shared_ptr<LocationRecords> locationRecords;
    std::shared_ptr<CompetitionRecords> competitionRecords;
    std::shared_ptr<FakeLocationsScene> host;
    std::shared_ptr<engine::Entity> sceneEntity;
    engine::Random random{11};
};

} // namespace brazemire::testing
