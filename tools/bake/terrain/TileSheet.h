#pragma once

#include <string>
#include <vector>

namespace brazemire::bake::terrain {

/// Lays square tiles out on one texture-packer page with a gutter round each, into which the tile is drawn on,
/// so that sampling at any zoom finds the tile's own colours past its edges instead of its neighbour's.
class TileSheet {
public:
    struct Item {
        std::string name;
        std::string body;  ///< SVG drawn in a `side` x `side` square; what it draws past the square fills the gutter
        double width = 0;  ///< the item's own width when it is narrower than the square, else 0
        double height = 0; ///< the item's own height when it is lower than the square, else 0
    };

    /// `side` design units a tile, drawn at `density` pixels a unit with `gutter` pixels round each tile.
    TileSheet(std::vector<Item> items, double side, double density, int gutter, int columns);

    /// The page's size in design units.
    double pageWidth() const;
    double pageHeight() const;
    /// One SVG drawing the whole page.
    std::string pageSvg() const;
    /// The sheet's JSON with each item's frame: the tile without its gutter (or the item's own size from the
    /// square's top-left corner), in page pixels.
    std::string json(const std::string& pageName) const;

private:
    long pitch() const;
    long rows() const;

    std::vector<Item> _items;
    double _side;
    double _density;
    int _gutter;
    int _columns;
};

} // namespace brazemire::bake::terrain
