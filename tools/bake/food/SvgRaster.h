#pragma once

#include <optional>
#include <string>

namespace brazemire::bake::food {

/// Draws SVG text that the food steps composed into PNG bytes, in one pass of librsvg and cairo.
class SvgRaster {
public:
    /// The picture of `svg` (whose <svg> element is `width` x `height` design units) at `density` pixels per
    /// unit; none, with librsvg's reason in `error`, when the text is not a drawable SVG.
    static std::optional<std::string> png(const std::string& svg, double width, double height, double density,
                                          std::string& error);
};

} // namespace brazemire::bake::food
