/*
 * Decides which characters stand on the map, places them, answers taps on them and removes them
 * once they are consumed. As a stretch of map is reported, candidates pass a chance roll and
 * several checks before being placed and tracked. A consumed character signals back here, is
 * dropped from tracking, put on the waitlist and disposed of. Campers whose offer was accepted are
 * also remembered in saved data, which is merged with the list in memory when it loads. A separate
 * path spawns the whole table and exports the travellers' routes as JSON.
 */
#include "brazemire/map/life/npc/NPCManager.h"

#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/records/NPCData.h"
#include "brazemire/data/records/NPCRecords.h"
#include "brazemire/enums/MapLayerReference.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/map/WorldTiledMap.h"
#include "brazemire/map/life/LifeChance.h"
#include "brazemire/map/life/MapLifeHost.h"
#include "brazemire/map/life/npc/NPCAI.h"
#include "brazemire/map/life/npc/RovingNPC.h"
#include "brazemire/map/life/npc/StationaryNPC.h"
#include "brazemire/map/travel/MapLocationInfo.h"
#include "brazemire/map/travel/pathfinding/PathfindingManager.h"
#include "engine/Entity.h"
#include "engine/Json.h"
#include "gantrel/debug/Debug.h"
#include "gantrel/utils/MiscUtils.h"
#include "platform/Files.h"
#include "tiled/TileData.h"
#include "tiled/TiledMapData.h"
#include "tiled/TiledTile.h"

#include <algorithm>

