/*
 * Reads a recorded walk from a row: its start and end cells and the list of directions between
 * them, kept in the row's order.
 */
#include "brazemire/data/records/NPCPath.h"

#include "brazemire/data/records/RowReader.h"
#include "engine/Json.h"

namespace brazemire {

std::shared_ptr<NPCPath> NPCPath::createFromJSON(const engine::Json& row) {
    std::vector<MovementDirection> movements;
    for (const auto& step : RowReader::textArray(row["movementArray"])) {
        // Unknown names are dropped, not replaced: five steps with one unreadable give a walk of
        // four, and the later steps move up.
        if (const auto direction = EnumUtil::getEnumConstructorFromString<MovementDirection>(step)) {
            movements.push_back(*direction);
        }
    }
    return std::make_shared<NPCPath>(
        MapCoordinate{RowReader::integer(row["startCoordinateX"]), RowReader::integer(row["startCoordinateY"])},
        MapCoordinate{RowReader::integer(row["endCoordinateX"]), RowReader::integer(row["endCoordinateY"])},
        std::move(movements));
}

} // namespace brazemire
