/*
 * Works out a travelling character's way there and back and feeds it to the walker one leg at a
 * time. On start it turns the two location names into map cells, obtains a leg for each direction
 * and loads the first. The legs come either from the path table or from the pathfinder, never a
 * mixture. If either leg fails, none is kept, and the calls that would move the character do
 * nothing.
 */
#include "brazemire/map/life/npc/NPCAI.h"

#include "brazemire/data/records/NPCData.h"
#include "brazemire/data/records/NPCPath.h"
#include "brazemire/data/records/NPCRecords.h"
#include "brazemire/map/WorldTiledMap.h"
#include "brazemire/map/life/MapLifeHost.h"
#include "brazemire/map/life/npc/NPCMover.h"
#include "brazemire/map/life/npc/RovingNPC.h"
#include "brazemire/map/travel/MapLocationInfo.h"
#include "brazemire/map/travel/pathfinding/MapPathfinder.h"
#include "gantrel/debug/Debug.h"

namespace brazemire {

NPCAI::NPCAI(std::weak_ptr<RovingNPC> rovingNPCObject, std::weak_ptr<MapLifeHost> locationManager,
             std::shared_ptr<const NPCRecords> npcRecords, std::shared_ptr<MapPathfinder> mapPathfinder)
    : _rovingNPCObject(std::move(rovingNPCObject)), _locationManager(std::move(locationManager)),
      _npcRecords(std::move(npcRecords)), _mapPathfinder(std::move(mapPathfinder)) {}

void NPCAI::onStart() {
    setupPaths();
    getNextMove();
}

std::optional<StartEndPath> NPCAI::routeEnds(const MapLifeHost& host, const std::string& startLocationID,
                                             const std::string& endLocationID) {
    const auto map = host.worldTiledMap();
    const auto start = host.getMapLocationByID(startLocationID);
    const auto end = host.getMapLocationByID(endLocationID);
    // A negative column or row marks a location without a place, and is tested before the map's
    // offset is taken off.
    if (!map || !start || !end || start->get_col() < 0 || start->get_row() < 0 || end->get_col() < 0 ||
        end->get_row() < 0) {
        return std::nullopt;
    }
    // Locations are stored in world cells, so the map's own origin is subtracted: world column 130
    // on a map starting at 100 becomes column 30.
    return StartEndPath{start->get_col() - map->getGlobalX(), start->get_row() - map->getGlobalY(),
                        end->get_col() - map->getGlobalX(), end->get_row() - map->getGlobalY()};
}

bool NPCAI::setupPaths() {
    // Cleared before the checks, so a failed rebuild leaves no old legs behind.
    _movementSetArray.clear();
    _movementSetIndex = 0;
    const auto npc = _rovingNPCObject.lock();
    const auto host = _locationManager.lock();
    const auto& row = npc ? npc->getNPCData() : nullptr;
    if (!row || !host) {
        return false;
    }
    const auto ends = routeEnds(*host, row->getStartLocationID(), row->getEndLocationID());
    if (!ends) {
        gantrel::Debug::logWarning("A travelling character's locations are not on the map");
        return false;
    }
    // Decided once for both legs. A table that has paths but lacks this one is a failure; the
    // search is not tried instead.
    const bool fromTable = _npcRecords && _npcRecords->hasNPCPaths();
    const auto leg = [&](int fromCol, int fromRow, int toCol, int toRow) {
        return fromTable ? legFromTable(*_npcRecords, fromCol, fromRow, toCol, toRow)
                         : searchedLeg(fromCol, fromRow, toCol, toRow);
    };
    auto there = leg(ends->startX, ends->startY, ends->endX, ends->endY);
    auto back = leg(ends->endX, ends->endY, ends->startX, ends->startY);
    if (!there || !back) {
        gantrel::Debug::logWarning("A travelling character has no way between its locations");
        return false;
    }
    // The outward leg must come first, as reset() puts the character on the first leg's start.
    _movementSetArray = {std::move(*there), std::move(*back)};
    return true;
}

std::optional<MovementSet> NPCAI::legFromTable(const NPCRecords& npcRecords, int startCol, int startRow, int endCol,
                                               int endRow) {
    const auto path = npcRecords.fetchNPCPathAtCoordinates(startCol, startRow, endCol, endRow);
    if (!path) {
        return std::nullopt;
    }
    MovementSet leg(*path);
    // A leg whose steps do not lead from its first cell to its last would take the character somewhere else.
    if (leg.getMovementArray().empty() || !leg.leadsToItsEnd()) {
        return std::nullopt;
    }
    return leg;
}

std::optional<MovementSet> NPCAI::searchedLeg(int startCol, int startRow, int endCol, int endRow) const {
    if (!_mapPathfinder) {
        return std::nullopt;
    }
    const auto path = _mapPathfinder->calculatePathTo(startCol, startRow, endCol, endRow, true);
    // A path of fewer than two cells contains no step, so it is treated as no path.
    if (!path || path->size() < 2) {
        return std::nullopt;
    }
    MovementSet leg;
    leg.setMovementArrayFromCoordinates(*path);
    return leg;
}

void NPCAI::getNextMove() {
    const auto npc = _rovingNPCObject.lock();
    const auto& mover = npc ? npc->getNPCMover() : nullptr;
    if (!mover || _movementSetArray.empty()) {
        return;
    }
    mover->setMovement(_movementSetArray[_movementSetIndex].getMovementArray());
    // The index moves on as soon as a leg is handed over, so with two legs it runs 0, 1, 0, 1.
    _movementSetIndex = (_movementSetIndex + 1) % _movementSetArray.size();
}

void NPCAI::reset() {
    // This only rewinds the route and moves the character; the outward leg is loaded by the next
    // getNextMove().
    _movementSetIndex = 0;
    const auto npc = _rovingNPCObject.lock();
    const auto& mover = npc ? npc->getNPCMover() : nullptr;
    if (mover && !_movementSetArray.empty()) {
        mover->positionAtCoordinate(_movementSetArray.front().getStartCoordinate(), true);
    }
}

} // namespace brazemire
