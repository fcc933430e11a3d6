#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace brazemire::bake::terrain {

struct TilePalette;

/// Draws every world-map tile from the colours and measures of the tile description, composing each side
/// variant from shared edge shapes so that shores, rivers, roads and ranges meet their neighbours cell to cell.
class MapTileArt {
public:
    /// The side of a tile in design units; pictures draw past it by a little so that tiles butt without gaps.
    static constexpr double kSide = 100.0;

    ~MapTileArt();
    MapTileArt(MapTileArt&&) noexcept;

    /// Reads the description; none, with the reason in `error`, when it is broken.
    static std::optional<MapTileArt> load(const std::filesystem::path& file, std::string& error);
    static std::optional<MapTileArt> parse(const std::string& text, std::string& error);

    /// The SVG body (no <svg> element) of the tile named `picture`, in a 100-unit square; none for a name this
    /// art does not know.
    std::optional<std::string> tile(const std::string& picture) const;

private:
    explicit MapTileArt(std::unique_ptr<TilePalette> palette);

    std::unique_ptr<TilePalette> _palette;
};

} // namespace brazemire::bake::terrain
