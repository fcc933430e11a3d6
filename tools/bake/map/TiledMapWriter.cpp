/*
 * Builds two JSON texts: mapText holds the map's settings, its layers of global tile ids and its
 * tilesets, and pathText the legs with their ends and steps. tileset takes a layer's pictures and
 * first id from TileCatalogue, where TileChooser gets its numbers too, and that shared source is
 * what makes the ids in the layers point to the right pictures. Each text is one compact line
 * ended by a newline, with the keys in the order they are added here.
 */
#include "map/TiledMapWriter.h"

#include "map/TileCatalogue.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace brazemire::bake::map {

namespace {

constexpr const char* kTableVersion = "1_0_0";
// The same RGB as the sea tile's colour in TileCatalogue; the two are written separately, so a new
// sea colour has to be set in both.
constexpr const char* kSeaColour = "#5ec4dc";

struct TilesetInfo {
    int layer;
    const char* name;
    const char* folder;
};
// Obstacles and trees share a folder, so their picture names must not clash; prefixes such as
// "mountain_" and "oak_" keep them apart.
constexpr TilesetInfo kTilesets[] = {{TileCatalogue::kTerrainLayer, "map_terrain", "Assets/map_terrain/"},
                                     {TileCatalogue::kObstacleLayer, "map_obstacles", "Assets/map_foreground/"},
                                     {TileCatalogue::kTreeLayer, "map_trees", "Assets/map_foreground/"}};
// Indexed by layer number, so the order has to follow the catalogue's layer constants.
constexpr const char* kLayerNames[] = {"terrain", "obstacles", "trees", "locations"};

nlohmann::ordered_json tileset(const TilesetInfo& info) {
    nlohmann::ordered_json tiles = nlohmann::ordered_json::object();
    nlohmann::ordered_json properties = nlohmann::ordered_json::object();
    nlohmann::ordered_json types = nlohmann::ordered_json::object();
    for (const TileEntry& entry : TileCatalogue::entries()) {
        if (entry.layer != info.layer) {
            continue;
        }
        // Tiles are keyed by their id within the tileset, not the global one: oak tree 45 is "45"
        // here and 133 + 45 = 178 in the layer's data.
        std::string id = std::to_string(entry.id);
        tiles[id] = {{"image", std::string(info.folder) + entry.picture + ".png"},
                     {"imagewidth", kCellUnits},
                     {"imageheight", kCellUnits}};
        // Eight digits with alpha first, so 0xff9ad06b becomes "#ff9ad06b"; the padding keeps the
        // leading zeros of a small alpha.
        properties[id] = {{"colour", fmt::format("#{:08x}", entry.colour)}};
        types[id] = {{"colour", "color"}};
    }
    // The tile count is the span of ids, gaps included, not the number of pictures; 0 columns
    // marks a tileset made of separate images.
    return {{"firstgid", TileCatalogue::firstGid(info.layer)},
            {"name", info.name},
            {"tilewidth", kCellUnits},
            {"tileheight", kCellUnits},
            {"tilecount", TileCatalogue::idCount(info.layer)},
            {"columns", 0},
            {"margin", 0},
            {"spacing", 0},
            {"grid", {{"orientation", "orthogonal"}, {"width", 1}, {"height", 1}}},
            {"tiles", tiles},
            {"tileproperties", properties},
            {"tilepropertytypes", types}};
}

} // namespace

std::string TiledMapWriter::mapText(const TileLayers& layers) {
    // The braces make an object because the items are all pairs that start with a string; one item
    // of another shape would turn the whole list into an array. Layer ids run from 1 to 4, so the
    // next one is 5.
    nlohmann::ordered_json map = {{"type", "map"},
                                  {"version", 1.2},
                                  {"tiledversion", "1.2.0"},
                                  {"orientation", "orthogonal"},
                                  {"renderorder", "right-down"},
                                  {"width", kColumns},
                                  {"height", kRows},
                                  {"tilewidth", kCellUnits},
                                  {"tileheight", kCellUnits},
                                  {"infinite", false},
                                  {"globalX", 0},
                                  {"globalY", 0},
                                  {"backgroundColor", kSeaColour},
                                  {"nextlayerid", static_cast<int>(layers.size()) + 1},
                                  {"nextobjectid", 1}};
    nlohmann::ordered_json layerList = nlohmann::ordered_json::array();
    for (std::size_t l = 0; l < layers.size(); ++l) {
        layerList.push_back({{"id", l + 1},
                             {"name", kLayerNames[l]},
                             {"type", "tilelayer"},
                             {"x", 0},
                             {"y", 0},
                             {"width", kColumns},
                             {"height", kRows},
                             {"opacity", 1},
                             {"visible", true},
                             {"data", layers[l]}});
    }
    map["layers"] = std::move(layerList);
    nlohmann::ordered_json tilesets = nlohmann::ordered_json::array();
    for (const TilesetInfo& info : kTilesets) {
        tilesets.push_back(tileset(info));
    }
    map["tilesets"] = std::move(tilesets);
    return map.dump() + "\n";
}

std::string TiledMapWriter::pathText(const std::vector<Leg>& legs) {
    // An array from the start, so that a map without legs gives [] and not null.
    nlohmann::ordered_json paths = nlohmann::ordered_json::array();
    for (const Leg& leg : legs) {
        paths.push_back({{"startCoordinateX", leg.from.col},
                         {"startCoordinateY", leg.from.row},
                         {"endCoordinateX", leg.to.col},
                         {"endCoordinateY", leg.to.row},
                         {"movementArray", leg.steps}});
    }
    // The double braces around "paths" make an object with that one key; single ones would give a
    // two-item array.
    nlohmann::ordered_json table = {{"version", kTableVersion}, {"data", {{"paths", paths}}}};
    return table.dump() + "\n";
}

} // namespace brazemire::bake::map
