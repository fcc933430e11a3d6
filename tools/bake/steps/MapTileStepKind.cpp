/*
 * Plans the world map's picture sheets: tile sheets drawn from the tile description, and sheets
 * that gather the SVG files of a folder. Without the description no sheet of either sort is
 * planned. Tile names and file lists are gathered while planning and captured by value; reading,
 * drawing and writing wait for the bake. There a TileSheet lays out the items, SvgRaster draws the
 * page, and the JSON is written last, once the page is in place.
 */
#include "bake/Plan.h"
#include "bake/PngWriter.h"
#include "bake/StepKindRegistry.h"
#include "bake/StepRun.h"
#include "food/SvgRaster.h"
#include "map/TileCatalogue.h"
#include "terrain/MapTileArt.h"
#include "terrain/TileSheet.h"

#include <algorithm>
#include <cstdlib>
#include <fmt/core.h>
#include <fstream>
#include <iterator>
#include <memory>

namespace brazemire::bake {
namespace {

constexpr std::string_view kPack = "a_world_map_scene";
constexpr std::string_view kDescription = "terrain/tiles.json";

// Tiles are drawn at one and a half pixels a unit, with a two-pixel gutter into which each tile runs on, so
// that no zoom samples a neighbour's colours at a tile's edge.
constexpr double kDensity = 1.5;
constexpr int kGutter = 2;
constexpr int kColumns = 10;

// Pictures of places and camps: whole drawings, each in a square of its own, drawn at twice the design density.
constexpr std::string_view kCityArt = "terrain/city_art";
// The side of each drawing's square, in units; a drawing wider or higher than this fails the bake.
constexpr double kCityArtSide = 150;
constexpr double kPictureDensity = 2.0;
// The map's markers, icons and name plates; the widest plate sets the square.
constexpr std::string_view kMapUi = "terrain/map_ui";
constexpr double kMapUiSide = 240;

// One tile sheet to plan, with the part of the tile table it takes.
struct SheetPlan {
    std::string folder; ///< folder of the sheet in the pack, also the sheet's name
    // A tile goes on the sheet when its layer equals one of these, so a layer listed twice would
    // add its tiles twice.
    std::vector<int> layers;
    // Asks for a third output, transparent.png, with one empty tile.
    bool withTransparent = false;
};

Diagnostics writeBytes(const std::filesystem::path& output, const std::string& bytes) {
    std::ofstream out(output, std::ios::binary);
    out << bytes;
    return out ? Diagnostics{} : Diagnostics{{output.string(), 0, "cannot be written"}};
}

// Draws at kDensity, so it serves the tile sheets only. `what` names the picture when drawing
// fails; a failed write names the output file instead.
Diagnostics writePicture(const std::string& svg, double width, double height, const std::filesystem::path& output,
                         const std::string& what) {
    std::string error;
    std::optional<std::string> png = food::SvgRaster::png(svg, width, height, kDensity, error);
    if (!png) {
        return {{what, 0, "gives a picture that cannot be drawn: " + error}};
    }
    return PngWriter::write(output, *png) ? Diagnostics{} : Diagnostics{{output.string(), 0, "cannot be written"}};
}

/// The width and height of the outer <svg> element of a picture; false when either is missing.
bool sizeOf(const std::string& svg, double& width, double& height) {
    // Only the text up to the first '>' is searched, so the width of an inner element is not taken
    // for the picture's. The text therefore has to begin at the <svg element.
    std::size_t end = svg.find('>');
    std::string head = svg.substr(0, end);
    auto attribute = [&head](const std::string& key, double& value) {
        // The leading space keeps a key from matching the end of a longer one: in
        // `stroke-width="2"` no space stands before `width`, so it is passed over.
        std::size_t at = head.find(" " + key + "=\"");
        if (at == std::string::npos) {
            return false;
        }
        // The 3 stands for the space, the equals sign and the opening quote: in ` width="150"` the
        // number begins 5 + 3 = 8 characters after the match. atof stops at the first character
        // that is no part of a number, so `150px` gives 150, and a text without a number gives 0,
        // which counts as missing.
        value = std::atof(head.c_str() + at + key.size() + 3);
        return value > 0;
    };
    // The height is not looked up when the width fails, so the two values count only when the
    // result is true.
    return attribute("width", width) && attribute("height", height);
}

/// The world map's tile sheets: the terrain sheet of layer 0 and the foreground sheet of the ranges, roads and
/// trees, every tile the map's tile table names, drawn from the tile description.
class MapTileStepKind final : public StepKind {
public:
    std::string_view name() const override { return "map-tiles"; }

