#include "brazemire/map/life/npc/NPCMover.h"

#include "brazemire/map/WorldTiledMap.h"
#include "brazemire/map/life/npc/RovingNPC.h"
#include "brazemire/tools/MovementDirectionUtils.h"
#include "engine/ScriptRunner.h"
#include "gantrel/debug/Debug.h"
#include "gantrel/utils/MiscUtils.h"

namespace brazemire {

NPCMover::NPCMover(std::weak_ptr<RovingNPC> rovingNPC, std::weak_ptr<WorldTiledMap> tiledMap, double movementDistance,
                   double movementDuration)
    : _rovingNPC(std::move(rovingNPC)), _tiledMap(std::move(tiledMap)), _movementDistance(movementDistance),
      _movementDuration(movementDuration) {}

bool NPCMover::isStepping() const {
    return _pendingStep != nullptr;
}

void NPCMover::step(int numOfSteps) {
    const auto npc = _rovingNPC.lock();
    if (!_canMove || !npc || npc->getIsConsumed()) {
        return;
    }
    if (_movementArray.empty()) {
        gantrel::Debug::logWarning("MovementArray is not yet set");
        return;
    }
    if (_movementIndex >= _movementArray.size()) {
        // A shorter leg handed over mid-way starts from its beginning rather than past its end.
        _movementIndex = 0;
    }
    _numOfStepsToTake = numOfSteps;
    if (isStepping()) {
        // A journey that starts while a step is under way goes on from that step.
        return;
    }
    moveToDirection(_movementArray[_movementIndex]);
}

void NPCMover::moveToDirection(MovementDirection direction) {
    const auto npc = _rovingNPC.lock();
    const auto& cell = npc ? npc->getNPCCell() : std::nullopt;
    if (!npc || !cell) {
        return;
    }
    // The step's end is drawn from the cell it leads to, so steps never drift off the grid, whatever a frame's
    // length did to the one before.
    const MapCoordinate next = MovementDirectionUtils::moveCoordinateByDirection(*cell, direction);
    npc->x.animateTo(next.col * _movementDistance, _movementDuration);
    npc->y.animateTo((next.row - 1) * _movementDistance, _movementDuration);
    std::weak_ptr<NPCMover> self = std::static_pointer_cast<NPCMover>(shared_from_this());
    _pendingStep = gantrel::MiscUtils::callWithDelay(
        entityPointer(),
        [self] {
            if (auto mover = self.lock()) {
                mover->goToNextMovement();
            }
        },
        _movementDuration);
    signalOnStartedMovement.emit();
    positionAtCoordinate(next, false);
}

void NPCMover::goToNextMovement() {
    _pendingStep.reset();
    ++_movementIndex;
    if (_movementIndex >= _movementArray.size()) {
        _movementIndex = 0;
        _numOfStepsToTake = 0;
        signalOnReachedDestination.emit();
        return;
    }
    --_numOfStepsToTake;
    if (_numOfStepsToTake > 0 && _canMove) {
        moveToDirection(_movementArray[_movementIndex]);
    }
    signalOnReachedTile.emit();
}

void NPCMover::positionAtCoordinate(MapCoordinate cell, bool setPosition) {
    if (const auto npc = _rovingNPC.lock()) {
        npc->moveToCell(cell, setPosition);
    }
}

} // namespace brazemire
