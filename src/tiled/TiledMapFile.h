#pragma once

#include "engine/Json.h"
#include "tiled/TiledLayer.h"
#include "tiled/utils/TiledMapOrientation.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::tiled {

/// What a map file says, read once and shared by every map built from it. Tilesets stay in their JSON form:
/// each map builds its own tile records from them, since tiles learn their costs from the map that uses them.
struct TiledMapFile {
    int width = 0;
    int height = 0;
    int tileWidth = 0;
    int tileHeight = 0;
    /// Where the file's cell (0, 0) lies in world cells.
    int globalX = 0;
    int globalY = 0;
    std::optional<TiledMapOrientation> orientation;
    std::string backgroundColor;
    /// A layer's global tile ids, row by row from the top; null for a layer without data.
    std::vector<std::shared_ptr<const TiledLayer::Data>> layers;
    engine::Json tilesets;
};

} // namespace brazemire::tiled
