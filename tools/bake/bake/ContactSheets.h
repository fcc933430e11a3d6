#pragma once

#include "bake/Diagnostic.h"
#include "bake/ManifestWriter.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace brazemire::bake {

/// Draws the baked pictures of each pack as thumbnails with their names on a checkered ground, so that a
/// person can look over a whole pack at once: <folder>/<pack>.png, then <pack>-2.png and so on.
class ContactSheets {
public:
    static Diagnostics draw(const std::filesystem::path& folder, const std::filesystem::path& assets,
                            const std::map<std::string, std::vector<PackedFile>>& packs);
};

} // namespace brazemire::bake
