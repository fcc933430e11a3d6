#pragma once

#include "bake/Diagnostic.h"

#include <filesystem>
#include <optional>
#include <string>

namespace brazemire::bake {

/// Draws a baked tile-editor map a few pixels a cell, each cell in the colour that its topmost tile carries
/// as the property "colour", so that a person can look over a whole map at once.
class TiledMapSheet {
public:
    /// Whether the file is a map of the tile editor, told by its opening bytes.
    static bool isMap(const std::filesystem::path& file);
    /// Draws the map into `picture`; none on success, else what went wrong.
    static std::optional<Diagnostic> draw(const std::filesystem::path& map, const std::filesystem::path& picture);
};

} // namespace brazemire::bake
