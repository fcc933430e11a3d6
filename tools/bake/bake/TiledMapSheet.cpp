/*
 * Turns a tile map in JSON into a small overview picture. The isMap test reads only the start of a
 * file, so it is cheap to ask of many files; draw then parses the whole map, builds a table from
 * global tile id to colour, lays the layers over one grid of cells and enlarges that grid into
 * pixels for the PNG writer.
 */
#include "bake/TiledMapSheet.h"

#include "bake/JsonSource.h"
#include "bake/PngWriter.h"

#include <cstdint>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

namespace brazemire::bake {

namespace {

constexpr int kPixelsPerCell = 2;
constexpr std::size_t kOpening = 64;
constexpr std::uint32_t kEmpty = 0xff000000;

// Global tile id to colour, from each tileset's tile properties.
std::map<int, std::uint32_t> coloursOf(const nlohmann::json& map) {
    std::map<int, std::uint32_t> colours;
    for (const nlohmann::json& tileset : map.value("tilesets", nlohmann::json::array())) {
        int first = tileset.value("firstgid", 1);
        auto properties = tileset.find("tileproperties");
        if (properties == tileset.end() || !properties->is_object()) {
            continue;
        }
        for (const auto& [id, values] : properties->items()) {
            std::string colour = values.value("colour", "");
            if (colour.size() == 9 && colour[0] == '#') {
                // The nine characters are '#' and eight hex digits, alpha first, read as one
                // number: "#ff00ff00" becomes 0xff00ff00. Property keys count from the tileset's
                // start, so key "5" with firstgid 101 is stored under 106.
                colours[first + std::stoi(id)] = static_cast<std::uint32_t>(std::stoul(colour.substr(1), nullptr, 16));
            }
        }
    }
    return colours;
}

} // namespace

bool TiledMapSheet::isMap(const std::filesystem::path& file) {
    if (file.extension() != ".json") {
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::string opening(kOpening, '\0');
    in.read(opening.data(), static_cast<std::streamsize>(opening.size()));
    // Cut to what was really read; a file that cannot be opened leaves an empty text and so counts
    // as no map.
    opening.resize(static_cast<std::size_t>(in.gcount()));
    return opening.find("\"type\":\"map\"") != std::string::npos;
}

std::optional<Diagnostic> TiledMapSheet::draw(const std::filesystem::path& mapFile,
                                              const std::filesystem::path& picture) {
    std::optional<std::string> text = JsonSource::readBytes(mapFile);
    // With exceptions turned off, bad JSON comes back as a discarded value and an unreadable file
    // as null; the next check catches both.
    nlohmann::json map = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (map.is_discarded() || !map.is_object()) {
        return Diagnostic{mapFile.string(), 0, "cannot be read as a map"};
    }
    int width = map.value("width", 0), height = map.value("height", 0);
    if (width <= 0 || height <= 0) {
        return Diagnostic{mapFile.string(), 0, "has no width and height"};
    }
    std::map<int, std::uint32_t> colours = coloursOf(map);
    std::vector<std::uint32_t> cells(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), kEmpty);
    for (const nlohmann::json& layer : map.value("layers", nlohmann::json::array())) {
        const nlohmann::json& data = layer.value("data", nlohmann::json::array());
        // Layers are laid on in file order, so a later colour replaces an earlier one, while a
        // tile without a colour leaves what lies beneath. The second bound keeps a layer longer
        // than the grid from writing past it.
        for (std::size_t i = 0; i < data.size() && i < cells.size(); ++i) {
            auto colour = colours.find(data[i].get<int>());
            if (colour != colours.end()) {
                cells[i] = colour->second;
            }
        }
    }
    const int pictureWidth = width * kPixelsPerCell, pictureHeight = height * kPixelsPerCell;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(pictureWidth) * static_cast<std::size_t>(pictureHeight));
    for (int y = 0; y < pictureHeight; ++y) {
        for (int x = 0; x < pictureWidth; ++x) {
            // Integer division picks the cell: in a map 10 cells wide, pixel (5, 2) takes cells[1
            // * 10 + 2].
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(pictureWidth) + static_cast<std::size_t>(x)] =
                cells[static_cast<std::size_t>(y / kPixelsPerCell) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x / kPixelsPerCell)];
        }
    }
    std::string png = PngWriter::encodeArgb(reinterpret_cast<const std::uint8_t*>(pixels.data()), pictureWidth,
                                            pictureHeight, pictureWidth * 4);
    if (!PngWriter::write(picture, png)) {
        return Diagnostic{picture.string(), 0, "cannot be written"};
    }
    return std::nullopt;
}

} // namespace brazemire::bake
