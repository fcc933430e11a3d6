#pragma once

#include <string>
#include <vector>

namespace brazemire::bake::food {

/// Lays square pictures out on the pages of a texture-packer sheet, row by row, and writes the sheet's JSON.
class IconSheet {
public:
    /// One picture of the sheet: its item name and its SVG (drawn into a `cell` x `cell` unit square).
    struct Item {
        std::string name;
        std::string svg;
    };

    /// `cell` design units a picture, `columns` pictures a row, `pages` pages holding the items in order.
    IconSheet(std::vector<Item> items, double cell, int columns, int pages);

    int pageCount() const { return _pages; }
    /// The page's size in design units.
    double pageWidth() const;
    double pageHeight() const;
    /// One SVG drawing the whole page, so that it is rasterised in one pass.
    std::string pageSvg(int page) const;
    /// The sheet's JSON, with frames in page pixels at `density`; `pageName(n)` names page n's picture.
    std::string json(const std::vector<std::string>& pageNames, double density) const;

private:
    std::size_t perPage() const;

    std::vector<Item> _items;
    double _cell;
    int _columns;
    int _pages;
};

} // namespace brazemire::bake::food
