/*
 * Builds the world the location tests run in, in three layers that can be renewed separately. The
 * constructor makes the save manager, tuning, player and statistics once; rebuildRecords() makes
 * new location and competition records; setUpScene() makes a new registry and unlocking chain over
 * the current records. Each layer ends by building the one below it, and the host is kept
 * throughout and pointed at the newest registry and chain.
 */
#include "LocationsFixture.h"

#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/records/TableFiles.h"
#include "brazemire/managers/DuzozoStatsManager.h"
#include "brazemire/map/travel/map_objects/location/LocationObject.h"
#include "brazemire/objects/player/Player.h"
#include "engine/Entity.h"
#include "engine/RuntimeServices.h"
#include "tiled/TileData.h"

namespace brazemire::testing {

namespace {

/// The first visit always brings the reward and later ones never do, so each test knows which chance applied.
constexpr const char* kTuning = R"({"version": "1_0_0", "data": {"visitRewardFirst": "1",
    "visitRewardSubsequent": "0"}})";

std::shared_ptr<const TableFiles> fixtureTables() {
    auto files = std::make_shared<MemoryTableFiles>();
    files->put("locations.json", kLocationsTable);
    files->put("competition.json", kCompetitionsTable);
    return files;
}

} // namespace

bool FakeLocationsScene::hasAlreadyVisitedLocation(const std::string& id) const {
    return player && player->hasAlreadyVisitedLocation(id);
}

// Adds one entry per call, even for an empty list, so tests can count the notices as well as read
// their ids.
void FakeLocationsScene::pushLocationUnlockingScene(const std::vector<std::shared_ptr<MapLocation>>& locations) {
    std::vector<std::string> shown;
    shown.reserve(locations.size());
    for (const auto& location : locations) {
        shown.push_back(location->get_locationID());
    }
    unlockingScenes.push_back(shown);
}

LocationsWorld::LocationsWorld(const std::shared_ptr<const TableFiles>& given)
    : tables(given ? given : fixtureTables()) {
    auto& root = *harness->runtime->root();
    auto& services = *root.getComponent<engine::RuntimeServices>();
    saves = std::make_shared<SaveManager>(
        SaveManager::Sources{*store, nullptr, services.settleQueue(), services.settleQueueAlive().lock()});
    root.addComponent(saves);
    MemoryTableFiles tuning;
    tuning.put("global_config.json", kTuning);
    auto config = std::make_shared<GlobalConfig>();
    config->setup(tuning, {}, nullptr);
    root.addComponent(config);

    host = std::make_shared<FakeLocationsScene>(*this);
    host->player = std::make_shared<Player>();
    host->player->setupPlayerSchool();
    host->stats = std::make_shared<DuzozoStatsManager>();
    // The statistics hang on an entity of their own under the root, so disposing the scene entity
    // in setUpScene() does not take them along.
    auto statsHolder = engine::Entity::create("stats");
    root.addChild(statsHolder);
    statsHolder->addComponent(host->stats);
    // Has to come last: the scene it builds stores its parts in host and hands host->player to the
    // chain.
    rebuildRecords();
}

void LocationsWorld::setUpScene() {
    if (sceneEntity) {
        sceneEntity->dispose();
    }
    sceneEntity = engine::Entity::create("WorldMapScene");
    harness->runtime->root()->addChild(sceneEntity);
    // The registry is stored in the host before the chain is made, because the chain is
    // constructed from host->registry. Both get their records before they join the scene entity,
    // so they are complete when the frames below run.
    host->registry = std::make_shared<LocationManager>(host);
    host->registry->setLocationRecords(locationRecords);
    host->registry->setCompetitionRecords(competitionRecords);
    sceneEntity->addComponent(host->registry);
    host->unlocking = std::make_shared<LocationUnlockingManager>(host->registry);
    host->unlocking->setCompetitionRecords(competitionRecords);
    host->unlocking->setPlayer(host->player);
    sceneEntity->addComponent(host->unlocking);
    harness->frames(2);
}

void LocationsWorld::rebuildRecords() {
    // Both record sets are replaced before setUpScene(), which passes them on; the other way round
    // the scene would keep the old locations.
    locationRecords = std::make_shared<LocationRecords>(*tables, engine::Json());
    competitionRecords = std::make_shared<CompetitionRecords>(*tables, engine::Json(), random);
    setUpScene();
}

void LocationsWorld::placeLocations() {
    const auto& all = host->registry->get_locationsArray();
    // Records built again find the pictures of the earlier ones on the map, which a new scene would not have.
    for (const auto& each : all) {
        const auto cell = map->get_tiledMapData()->getTileDataAt(0, each->get_col(), each->get_row());
        const auto picture = cell ? cell->getResidentOfType<LocationObject>() : nullptr;
        // A picture stays only if it shows this very object, since equal ids from older records
        // are different objects. The twins share cell 130, 130, so one twin's picture fails the
        // test on the other's turn and is placed again below.
        if (picture && picture->get_mapLocation() != each && picture->entity()) {
            picture->entity()->dispose();
        }
    }
    harness->frames(1);
    LocationObject::setupLocations(map, host, {all.begin(), all.end()});
    harness->frames(2);
}

std::shared_ptr<MapLocation> LocationsWorld::location(const std::string& id) const {
    return host->registry->getMapLocationByID(id);
}

std::vector<std::string> LocationsWorld::ids(const std::vector<std::shared_ptr<MapLocation>>& locations) const {
    std::vector<std::string> found;
    found.reserve(locations.size());
    for (const auto& each : locations) {
        found.push_back(each->get_locationID());
    }
    return found;
}

// A key without a value gives a default Json, for which isMissing() holds, so tests can tell a
// list never written from one saved empty.
engine::Json LocationsWorld::stored(const char* key) const {
    const auto text = store->get(key);
    return text ? engine::Json::parse(*text).value() : engine::Json();
}

} // namespace brazemire::testing
