#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace brazemire::bake {

/// Lays rectangles out on a page in rows, left to right in their order, each row as high as its highest
/// rectangle and `gap` apart; one that would pass `pageWidth` starts the next row. `sizeOf(item)` gives an item's
/// {width, height}, and `place(item, x, y)` receives its corner. Gives the width and height the page needs.
template <typename Item, typename SizeOf, typename Place>
std::pair<int, int> packInShelves(std::vector<Item>& items, int pageWidth, int gap, SizeOf sizeOf, Place place) {
    int x = 0, y = 0, row = 0, width = 0;
    for (Item& item : items) {
        const auto [itemWidth, itemHeight] = sizeOf(item);
        if (x > 0 && x + itemWidth > pageWidth) {
            x = 0;
            y += row + gap;
            row = 0;
        }
        place(item, x, y);
        width = std::max(width, x + itemWidth);
        x += itemWidth + gap;
        row = std::max(row, itemHeight);
    }
    return {width, y + row};
}

} // namespace brazemire::bake
