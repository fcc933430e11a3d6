#pragma once

#include "bake/Diagnostic.h"

#include <filesystem>
#include <string_view>

namespace brazemire::bake {

/// The checks every JSON source gets, and the stricter form of the game-data tables.
namespace TableFile {

/// Whether the top-level JSON files of a pack are game-data tables.
bool isTablePack(std::string_view pack);

/// Parses the file; a table must also be an object of {"version": text, "data": object or list} and nothing
/// else, except the tables the game reads as one flat object (tile_costs.json, debug_config.json).
Diagnostics check(const std::filesystem::path& file, bool table);

} // namespace TableFile

} // namespace brazemire::bake
