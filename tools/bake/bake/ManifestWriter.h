#pragma once

#include "bake/Catalogue.h"
#include "bake/StampDatabase.h"

#include <filesystem>
#include <map>
#include <string>

namespace brazemire::bake {

/// A packaged file as the manifest lists it.
struct PackedFile {
    std::string name;
    FileFacts facts;
    /// Pixels per design unit of a picture; 0 for other files.
    double density = 0;
};

/// Writes manifest.json, the engine's view of the baked packs: the application settings, the scene table and,
/// for each pack of the catalogue, every file's name, size and MD5 digest, all from what was really baked.
class ManifestWriter {
public:
    static constexpr std::string_view kFileName = "manifest.json";

    /// The manifest's text; files are listed by name within each pack, packs by name.
    static std::string text(const Catalogue& catalogue, const std::map<std::string, std::vector<PackedFile>>& packs);
    /// Writes the manifest unless the file already holds these bytes; false when it cannot be written.
    static bool write(const std::filesystem::path& file, const std::string& text);
};

} // namespace brazemire::bake
