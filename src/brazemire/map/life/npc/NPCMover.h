#pragma once

#include "brazemire/data/typedefs/MapCoordinate.h"
#include "brazemire/enums/MovementDirection.h"
#include "engine/Component.h"
#include "engine/Signal.h"

#include <memory>
#include <vector>

namespace brazemire::engine {
class ScriptRunner;
}

namespace brazemire {

class RovingNPC;
class WorldTiledMap;

/// Walks a travelling character along its current leg, a cell a step, only as far as the player travels: a
/// journey of n cells makes it take n steps (at least one), fewer when its leg ends first. Its cell changes as a
/// step begins, so taps and tests made meanwhile see it on the cell it is entering.
class NPCMover final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 25;
    engine::ComponentKind kind() const override { return kKind; }

    NPCMover(std::weak_ptr<RovingNPC> rovingNPC, std::weak_ptr<WorldTiledMap> tiledMap, double movementDistance,
             double movementDuration);

    void step(int numOfSteps);
    void moveToDirection(MovementDirection direction);
    void goToNextMovement();
    /// Replaces the leg's directions; where it is along the leg stays as it was.
    void setMovement(std::vector<MovementDirection> directions) { _movementArray = std::move(directions); }
    void setCanMoveStatus(bool canMove) { _canMove = canMove; }
    void reset() { _movementIndex = 0; }
    void positionAtCoordinate(MapCoordinate cell, bool setPosition);

    bool getCanMove() const { return _canMove; }
    const std::vector<MovementDirection>& get_movementArray() const { return _movementArray; }
    bool isStepping() const;

    engine::Signal<> signalOnStartedMovement;
    engine::Signal<> signalOnReachedTile;
    engine::Signal<> signalOnReachedDestination;

private:
    std::weak_ptr<RovingNPC> _rovingNPC;
    std::weak_ptr<WorldTiledMap> _tiledMap;
    double _movementDistance;
    double _movementDuration;
    std::vector<MovementDirection> _movementArray;
    std::size_t _movementIndex = 0;
    int _numOfStepsToTake = 0;
    bool _canMove = true;
    std::shared_ptr<engine::ScriptRunner> _pendingStep;
};

} // namespace brazemire
