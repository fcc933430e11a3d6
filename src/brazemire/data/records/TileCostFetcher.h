#pragma once

#include "engine/Json.h"

namespace brazemire {

class TableFiles;

/// Reads the three parts of the tile-cost file, which has no version and is never offered anew.
class TileCostFetcher {
public:
    static constexpr const char* kTableName = "tile_costs";

    /// The cost of a tile that no range covers; 0 when the file does not say.
    static int fetchDefaultCost(const TableFiles& files);
    static engine::Json fetchTileCostArray(const TableFiles& files);
    static engine::Json fetchNonWalkableArray(const TableFiles& files);
};

} // namespace brazemire
