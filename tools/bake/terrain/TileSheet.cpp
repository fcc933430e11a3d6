/*
 * Places tile bodies on a grid filled row by row and writes that grid out twice: as one SVG page
 * in design units and as JSON frames in page pixels. Both work out column and row from an item's
 * index and rest on pitch(), so a change of layout must reach pageSvg() and json() alike. The
 * frames match the picture only when the page is rasterised at `density`.
 */
#include "terrain/TileSheet.h"

#include <cmath>
#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace brazemire::bake::terrain {

TileSheet::TileSheet(std::vector<Item> items, double side, double density, int gutter, int columns)
    : _items(std::move(items)), _side(side), _density(density), _gutter(gutter), _columns(columns) {}

// A cell in whole pixels: a side of 100 at density 2 with gutter 4 gives 200 + 8 = 208.
long TileSheet::pitch() const {
    return std::lround(_side * _density) + 2L * _gutter;
}

// Rounds up, so 10 items in 4 columns take 3 rows; no items still give one row.
long TileSheet::rows() const {
    long count = static_cast<long>(_items.size());
    return std::max(1L, (count + _columns - 1) / _columns);
}

double TileSheet::pageWidth() const {
    return static_cast<double>(pitch() * _columns) / _density;
}

double TileSheet::pageHeight() const {
    return static_cast<double>(pitch() * rows()) / _density;
}

std::string TileSheet::pageSvg() const {
    std::string svg =
        fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}">)", pageWidth(), pageHeight());
    double cell = static_cast<double>(pitch()) / _density;
    // Starting each viewBox at minus this margin moves the tile in by one gutter and leaves its
    // scale at 1.
    double margin = _gutter / _density;
    for (std::size_t index = 0; index < _items.size(); ++index) {
        long column = static_cast<long>(index) % _columns;
        long row = static_cast<long>(index) / _columns;
        svg += fmt::format(R"(<svg x="{}" y="{}" width="{}" height="{}" viewBox="{} {} {} {}">{}</svg>)",
                           cell * static_cast<double>(column), cell * static_cast<double>(row), cell, cell, -margin,
                           -margin, cell, cell, _items[index].body);
    }
    return svg + "</svg>";
}

std::string TileSheet::json(const std::string& pageName) const {
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    long side = std::lround(_side * _density);
    for (std::size_t index = 0; index < _items.size(); ++index) {
        long column = static_cast<long>(index) % _columns;
        long row = static_cast<long>(index) / _columns;
        items.push_back({{"name", _items[index].name},
                         {"frame",
                          {{"x", column * pitch() + _gutter},
                           {"y", row * pitch() + _gutter},
                           {"w", _items[index].width > 0 ? std::lround(_items[index].width * _density) : side},
                           {"h", _items[index].height > 0 ? std::lround(_items[index].height * _density) : side}}}});
    }
    nlohmann::ordered_json atlases = nlohmann::ordered_json::array();
    atlases.push_back({{"image", pageName}, {"items", std::move(items)}});
    nlohmann::ordered_json sheet = {{"texturepacker", 1}, {"atlases", std::move(atlases)}};
    return sheet.dump(1) + "\n";
}

} // namespace brazemire::bake::terrain
