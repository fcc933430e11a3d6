#pragma once

#include "tiled/utils/TiledMapOrientation.h"

#include <optional>
#include <string_view>

namespace brazemire::tiled {

/// Reads the editor's name of an orientation.
class TiledMapOrientationUtils {
public:
    /// "orthogonal", "isometric" or "staggered"; any other text gives none.
    static std::optional<TiledMapOrientation> convertStringToOrientation(std::string_view text);
};

} // namespace brazemire::tiled
