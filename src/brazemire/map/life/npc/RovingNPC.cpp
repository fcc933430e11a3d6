/*
 * Runs a traveller's cycle: it waits hidden, appears with its first step, walks its leg while the
 * player travels, then fades and rests. The player's journeys drive the mover, whose signals come
 * back here to switch visibility, taps and the rest timer. When the rest ends, a character far
 * from the player is consumed, while a near one gets its next move and may walk again. The mover
 * has to exist before the AI is set up, because the start and destination signals are connected
 * there.
 */
#include "brazemire/map/life/npc/RovingNPC.h"

#include "brazemire/data/records/NPCRecords.h"
#include "brazemire/map/WorldTiledMap.h"
#include "brazemire/map/life/LifeChance.h"
#include "brazemire/map/life/npc/NPCAI.h"
#include "brazemire/map/life/npc/NPCMover.h"
#include "brazemire/map/pathfinder_map/PathfinderMap.h"
#include "brazemire/map/travel/pathfinding/MapPathfinder.h"
#include "brazemire/map/travel/pathfinding/PathfindingManager.h"
#include "engine/Entity.h"
#include "engine/ScriptRunner.h"
#include "gantrel/utils/MiscUtils.h"

namespace brazemire {

RovingNPC::RovingNPC(std::shared_ptr<NPCData> npcData, std::weak_ptr<PlayerMapObject> playerMapObject,
                     const std::shared_ptr<WorldTiledMap>& tiledMap, std::weak_ptr<MapLifeHost> locationManager,
                     std::weak_ptr<PathfindingManager> pathfindingManager, std::shared_ptr<const NPCRecords> npcRecords,
                     std::string assetPath, double tileWidth, double tileHeight, double movementDuration)
    : NPCMapObject(std::move(npcData), std::move(playerMapObject), tiledMap, std::move(pathfindingManager),
                   std::move(assetPath), tileWidth, tileHeight),
      _locationManager(std::move(locationManager)), _npcRecords(std::move(npcRecords)),
      _movementDuration(movementDuration) {}

// Missing records count as having no paths, which makes the route search below get built.
bool RovingNPC::hasNPCPaths() const {
    return _npcRecords && _npcRecords->hasNPCPaths();
}

void RovingNPC::onStart() {
    NPCMapObject::onStart();
    // Has to precede the AI, which is handed the pathfinder when constructed; with a path table
    // present it receives null.
    setupMapPathfinder();
    setupNPCAI();
    alpha = 0;
    setHidden(true);
    setPointerEnabled(false);
}

void RovingNPC::setupImageSprite() {
    const engine::Point offset{-get_tileWidth() / 2, -get_tileHeight() / 2};
    setupVehiclePictures(_assetPath, offset, kSeaArt, offset);
    if (const auto& cell = getNPCCell()) {
        // The base version is called by name to leave out the near-player visibility test of the
        // override.
        MobileMapObject::onReachedTile(*cell);
    }
}

void RovingNPC::setupOnReachedTileListener() {
    setupNPCMover();
}

void RovingNPC::setupNPCMover() {
    auto* at = entityPointer();
    if (at == nullptr || _npcMover) {
        return;
    }
    // The callbacks hold a weak pointer because this object owns the mover, and a strong one
    // stored in the mover's signals would keep both alive.
    std::weak_ptr<RovingNPC> self = std::static_pointer_cast<RovingNPC>(shared_from_this());
    _npcMover = std::make_shared<NPCMover>(self, worldTiledMap(), kStepDistance, _movementDuration);
    auto holder = engine::Entity::create("npc_mover");
    holder->addComponent(_npcMover);
    at->addChild(holder);
    if (const auto journeys = pathfindingManager()) {
        // Steps left over when the leg ends are dropped: with 2 moves left, a journey of 5 walks 2
        // and forgets the other 3.
        journeys->signalOnStartedMovement.connect(*this, [self](int steps, const MovementDescription&) {
            if (auto npc = self.lock(); npc && npc->_npcMover) {
                npc->_npcMover->step(steps);
            }
        });
    }
    // The mover begins any following step before emitting this, so mid-journey the cell read here
    // is the one being entered. The last step of a leg emits only the destination signal.
    _npcMover->signalOnReachedTile.connect(*this, [self] {
        if (auto npc = self.lock(); npc && npc->getNPCCell()) {
            npc->onReachedTile(*npc->getNPCCell());
        }
    });
}

void RovingNPC::setupMapPathfinder() {
    auto* at = entityPointer();
    const auto map = worldTiledMap();
    if (hasNPCPaths() || at == nullptr || !map) {
        return;
    }
    // The export searches each route over the whole map, wherever the player is.
    auto window = std::make_shared<PathfinderMap>(*map);
    window->updateMapDimensions(0, 0, map->getNumOfColumns(), map->getNumOfRows());
    _mapPathfinder = std::make_shared<MapPathfinder>();
    _mapPathfinder->setNewPathfinderMap(std::move(window));
    _mapPathfinder->setCurrentPartition(tiled::TiledMapPartition(0, 0, map->getNumOfColumns(), map->getNumOfRows()));
    at->addComponent(_mapPathfinder);
}

void RovingNPC::setupNPCAI() {
    auto* at = entityPointer();
    if (at == nullptr || _npcAI) {
        return;
    }
    std::weak_ptr<RovingNPC> self = std::static_pointer_cast<RovingNPC>(shared_from_this());
    _npcAI = std::make_shared<NPCAI>(self, _locationManager, _npcRecords, _mapPathfinder);
    auto holder = engine::Entity::create("npc_ai");
    holder->addComponent(_npcAI);
    at->addChild(holder);
    // Without a mover there is nothing to listen to, and the character stays hidden.
    if (!_npcMover) {
        return;
    }
    _npcMover->signalOnStartedMovement.connect(*this, [self] {
        if (auto npc = self.lock()) {
            npc->onStartedMovement();
        }
    });
    _npcMover->signalOnReachedDestination.connect(*this, [self] {
        if (auto npc = self.lock()) {
            npc->onReachedDestination();
        }
    });
}

void RovingNPC::onStartedMovement() {
    setPointerEnabled(true);
    // Only the first step after hiding fades it in; doing so on each step would drop alpha to 0
    // every time.
    if (getIsHidden()) {
        setHidden(false);
        playEnterAnimation();
    }
}

void RovingNPC::onReachedTile(const MapCoordinate& cell) {
    MobileMapObject::onReachedTile(cell);
    setVisible(isNearPlayer(true));
}

void RovingNPC::onReachedDestination() {
    setHidden(true);
    if (_npcMover) {
        // Journeys the player makes during the rest are ignored, since the mover refuses to step
        // until this is lifted.
        _npcMover->setCanMoveStatus(false);
    }
    setPointerEnabled(false);
    playHideAnimation();
    auto* at = entityPointer();
    const double rest = kShortestRestSeconds + kRestSpreadSeconds * life::draw(at);
    std::weak_ptr<RovingNPC> self = std::static_pointer_cast<RovingNPC>(shared_from_this());
    _restTimer = gantrel::MiscUtils::callWithDelay(
        at,
        [self] {
            if (auto npc = self.lock()) {
                npc->onRestOver();
            }
        },
        rest);
}

void RovingNPC::onRestOver() {
    _restTimer.reset();
    // Measured at the current zoom, so the same distance may retire it when zoomed in and keep it
    // when zoomed out.
    if (!isNearPlayer(true)) {
        consume();
        return;
    }
    if (_npcAI) {
        // The next move is requested while stepping is still barred; the character stays hidden
        // until a later journey starts a step.
        _npcAI->getNextMove();
    }
    if (_npcMover) {
        _npcMover->setCanMoveStatus(true);
    }
}

} // namespace brazemire
