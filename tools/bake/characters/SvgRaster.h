#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::bake::characters {

/// Pixels as cairo keeps them: premultiplied ARGB words, `stride` bytes a row.
struct Picture {
    int width = 0;
    int height = 0;
    int stride = 0;
    std::vector<std::uint8_t> pixels;

    /// Copies `other` into this picture with its top-left corner at (x, y); it must fit.
    void place(const Picture& other, int x, int y);
    std::string png() const;
};

/// The drawn extent of an SVG fragment, in its own units.
struct Extent {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

/// Draws the figures' SVG with librsvg; every character drawing goes through here.
namespace SvgRaster {

/// Draws a whole SVG document at its own pixel size; none, with `error` set, when librsvg refuses it.
std::optional<Picture> draw(const std::string& document, std::string& error);

/// An empty (transparent) picture.
Picture blank(int width, int height);

/// Where a fragment drawn in the figures' outline style leaves ink; none when it draws nothing.
std::optional<Extent> extent(const std::string& fragment, std::string& error);

/// The fragment in the outline style as a document showing `box` (left, top, width, height) at `density`.
std::string document(const std::string& fragment, const Extent& box, double density);

} // namespace SvgRaster

} // namespace brazemire::bake::characters
