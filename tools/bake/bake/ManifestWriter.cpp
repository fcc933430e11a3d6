/*
 * Builds the manifest as ordered JSON, so its keys come out in the order they are set here, and
 * writes the text only when it differs from the file. Packs and their files are sorted on the way,
 * so the order in which files were handed in does not change the text.
 */
#include "bake/ManifestWriter.h"

#include "bake/JsonSource.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

namespace brazemire::bake {

std::string ManifestWriter::text(const Catalogue& catalogue,
                                 const std::map<std::string, std::vector<PackedFile>>& packs) {
    using Json = nlohmann::ordered_json;
    const AppSettings& settings = catalogue.settings();
    Json manifest;
    manifest["width"] = settings.width;
    manifest["height"] = settings.height;
    manifest["orientation"] = settings.orientation;
    manifest["fullscreen"] = settings.fullscreen;
    manifest["id"] = settings.id;
    // Ordered JSON keeps its members in a vector, so adding a key to `manifest` may move this
    // object. `scenes` must not be used once "assets" is added.
    Json& scenes = manifest["scenes"] = Json::object();
    for (const SceneRow& row : catalogue.scenes()) {
        scenes[row.layout] = row.packs;
    }
    // Every pack of the catalogue is listed, an empty one too: the game loads packs by name, and a pack whose
    // pictures are still to come must load as empty rather than fail.
    std::map<std::string, std::vector<PackedFile>> listed = packs;
    for (const auto& entry : catalogue.packs()) {
        // Leaves a pack that already has files as it is.
        listed.try_emplace(entry.first);
    }
    Json& assets = manifest["assets"] = Json::object();
    for (const auto& [pack, files] : listed) {
        std::vector<const PackedFile*> sorted;
        for (const PackedFile& file : files) {
            sorted.push_back(&file);
        }
        // Sorts pointers, which spares copying the files.
        std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->name < b->name; });
        Json& entries = assets[pack] = Json::array();
        for (const PackedFile* file : sorted) {
            Json entry = {{"name", file->name}, {"bytes", file->facts.size}, {"md5", file->facts.digest.base64Url()}};
            if (file->density > 0) {
                entry["density"] = file->density;
            }
            entries.push_back(std::move(entry));
        }
    }
    return manifest.dump(1) + "\n";
}

bool ManifestWriter::write(const std::filesystem::path& file, const std::string& text) {
    // A file that cannot be read compares unequal and is written; an unchanged one keeps its
    // modification time.
    if (JsonSource::readBytes(file) == text) {
        return true;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

} // namespace brazemire::bake
