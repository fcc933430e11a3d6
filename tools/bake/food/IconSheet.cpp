/*
 * Spreads a list of square pictures over a fixed number of pages, and gives both the SVG that
 * draws a page and the JSON that tells where each picture lies on it. perPage decides which items
 * a page holds, and pageSvg and json step through the same slots, so a frame always names the
 * picture drawn there. A change to the slot order in one must be made in the other too.
 */
#include "food/IconSheet.h"

#include <cmath>
#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace brazemire::bake::food {

IconSheet::IconSheet(std::vector<Item> items, double cell, int columns, int pages)
    : _items(std::move(items)), _cell(cell), _columns(columns), _pages(pages) {}

// Rounded up, so 10 items on 3 pages go 4, 4 and 2. The page count divides here and must not be 0.
std::size_t IconSheet::perPage() const {
    return (_items.size() + static_cast<std::size_t>(_pages) - 1) / static_cast<std::size_t>(_pages);
}

double IconSheet::pageWidth() const {
    return _cell * _columns;
}

// Each page has the height of a full one, even when the last holds fewer pictures; an empty sheet
// still gets one row.
double IconSheet::pageHeight() const {
    std::size_t rows = (perPage() + static_cast<std::size_t>(_columns) - 1) / static_cast<std::size_t>(_columns);
    return _cell * static_cast<double>(std::max<std::size_t>(rows, 1));
}

std::string IconSheet::pageSvg(int page) const {
    std::string svg =
        fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}">)", pageWidth(), pageHeight());
    std::size_t first = perPage() * static_cast<std::size_t>(page);
    // A page past the last item draws nothing: 4 items on 3 pages go 2, 2 and 0.
    for (std::size_t index = first; index < std::min(_items.size(), first + perPage()); ++index) {
        const std::size_t slot = index - first;
        const std::size_t column = slot % static_cast<std::size_t>(_columns);
        const std::size_t row = slot / static_cast<std::size_t>(_columns);
        svg += fmt::format(R"(<svg x="{}" y="{}" width="{}" height="{}">{}</svg>)", _cell * static_cast<double>(column),
                           _cell * static_cast<double>(row), _cell, _cell, _items[index].svg);
    }
    return svg + "</svg>";
}

std::string IconSheet::json(const std::vector<std::string>& pageNames, double density) const {
    nlohmann::ordered_json atlases = nlohmann::ordered_json::array();
    long pixels = std::lround(_cell * density);
    for (int page = 0; page < _pages; ++page) {
        nlohmann::ordered_json items = nlohmann::ordered_json::array();
        std::size_t first = perPage() * static_cast<std::size_t>(page);
        for (std::size_t index = first; index < std::min(_items.size(), first + perPage()); ++index) {
            std::size_t slot = index - first;
            long column = static_cast<long>(slot % static_cast<std::size_t>(_columns));
            long row = static_cast<long>(slot / static_cast<std::size_t>(_columns));
            items.push_back({{"name", _items[index].name},
                             {"frame", {{"x", column * pixels}, {"y", row * pixels}, {"w", pixels}, {"h", pixels}}}});
        }
        // The names are indexed unchecked, so there must be one for each page.
        atlases.push_back({{"image", pageNames[static_cast<std::size_t>(page)]}, {"items", std::move(items)}});
    }
    nlohmann::ordered_json sheet = {{"texturepacker", 1}, {"atlases", std::move(atlases)}};
    return sheet.dump(1) + "\n";
}

} // namespace brazemire::bake::food
