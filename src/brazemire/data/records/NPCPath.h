#pragma once

#include "brazemire/data/typedefs/MapCoordinate.h"
#include "brazemire/enums/MovementDirection.h"

#include <memory>
#include <vector>

namespace brazemire::engine {
class Json;
}

namespace brazemire {

/// A recorded walk between two map cells, one step a tile.
class NPCPath {
public:
    NPCPath(MapCoordinate start, MapCoordinate end, std::vector<MovementDirection> movements)
        : _start(start), _end(end), _movements(std::move(movements)) {}

    /// Steps that name no direction are left out of the walk.
    static std::shared_ptr<NPCPath> createFromJSON(const engine::Json& row);

    MapCoordinate getStartCoordinate() const { return _start; }
    MapCoordinate getEndCoordinate() const { return _end; }
    const std::vector<MovementDirection>& getMovementArray() const { return _movements; }

private:
    MapCoordinate _start;
    MapCoordinate _end;
    std::vector<MovementDirection> _movements;
};

} // namespace brazemire