namespace brazemire {
namespace {

/// The tutorial's stretches during which a tap on a character may open its encounter.
constexpr const char* kAfterBattle2Section = "world_afterbattle2";
constexpr const char* kQuestLogSection = "world_questlog_firsttime";
constexpr const char* kSecondBattleResultsSection = "battle2_resultscreen";
constexpr const char* kAfterBattle1Part3Section = "world_afterbattle1_part3";
constexpr const char* kIngredientRevealSection = "world_market_ingredientreveal2";
/// As shipped, for a configuration that does not say.
constexpr int kFallbackMaxCampers = 10;

bool contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Writes the ends as map cells and the steps as direction names, in walking order.
engine::Json legObject(const MovementSet& leg) {
    engine::Json directions = engine::Json::array();
    for (const auto direction : leg.getMovementArray()) {
        directions.push(EnumUtil::toString(direction));
    }
    engine::Json object = engine::Json::object();
    object.set("startCoordinateX", leg.getStartCoordinate().col);
    object.set("startCoordinateY", leg.getStartCoordinate().row);
    object.set("endCoordinateX", leg.getEndCoordinate().col);
    object.set("endCoordinateY", leg.getEndCoordinate().row);
    object.set("movementArray", std::move(directions));
    return object;
}

} // namespace

bool NPCWaitlist::contains(const std::string& npcID) const {
    // Qualified because the plain name would find this member function instead of the helper
    // above.
    return brazemire::contains(_ids, npcID);
}

void NPCWaitlist::add(const std::string& npcID) {
    _ids.push_back(npcID);
    // The oldest entries leave first. An id added twice takes two places, since duplicates are not
    // looked for.
    while (_ids.size() > kLength) {
        _ids.erase(_ids.begin());
    }
}

NPCManager::NPCManager(std::weak_ptr<MapLifeHost> worldMapScene, std::shared_ptr<const NPCRecords> npcRecords,
                       double movementDuration, std::filesystem::path exportFile)
    : _worldMapScene(std::move(worldMapScene)), _npcRecords(std::move(npcRecords)), _movementDuration(movementDuration),
      _exportFile(std::move(exportFile)) {}

void NPCManager::onStart() {
    // Called for its side effect: it creates the list on the root if there is none yet.
    waitlist();
    loadOfflineData();
}

// The list lives on the topmost entity rather than here, so a later manager in the same tree finds
// the same one. The result is null while this manager has no entity.
std::shared_ptr<NPCWaitlist> NPCManager::waitlist() const {
    auto* at = entityPointer();
    if (at == nullptr) {
        return nullptr;
    }
    auto& root = at->topmost();
    auto list = root.getComponent<NPCWaitlist>();
    if (!list) {
        list = std::make_shared<NPCWaitlist>();
        root.addComponent(list);
    }
    return list;
}

void NPCManager::log(const std::string& line) const {
    if (const auto host = _worldMapScene.lock()) {
        host->logToDebugOverlay(line);
    }
}

void NPCManager::spawnNPCsAtPartition(const tiled::TiledMapPartition& partition) {
    const auto host = _worldMapScene.lock();
    const auto map = host ? host->worldTiledMap() : nullptr;
    if (!map || !_npcRecords || !host->hasClearedTutorial(kFirstSpawnSection)) {
        return;
    }
    // The area takes both columns and then both rows, unlike the partition built below, which
    // takes a column and a row for each corner. Swapping the orders would still compile.
    NPCPartitionArea area{
        partition.getFromCol(), partition.getToCol(), partition.getFromRow(), partition.getToRow(), {}};
    // Locations are looked up in world cells, while the area keeps the map's own: columns 0 to 20
    // on a map starting at 100 are searched as 100 to 120.
    const tiled::TiledMapPartition worldArea(
        partition.getFromCol() + map->getGlobalX(), partition.getFromRow() + map->getGlobalY(),
        partition.getToCol() + map->getGlobalX(), partition.getToRow() + map->getGlobalY());
    for (const auto& location : host->getLocationsFromPartition(worldArea)) {
        area.locationIDs.push_back(location->get_locationID());
    }
    for (const auto& candidate : _npcRecords->fetchNPCsAtPartition(area)) {
        if (candidate->getNPCType() == NPCType::BLACK_MARKET) {
            continue;
        }
        // Leaves the loop rather than the method, so the traders below are still handled. They are
        // not held to this limit, but they count towards it once placed.
        if (_spawnedNPCs.size() >= kMaxActiveNPCs) {
            break;
        }
        // Rolled before the other tests, so a candidate uses up one draw whether or not it is
        // waiting, active or consumed.
        const bool rolled = rollForSpawn(candidate->getSpawnChance());
        if (rolled && !isNPCInWaitlist(candidate->getNPCID()) && !isNPCActive(candidate->getNPCID()) &&
            !isNPCConsumed(*candidate)) {
            spawnNPC(candidate);
        }
    }
    // Traders need no roll and ignore the waitlist. One that could not be placed, or that has been
    // consumed, is tried again at the next partition.
    for (const auto& trader : _npcRecords->fetchNPCsByType(NPCType::BLACK_MARKET)) {
        if (!isNPCActive(trader->getNPCID())) {
            spawnNPC(trader);
        }
    }
}

bool NPCManager::rollForSpawn(double chance) {
    // The draw is at least 0 and below 1, so with this strict comparison a chance of 0 never
    // passes and a chance of 1 always does.
    return life::draw(entityPointer()) < chance;
}

// Returns null, and tracks nothing, when the record or the map cannot support the character. It
// does not check whether the id is already active, nor any limit; that is left to the caller.
std::shared_ptr<NPCMapObject> NPCManager::spawnNPC(const std::shared_ptr<NPCData>& npcData) {
    const auto host = _worldMapScene.lock();
    const auto map = host ? host->worldTiledMap() : nullptr;
    const auto& cells = map ? map->get_tiledMapData() : nullptr;
    if (!npcData || !cells || !_npcRecords) {
        return nullptr;
    }
    std::string picture;
    // A vehicle takes precedence over a camp when the record names both.
    if (!npcData->getNPCVehicleName().empty()) {
        picture = kVehiclePrefix + npcData->getNPCVehicleName();
    } else if (!npcData->getNPCCamperName().empty()) {
        picture = kCampPrefix + npcData->getNPCCamperName();
    }
    std::shared_ptr<NPCMapObject> npc;
    MapCoordinate cell;
    if (npcData->getMoveType() == kRoveMoveType) {
        const auto ends = NPCAI::routeEnds(*host, npcData->getStartLocationID(), npcData->getEndLocationID());
        // A traveller that could not show its vehicle or could not follow its route stays off the map.
        const bool walkable =
            ends && (!_npcRecords->hasNPCPaths() ||
                     (NPCAI::legFromTable(*_npcRecords, ends->startX, ends->startY, ends->endX, ends->endY) &&
                      NPCAI::legFromTable(*_npcRecords, ends->endX, ends->endY, ends->startX, ends->startY)));
        if (npcData->getNPCVehicleName().empty() || !walkable) {
            gantrel::Debug::logWarning("A travelling character without a vehicle or a route: " + npcData->getNPCID());
            return nullptr;
        }
        // A traveller starts at its route's first cell; the start column and row of its record are
        // not used.
        cell = MapCoordinate{ends->startX, ends->startY};
        npc = std::make_shared<RovingNPC>(npcData, host->playerMapObject(), map, _worldMapScene,
                                          host->pathfindingManager(), _npcRecords, picture, map->get_tileWidth(),
                                          map->get_tileHeight(), _movementDuration);
    } else {
        if (!npcData->getStartCol() || !npcData->getStartRow() || npcData->getNPCCamperName().empty()) {
            gantrel::Debug::logWarning("A camped character without a cell or a camp: " + npcData->getNPCID());
            return nullptr;
        }
        cell = MapCoordinate{*npcData->getStartCol(), *npcData->getStartRow()};
        npc =
            std::make_shared<StationaryNPC>(npcData, host->playerMapObject(), map, host->pathfindingManager(), picture,
                                            map->get_tileWidth(), map->get_tileHeight(), npcData->getNPCCamperName());
    }
    // Cells are made as the player comes near; one that is not made yet cannot hold the character, which is
    // then left for a later spawning rather than counted as placed.
    if (!cells->getTileDataAt(0, cell.col, cell.row)) {
        return nullptr;
    }
    log("########### spawned: " + npcData->getNPCID());
    map->placeMapObjectAt(npc, cell.col, cell.row, MapLayerReference::LOCATION_LAYER);
    // Reached only after placement, so a character turned away above takes up no slot and may be
    // tried again.
    keepTrackOfNPC(npc);
    return npc;
}

// Adds to two lists that must stay in step: ids for quick checks and objects for the export and
// for get_npcObjects(). onNPCConsumed() takes the character out of both.
void NPCManager::keepTrackOfNPC(const std::shared_ptr<NPCMapObject>& npc) {
    _spawnedNPCs.push_back(npc->getNPCData()->getNPCID());
    _npcObjects.push_back(npc);
    std::weak_ptr<NPCManager> self = std::static_pointer_cast<NPCManager>(shared_from_this());
    // The handler holds the manager weakly, so a character that outlives it does not keep it alive
    // or call into it.
    npc->signalOnConsumed.connect(*this, [self](const std::shared_ptr<NPCMapObject>& consumed) {
        if (auto manager = self.lock()) {
            manager->onNPCConsumed(consumed);
        }
    });
}

bool NPCManager::isNPCActive(const std::string& npcID) const {
    return contains(_spawnedNPCs, npcID);
}

bool NPCManager::isNPCInWaitlist(const std::string& npcID) const {
    const auto list = waitlist();
    return list && list->contains(npcID);
}

// Applies to campers alone, and unlike the waitlist it is backed by saved data.
bool NPCManager::isNPCConsumed(const NPCData& npcData) const {
    return npcData.getMoveType() == kCampMoveType && contains(_consumedCampers, npcData.getNPCID());
}

std::shared_ptr<NPCMapObject> NPCManager::npcOnCell(int col, int row) const {
    const auto host = _worldMapScene.lock();
    const auto map = host ? host->worldTiledMap() : nullptr;
    const auto& cells = map ? map->get_tiledMapData() : nullptr;
    const auto cell = cells ? cells->getTileDataAt(0, col, row) : nullptr;
    return cell ? cell->getResidentOfType<NPCMapObject>() : nullptr;
}

bool NPCManager::hasNPCOnTile(const tiled::TiledTile& tile) const {
    const auto npc = npcOnCell(tile.get_currentCol(), tile.get_currentRow());
    // Uses the same conditions as onTileClicked(), so a consumed or hidden character neither
    // counts as present nor answers a tap.
    return npc && !npc->getIsConsumed() && !npc->getIsHidden();
}

bool NPCManager::tutorialAllowsPopUps(const MapLifeHost& host) const {
    const auto cleared = [&host](const char* section) { return host.hasClearedTutorial(section); };
    // Any one of three stretches is enough. A player past the first spawning section may tap until
    // the second battle's results are cleared; taps then stop, unless another stretch is open,
    // until both the after-battle and quest log sections are cleared.
    return (cleared(kAfterBattle2Section) && cleared(kQuestLogSection)) ||
           (cleared(kFirstSpawnSection) && !cleared(kSecondBattleResultsSection)) ||
           (cleared(kAfterBattle1Part3Section) && !cleared(kIngredientRevealSection));
}

void NPCManager::onTileClicked(const std::shared_ptr<tiled::TiledTile>& tile) {
    const auto host = _worldMapScene.lock();
    if (!tile || !host || !host->hasFinishedTriggerSequence()) {
        return;
    }
    const auto npc = npcOnCell(tile->get_currentCol(), tile->get_currentRow());
    if (!npc || !tutorialAllowsPopUps(*host) || npc->getIsConsumed() || npc->getIsHidden()) {
        return;
    }
    // The selection is only announced; what opens in response is up to the listeners.
    signalOnNPCSelected.emit(npc);
}

void NPCManager::onFinishedInteracting(const std::shared_ptr<NPCMapObject>& npc, bool accepted) {
    if (!npc) {
        return;
    }
    // The record is taken before the character is told the outcome, so the test below does not
    // depend on the state that call leaves it in.
    const auto row = npc->getNPCData();
    npc->onFinishedInteracting(accepted);
    // A declined offer is not recorded, and a camper already on the list is not added twice.
    if (accepted && row && row->getMoveType() == kCampMoveType && !isNPCConsumed(*row)) {
        addToConsumedCampers(row->getNPCID());
    }
}

void NPCManager::onNPCConsumed(const std::shared_ptr<NPCMapObject>& npc) {
    // Copied by value, as the id is needed after the character has left the lists.
    const std::string id = npc->getNPCData()->getNPCID();
    if (const auto found = std::find(_spawnedNPCs.begin(), _spawnedNPCs.end(), id); found != _spawnedNPCs.end()) {
        _spawnedNPCs.erase(found);
    }
    if (const auto found = std::find(_npcObjects.begin(), _npcObjects.end(), npc); found != _npcObjects.end()) {
        _npcObjects.erase(found);
    }
    // Waitlisting keeps the ordinary spawning from bringing the same character straight back into
    // the slot just freed.
    if (const auto list = waitlist()) {
        list->add(id);
    }
    // Comes last, so that neither list still names a character that has been disposed of.
    disposeNPC(npc);
}

void NPCManager::disposeNPC(const std::shared_ptr<NPCMapObject>& npc) {
    log("#### disposed: " + npc->getNPCData()->getNPCID());
    const auto host = _worldMapScene.lock();
    const auto map = host ? host->worldTiledMap() : nullptr;
    // The character is taken off its cell before disposal, while its parent link still gives the
    // column and row. One without a cell skips this step.
    if (const auto& cell = npc->get_tileParent(); cell && map) {
        map->removeMapObjectAt(npc, cell->get_colIndex(), cell->get_rowIndex());
    }
    if (const auto holder = npc->entity()) {
        holder->dispose();
    } else {
        npc->dispose();
    }
}

void NPCManager::addToConsumedCampers(const std::string& npcID) {
    const engine::Json configured = GlobalConfig::getConfigFor(kMaxCampersKey, entityPointer());
    const auto maximum = static_cast<std::size_t>(configured.isNumber() ? configured.integer() : kFallbackMaxCampers);
    if (_consumedCampers.size() > maximum) {
        _consumedCampers.erase(_consumedCampers.begin());
    }
    _consumedCampers.push_back(npcID);
    // Saved with each addition, so an accepted offer does not wait for a later save.
    saveOfflineData();
}

void NPCManager::saveOfflineData() {
    auto* at = entityPointer();
    auto save = at != nullptr ? engine::getRootComponent<SaveManager>(*at) : nullptr;
    if (!save) {
        return;
    }
    // The whole list is written each time, oldest first. That order has to survive loading,
    // because trimming takes from the front.
    engine::Json ids = engine::Json::array();
    for (const auto& id : _consumedCampers) {
        ids.push(id);
    }
    save->saveNPCManagerData(ids);
}

void NPCManager::loadOfflineData() {
    auto* at = entityPointer();
    auto save = at != nullptr ? engine::getRootComponent<SaveManager>(*at) : nullptr;
    if (!save) {
        return;
    }
    std::weak_ptr<NPCManager> self = std::static_pointer_cast<NPCManager>(shared_from_this());
    // The answer may come after the manager has gone, hence the weak pointer. Anything but an
    // array leaves the list in memory as it is.
    save->loadNPCManagerData(*this, [self](const engine::Json& stored) {
        auto manager = self.lock();
        if (!manager || !stored.isArray()) {
            return;
        }
        std::vector<std::string> loaded;
        for (const auto& id : stored.elements()) {
            // Entries that are not strings are dropped without rejecting the rest.
            if (id.isString()) {
                loaded.push_back(id.text());
            }
        }
        // An offer taken before the saved list arrived is kept, after the older ones.
        for (const auto& id : manager->_consumedCampers) {
            if (!contains(loaded, id)) {
                loaded.push_back(id);
            }
        }
        // With a and b stored and b and c in memory, the result is a, b, c. The merged list is not
        // written back here; the next addition saves it.
        manager->_consumedCampers = std::move(loaded);
    });
}

void NPCManager::generatePathJSON() {
    if (!_npcRecords) {
        return;
    }
    // Goes straight to spawnNPC(), without the roll, the waitlist or the limit on active
    // characters. Rows that it turns away will be absent from the export.
    for (const auto& row : _npcRecords->getNPCArray()) {
        spawnNPC(row);
    }
    std::weak_ptr<NPCManager> self = std::static_pointer_cast<NPCManager>(shared_from_this());
    // Routes are built when each NPCAI starts, so the export waits before reading them.
    gantrel::MiscUtils::callWithDelay(
        entityPointer(),
        [self] {
            if (auto manager = self.lock()) {
                manager->writePathExport();
            }
        },
        kExportDelaySeconds);
}

std::string NPCManager::pathExportText() const {
    engine::Json paths = engine::Json::array();
    for (const auto& npc : _npcObjects) {
        // Characters that do not travel fail this cast and are passed over.
        const auto rover = std::dynamic_pointer_cast<RovingNPC>(npc);
        const auto& ai = rover ? rover->getNPCAI() : nullptr;
        if (!ai) {
            continue;
        }
        // A traveller without legs is reported and adds nothing, while one with a route adds two
        // entries, there and back.
        if (ai->getMovementSetArray().empty()) {
            gantrel::Debug::logWarning("No way was found for " + npc->getNPCData()->getNPCID());
        }
        for (const auto& leg : ai->getMovementSetArray()) {
            paths.push(legObject(leg));
        }
    }
    engine::Json data = engine::Json::object();
    data.set("paths", std::move(paths));
    return data.dump();
}

void NPCManager::writePathExport() {
    const std::string text = pathExportText();
    // The bytes point into the text, which must stay unchanged until the write returns.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto written =
        platform::files::writeAtomically(_exportFile, std::span<const std::uint8_t>(bytes, text.size()));
    log(written ? "The travellers' paths were written to " + _exportFile.string()
                : "The travellers' paths could not be written to " + _exportFile.string());
    // Sent even if the write failed, so listeners receive the text but cannot take the signal as
    // proof of a file.
    signalOnPathsExported.emit(text);
}

std::vector<std::shared_ptr<NPCMapObject>> NPCManager::get_npcObjects() const {
    // Returned as a copy, so a caller can go through it while consumed characters are being
    // removed from the manager's own list.
    return _npcObjects;
}

} // namespace brazemire
