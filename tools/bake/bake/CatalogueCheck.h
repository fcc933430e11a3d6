#pragma once

#include "bake/Catalogue.h"
#include "bake/Diagnostic.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace brazemire::bake {

/// A file the bake produces, with the source it came from, to be held against the catalogue.
struct ProducedFile {
    std::string pack;
    std::string name;
    std::string source;
};

/// Holds what was baked against the catalogue.
class CatalogueCheck {
public:
    /// Problems the game would trip over: a file in a pack the game never loads, or a layout that is not
    /// where the scene table has the engine look for it (at the root of its row's first pack).
    static Diagnostics placement(const Catalogue& catalogue, const std::vector<ProducedFile>& produced);

    /// For each pack, the asset names the catalogue expects that nothing produced; packs missing nothing are
    /// left out. The assets that tables name are read from the baked tables under `output`.
    static std::map<std::string, std::set<std::string>>
    missing(const Catalogue& catalogue, const std::vector<ProducedFile>& produced, const std::filesystem::path& output);
};

} // namespace brazemire::bake
