/*
 * Places the player's friends on the map as campers and turns a tap on one into a free market
 * visit. Control runs through callbacks from onStart to loadData to setupCampers, which either
 * requests a new friend list or reuses the saved one; both ways lead to spawnCampers when there is
 * anyone to place. The unconsumed list and the request time are kept between visits, so loading
 * must finish before setup reads them. Placing a camp does not shorten the list; a tap does.
 * Callbacks hold the manager weakly and give up once it is gone.
 */
#include "brazemire/map/life/campers/CamperManager.h"

#include "brazemire/backend/GameSparksManager.h"
#include "brazemire/config/GlobalConfig.h"
#include "brazemire/enums/MapLayerReference.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/map/PartitionManager.h"
#include "brazemire/map/WorldTiledMap.h"
#include "brazemire/map/life/LifeChance.h"
#include "brazemire/map/life/MapLifeHost.h"
#include "brazemire/map/travel/MapLocationInfo.h"
#include "brazemire/map/travel/map_objects/player/PlayerMapObject.h"
#include "engine/Entity.h"
#include "engine/Json.h"
#include "engine/Random.h"
#include "engine/RuntimeServices.h"
#include "gantrel/debug/Debug.h"
#include "gantrel/utils/MiscUtils.h"
#include "gantrel/utils/Random.h"
#include "platform/Clock.h"
#include "tiled/Tile.h"
#include "tiled/TileData.h"
#include "tiled/TiledMapData.h"

#include <algorithm>
#include <ctime>
#include <fmt/format.h>