    void plan(Plan& plan) const override {
        const std::filesystem::path description = plan.content().root() / kDescription;
        if (!std::filesystem::exists(description)) {
            return;
        }
        const std::vector<SheetPlan> sheets = {
            {"world_map/Assets/map_terrain", {map::TileCatalogue::kTerrainLayer}, true},
            {"world_map/Assets/map_foreground",
             {map::TileCatalogue::kObstacleLayer, map::TileCatalogue::kTreeLayer},
             false}};
        for (const SheetPlan& sheet : sheets) {
            planSheet(plan, description, sheet);
        }
        planPictureSheet(plan, plan.content().root() / kCityArt, "world_map/city_art", kCityArtSide);
        planPictureSheet(plan, plan.content().root() / kMapUi, "world_map/map_ui", kMapUiSide);
    }

private:
    /// A sheet of whole pictures, one SVG file an item named after the file, all `side` units square.
    void planPictureSheet(Plan& plan, const std::filesystem::path& folder, const std::string& sheetFolder,
                          double side) const {
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(folder)) {
            for (const auto& entry : std::filesystem::directory_iterator(folder)) {
                if (entry.path().extension() == ".svg") {
                    files.push_back(entry.path());
                }
            }
        }
        // A folder that is missing or holds no SVG file is no problem; it just gives no sheet.
        if (files.empty()) {
            return;
        }
        // A directory is listed in no fixed order, so sorting is what keeps the items in the same
        // places from one bake to the next.
        std::sort(files.begin(), files.end());
        // The last part of the folder names the files in it: `world_map/city_art` gives
        // `city_art`. Without a slash, npos + 1 wraps to 0 and the whole name is kept.
        const std::string leaf = sheetFolder.substr(sheetFolder.rfind('/') + 1);
        Step step;
        step.kind = name();
        step.version = 2;
        step.label = std::string(kPack) + "/" + sheetFolder + "/" + leaf + ".json";
        step.inputs = files;
        step.settings = fmt::format("side={} density={} gutter={}", side, kPictureDensity, kGutter);
        step.outputs = {{std::string(kPack), sheetFolder + "/" + leaf + ".json", 0},
                        {std::string(kPack), sheetFolder + "/" + leaf + ".png", kPictureDensity}};
        const std::string label = step.label;
        step.bake = [files, leaf, side, label](StepRun& run) -> Diagnostics {
            std::vector<terrain::TileSheet::Item> items;
            for (const std::filesystem::path& file : files) {
                std::ifstream in(file, std::ios::binary);
                std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                // The buffer iterators leave the stream's own flags alone, so what shows here is a
                // file that could not be opened.
                if (!in && !in.eof()) {
                    return {{file.string(), 0, "cannot be read"}};
                }
                // Anything before the element is cut off. The '>' of an XML declaration would
                // otherwise end the part that sizeOf searches.
                std::size_t start = text.find("<svg");
                if (start == std::string::npos) {
                    return {{file.string(), 0, "holds no <svg> element"}};
                }
                terrain::TileSheet::Item item{file.stem().string(), text.substr(start)};
                // sizeOf fills in the item's size before it is compared. The limit itself is
                // allowed: with a side of 150, a width of 150 passes and 151 fails.
                if (!sizeOf(item.body, item.width, item.height) || item.width > side || item.height > side) {
                    return {{file.string(), 0, fmt::format("needs a width and height in px of at most {}", side)}};
                }
                items.push_back(std::move(item));
            }
            // Half the tile columns, which makes five pictures to a row.
            terrain::TileSheet pictures(std::move(items), side, kPictureDensity, kGutter, kColumns / 2);
            std::string error;
            // writePicture is bound to kDensity, so this page is drawn directly, at the same
            // kPictureDensity that the sheet and the planned output are given.
            std::optional<std::string> png = food::SvgRaster::png(pictures.pageSvg(), pictures.pageWidth(),
                                                                  pictures.pageHeight(), kPictureDensity, error);
            if (!png) {
                return {{label, 0, "gives a picture that cannot be drawn: " + error}};
            }
            // The page goes first, so a failed picture returns before the JSON that names it is
            // written.
            if (!PngWriter::write(run.output(1), *png)) {
                return {{run.output(1).string(), 0, "cannot be written"}};
            }
            return writeBytes(run.output(0), pictures.json(leaf + ".png"));
        };
        plan.add(std::move(step));
    }

