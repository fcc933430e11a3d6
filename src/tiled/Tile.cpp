/*
 * Builds tiles from a JSON object keyed by local id and finds their pictures. Each tile splits its
 * image path at construction into a sheet path and an item name, which getTileTexture later uses
 * to ask the loader for the sheet and the sheet for the item.
 */
#include "tiled/Tile.h"

#include "engine/AssetLoader.h"
#include "engine/TextureSheet.h"

#include <charconv>

namespace brazemire::tiled {
namespace {

/// Everything after the last dot, unless that dot starts the name.
std::string withoutExtension(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    return dot == std::string::npos || dot == 0 ? path : path.substr(0, dot);
}

} // namespace

std::optional<std::vector<std::shared_ptr<Tile>>> Tile::convertFromJSONArray(const engine::Json& tiles) {
    if (!tiles.isObject() || tiles.size() == 0) {
        return std::nullopt;
    }
    std::vector<std::shared_ptr<Tile>> result;
    for (const auto& [key, tile] : tiles.members()) {
        int localId = -1;
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), localId);
        // The whole key must be a number from 0 up: "12a" stops short of its end and "-3" is
        // negative, so both are skipped.
        if (error != std::errc() || end != key.data() + key.size() || localId < 0) {
            continue;
        }
        // The list is indexed by local id and grows as needed, so gaps hold null: the key "5"
        // alone makes six entries, the first five null.
        if (static_cast<std::size_t>(localId) >= result.size()) {
            result.resize(static_cast<std::size_t>(localId) + 1);
        }
        result[static_cast<std::size_t>(localId)] = convertFromJSON(localId, tile);
    }
    return result;
}

std::shared_ptr<Tile> Tile::convertFromJSON(int localId, const engine::Json& tile) {
    auto made = std::make_shared<Tile>(localId, tile["image"].text());
    if (const engine::Json terrain = tile["terrain"]; !terrain.isMissing()) {
        made->setTerrain(terrain);
    }
    return made;
}

Tile::Tile(int tileIndex, const std::string& imagePath) : _tileIndex(tileIndex) {
    const std::string path = withoutExtension(imagePath);
    const std::size_t slash = path.rfind('/');
    _imageName = slash == std::string::npos ? path : path.substr(slash + 1);
    if (slash != std::string::npos) {
        const std::string folders = path.substr(0, slash + 1);
        // The search starts before the closing slash to find the last folder, whose name is then
        // repeated as the sheet's: "maps/ground/grass.png" gives the sheet "maps/ground/ground"
        // and the item "grass". A path without a slash leaves the sheet path empty.
        const std::size_t previous = folders.rfind('/', slash == 0 ? 0 : slash - 1);
        const std::string lastFolder = previous == std::string::npos || previous == slash
                                           ? folders.substr(0, slash)
                                           : folders.substr(previous + 1, slash - previous - 1);
        _imagePath = folders + lastFolder;
    }
}

std::shared_ptr<engine::Texture> Tile::getTileTexture(engine::AssetLoader& assets,
                                                      const std::string& pathPrefix) const {
    // This name is answered before any sheet is looked up, so it needs none.
    if (_imageName == kSeaPictureName) {
        return assets.getTexture(kTransparentTexture);
    }
    const auto sheet = assets.getSheet(pathPrefix + _imagePath);
    if (!sheet) {
        return nullptr;
    }
    auto texture = sheet->texture(_imageName);
    if (!texture) {
        // The sheet is there but lacks the item: report it the way any other missing picture is reported.
        return assets.getTexture(pathPrefix + _imagePath + "#" + _imageName);
    }
    return texture;
}

} // namespace brazemire::tiled