namespace brazemire {
namespace {

constexpr int kObstacleLayer = 1;
/// As shipped, for a configuration that does not say.
constexpr int kFallbackMaxFriends = 5;

} // namespace

CamperManager::CamperManager(std::weak_ptr<MapLifeHost> host) : _host(std::move(host)) {}

void CamperManager::onStart() {
    auto* at = entityPointer();
    auto session = at != nullptr ? engine::getRootComponent<GameSparksManager>(*at) : nullptr;
    if (!session || !session->getIsAccountLinkedToFacebook()) {
        return;
    }
    std::weak_ptr<CamperManager> self = std::static_pointer_cast<CamperManager>(shared_from_this());
    gantrel::MiscUtils::callWithDelay(
        at,
        [self] {
            if (auto manager = self.lock()) {
                manager->loadData([self] {
                    if (auto loaded = self.lock()) {
                        loaded->setupCampers();
                    }
                });
            }
        },
        kStartDelaySeconds);
}

void CamperManager::log(const std::string& line) const {
    if (const auto host = _host.lock()) {
        host->logToDebugOverlay(line);
    }
}

// Off the tree this gives 0, so setupCampers sees no day elapsed and falls back on the loaded
// list.
std::int64_t CamperManager::nowMilliseconds() const {
    auto* at = entityPointer();
    auto services = at != nullptr ? engine::getRootComponent<engine::RuntimeServices>(*at) : nullptr;
    return services ? services->clock().wallMilliseconds() : 0;
}

int CamperManager::drawBetween(int low, int high) const {
    return life::drawBetween(entityPointer(), low, high);
}

// The callback also runs, at once, when there is no save manager. It is dropped only if this
// manager has gone before the data arrives.
void CamperManager::loadData(std::function<void()> toCallOnLoaded) {
    auto* at = entityPointer();
    auto save = at != nullptr ? engine::getRootComponent<SaveManager>(*at) : nullptr;
    if (!save) {
        toCallOnLoaded();
        return;
    }
    std::weak_ptr<CamperManager> self = std::static_pointer_cast<CamperManager>(shared_from_this());
    save->loadCamperManagerSaveData(
        *this, [self, toCallOnLoaded = std::move(toCallOnLoaded)](const engine::Json& stored) {
            auto manager = self.lock();
            if (!manager) {
                return;
            }
            // Both fields are reset first, so a payload that is not an object leaves an empty list
            // and a date of 0, which setupCampers takes as long past.
            manager->_lastDateGenerated = 0;
            manager->_unconsumedCampers.clear();
            if (stored.isObject()) {
                manager->_lastDateGenerated = static_cast<std::int64_t>(stored["lastDateGenerated"].number());
                for (const auto& entry : stored["unconsumedCampers"].elements()) {
                    manager->_unconsumedCampers.push_back(FriendRecord::fromJson(entry));
                }
            }
            toCallOnLoaded();
        });
}

void CamperManager::saveData() {
    auto* at = entityPointer();
    auto save = at != nullptr ? engine::getRootComponent<SaveManager>(*at) : nullptr;
    if (!save) {
        return;
    }
    engine::Json campers = engine::Json::array();
    for (const auto& camper : _unconsumedCampers) {
        campers.push(camper.toJson());
    }
    engine::Json payload = engine::Json::object();
    payload.set("lastDateGenerated", _lastDateGenerated);
    payload.set("unconsumedCampers", std::move(campers));
    save->saveCamperManagerSaveData(payload);
}

void CamperManager::setupCampers() {
    const std::int64_t now = nowMilliseconds();
    // With a last request at 100,000,000 ms, a visit at 150,000,000 reuses the list, while one at
    // 186,400,000 is exactly a day later and asks again.
    if (now - _lastDateGenerated >= kRegenerationMilliseconds) {
        generateNewCampers(now);
        return;
    }
    if (_unconsumedCampers.empty()) {
        log("No more unconsumed campers. No more campers to generate.");
        return;
    }
    log(fmt::format("There are unconsumed campers. Generating {} campers.", _unconsumedCampers.size()));
    auto* at = entityPointer();
    // spawnCampers takes records from the front, so the shuffle decides who is seen when there are
    // more than the maximum.
    if (auto services = at != nullptr ? engine::getRootComponent<engine::RuntimeServices>(*at) : nullptr) {
        gantrel::Random::shuffle(&_unconsumedCampers, services->random());
    }
    spawnCampers(_unconsumedCampers);
}

void CamperManager::generateNewCampers(std::int64_t now) {
    log("LastDateGenerated is now more than one day. Generating a new set of campers.");
    // The day counts from the request, not from the answer. The date changes only in memory here;
    // the callback saves it once a non-empty list has come.
    _lastDateGenerated = now;
    auto* at = entityPointer();
    auto session = at != nullptr ? engine::getRootComponent<GameSparksManager>(*at) : nullptr;
    if (!session) {
        return;
    }
    std::weak_ptr<CamperManager> self = std::static_pointer_cast<CamperManager>(shared_from_this());
    session->getCurrentFriends([self](const std::vector<FriendPlayer>& friends) {
        auto manager = self.lock();
        // No list (the request failed) leaves the saved generation as it was, so the next visit asks again; a
        // list that comes after the map has gone has no map to go on.
        if (!manager || manager->isDisposed() || friends.empty()) {
            return;
        }
        std::vector<FriendRecord> records;
        records.reserve(friends.size());
        for (const auto& entry : friends) {
            records.push_back(FriendRecord{entry.facebookID.value_or(""), entry.id, entry.displayName});
        }
        auto* own = manager->entityPointer();
        if (auto services = own != nullptr ? engine::getRootComponent<engine::RuntimeServices>(*own) : nullptr) {
            gantrel::Random::shuffle(&records, services->random());
        }
        // The old list is replaced whole, so friends consumed earlier can camp again. All are
        // saved, placed or not, since only a tap uses one up.
        manager->_unconsumedCampers = std::move(records);
        manager->spawnCampers(manager->_unconsumedCampers);
        manager->saveData();
    });
}

// Places records in the given order. Without a map or a player position it places none and leaves
// the list as it was, so a later visit can still use it.
void CamperManager::spawnCampers(const std::vector<FriendRecord>& camperUsers) {
    const auto host = _host.lock();
    const auto map = host ? host->worldTiledMap() : nullptr;
    const auto player = host ? host->playerMapObject() : nullptr;
    const auto centre = player ? player->getCurrentCoordinate() : std::nullopt;
    if (!map || !centre) {
        return;
    }
    const engine::Json configured = GlobalConfig::getConfigFor(kMaxFriendsKey, entityPointer());
    const auto maximum = static_cast<std::size_t>(configured.isNumber() ? configured.integer() : kFallbackMaxFriends);
    std::size_t placed = 0;
    for (const auto& camperUser : camperUsers) {
        if (placed >= maximum) {
            break;
        }
        const auto cell = getValidRandomTileFromCoordinate(centre->col, centre->row, kCampRadius);
        // Each record draws from the same square round the player, so after one failed search the
        // rest are skipped instead of spending up to 101 tries each.
        if (!cell) {
            break;
        }
        log(fmt::format("Generating camper with Facebook ID: {} ({}, {})", camperUser.facebookID,
                        camperUser.displayName, camperUser.uid));
        auto camper = std::make_shared<CamperMapObject>(camperUser, map, map->get_tileWidth(), map->get_tileHeight());
        map->placeMapObjectAt(camper, cell->get_colIndex(), cell->get_rowIndex(), MapLayerReference::LOCATION_LAYER);
        _campers.push_back(camper);
        ++placed;
    }
}

// Samples random cells rather than scanning the area, so null means that the tries ran out, not
// that no cell was free.
std::shared_ptr<tiled::TileData> CamperManager::getValidRandomTileFromCoordinate(int col, int row, int radius) {
    const auto host = _host.lock();
    const auto map = host ? host->worldTiledMap() : nullptr;
    const auto& cells = map ? map->get_tiledMapData() : nullptr;
    if (!cells) {
        return nullptr;
    }
    for (int tries = 0; tries <= kMaxCellTries; ++tries) {
        // Both ends count: for column 50 and radius 20 the draw is 30 to 70, so candidates fill a
        // square of 41 by 41 cells, not a circle.
        const int candidateCol = drawBetween(col - radius, col + radius);
        const int candidateRow = drawBetween(row - radius, row + radius);
        const auto obstacle = cells->getTileDataAt(kObstacleLayer, candidateCol, candidateRow);
        const auto tree = cells->getTileDataAt(WorldTileTypeUtil::kTreeLayer, candidateCol, candidateRow);
        // A missing record or tile on either layer blocks nothing. An obstacle tile blocks when it
        // is not walkable, a tree-layer tile when its type is anything but LAND_TILE.
        const bool blocked =
            (obstacle && obstacle->get_tile() && !obstacle->get_tile()->get_isWalkable()) ||
            (tree && tree->get_tile() &&
             WorldTiledMap::determineWorldTileType(tree->get_tile()->get_tileIndex(), WorldTileTypeUtil::kTreeLayer) !=
                 WorldTileType::LAND_TILE);
        auto ground = cells->getTileDataAt(0, candidateCol, candidateRow);
        // Unlike the other two layers, the ground must have a tile. The residents check keeps a
        // camp off a cell that already holds something.
        if (!blocked && ground && ground->get_tile() && ground->getAllResidents().empty() &&
            WorldTiledMap::determineWorldTileType(ground->get_tile()->get_tileIndex(), 0) == WorldTileType::LAND_TILE) {
            return ground;
        }
    }
    gantrel::Debug::logWarning("Reached maximum number of tries!");
    return nullptr;
}

void CamperManager::onTileClicked(const std::shared_ptr<tiled::TileData>& cell) {
    const auto camper = cell ? cell->getResidentOfType<CamperMapObject>() : nullptr;
    if (!camper) {
        gantrel::Debug::logWarning("No camperMapObject was found!");
        return;
    }
    // A consumed camper stays on its cell while it fades, so a second tap can still find it; this
    // check stops a second gift.
    if (camper->getIsConsumed() || !camper->getIsSetupComplete()) {
        return;
    }
    // Matching compares all three texts and erases one record at most, so an equal duplicate would
    // stay listed.
    if (const auto found = std::find(_unconsumedCampers.begin(), _unconsumedCampers.end(), camper->getCamperUser());
        found != _unconsumedCampers.end()) {
        _unconsumedCampers.erase(found);
    }
    camper->consume();
    // Saved before the gift is looked up, so the camper stays used even if no map, player position
    // or location is found below.
    saveData();
    const auto host = _host.lock();
    const auto map = host ? host->worldTiledMap() : nullptr;
    const auto player = host ? host->playerMapObject() : nullptr;
    const auto centre = player ? player->getCurrentCoordinate() : std::nullopt;
    if (!map || !centre) {
        return;
    }
    const auto area = PartitionManager::getMapPartitionOfPos(
        centre->col, centre->row, map->getNumOfVisibleHorizontalTilesZoomOut(), PartitionManager::kPartitionHalfHeight);
    // The partition is in the map's own cells and the lookup in world cells, so the global offset
    // is added to both corners: column 12 with a global X of 300 becomes 312.
    const tiled::TiledMapPartition worldArea(area.getFromCol() + map->getGlobalX(),
                                             area.getFromRow() + map->getGlobalY(), area.getToCol() + map->getGlobalX(),
                                             area.getToRow() + map->getGlobalY());
    const auto locations = host->getLocationsFromPartition(worldArea);
    if (locations.empty()) {
        gantrel::Debug::logWarning("Did not get any locations from partition");
        return;
    }
    // Three locations give a draw from 0 to 2. The empty check above is needed, as the upper bound
    // would otherwise be -1.
    const int pick = drawBetween(0, static_cast<int>(locations.size()) - 1);
    signalOnFreeMarketVisit.emit(locations[static_cast<std::size_t>(pick)]);
}

// The division drops the fraction, so 1,999 ms counts as 1 s. The tm fields count years from 1900
// and months from 0, hence the additions: year 124 and month 0 print as 2024-01.
std::string CamperManager::generateLastDateGeneratedString() const {
    const auto seconds = static_cast<std::time_t>(_lastDateGenerated / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                       local.tm_hour, local.tm_min, local.tm_sec);
}

} // namespace brazemire