    void planSheet(Plan& plan, const std::filesystem::path& description, const SheetPlan& sheet) const {
        const std::string leaf = sheet.folder.substr(sheet.folder.rfind('/') + 1);
        std::vector<std::string> pictures;
        // The table is the outer loop, so tiles keep its order; those of the obstacle and tree
        // layers are not grouped by layer.
        for (const map::TileEntry& entry : map::TileCatalogue::entries()) {
            for (int layer : sheet.layers) {
                if (entry.layer == layer) {
                    pictures.push_back(entry.picture);
                }
            }
        }
        Step step;
        step.kind = name();
        step.version = 2;
        step.label = std::string(kPack) + "/" + sheet.folder + "/" + leaf + ".json";
        step.inputs = {description};
        std::string settings = fmt::format("density={} gutter={} columns={}", kDensity, kGutter, kColumns);
        // The names come from the tile table in the code, which is no input file. Listing them
        // here makes a changed table show in the step even when the description stays the same.
        for (const std::string& picture : pictures) {
            settings += " " + picture;
        }
        step.settings = settings;
        step.outputs = {{std::string(kPack), sheet.folder + "/" + leaf + ".json", 0},
                        {std::string(kPack), sheet.folder + "/" + leaf + ".png", kDensity}};
        // Added last, so outputs 0 and 1 mean the same for both tile sheets and index 2 exists
        // only where the empty tile is wanted.
        if (sheet.withTransparent) {
            step.outputs.push_back({std::string(kPack), sheet.folder + "/transparent.png", kDensity});
        }
        // Copied out because `sheet` refers to a local of plan(), which the stored closure may
        // outlive.
        const bool transparent = sheet.withTransparent;
        const std::string label = step.label;
        step.bake = [description, pictures, leaf, transparent, label](StepRun& run) -> Diagnostics {
            std::string error;
            std::optional<terrain::MapTileArt> art = terrain::MapTileArt::load(description, error);
            if (!art) {
                return {{description.string(), 0, error}};
            }
            std::vector<terrain::TileSheet::Item> items;
            for (const std::string& picture : pictures) {
                std::optional<std::string> body = art->tile(picture);
                // One name without a drawing fails the whole sheet. Nothing has been written by
                // then, since drawing starts after the last tile is found.
                if (!body) {
                    return {{description.string(), 0, "has no drawing for the map tile \"" + picture + "\""}};
                }
                items.push_back({picture, std::move(*body)});
            }
            terrain::TileSheet tiles(std::move(items), terrain::MapTileArt::kSide, kDensity, kGutter, kColumns);
            Diagnostics drawn =
                writePicture(tiles.pageSvg(), tiles.pageWidth(), tiles.pageHeight(), run.output(1), label);
            if (!drawn.empty()) {
                return drawn;
            }
            if (transparent) {
                // The empty picture that sea cells and trees turned flipbooks show: one tile of nothing.
                drawn = writePicture(R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"/>)",
                                     terrain::MapTileArt::kSide, terrain::MapTileArt::kSide, run.output(2), label);
                if (!drawn.empty()) {
                    return drawn;
                }
            }
            return writeBytes(run.output(0), tiles.json(leaf + ".png"));
        };
        // Loads the description but looks up no tiles, so a table entry without a drawing is
        // reported by the bake alone.
        step.check = [description](StepRun&) -> Diagnostics {
            std::string error;
            return terrain::MapTileArt::load(description, error) ? Diagnostics{}
                                                                 : Diagnostics{{description.string(), 0, error}};
        };
        plan.add(std::move(step));
    }
};

const RegisterStepKind<MapTileStepKind> kRegistered;

} // namespace
} // namespace brazemire::bake
