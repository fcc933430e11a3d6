/*
 * Maps an orientation's name to its enum value by exact comparison, so "Isometric" with a capital
 * gives none, just like an unknown name.
 */
#include "tiled/utils/TiledMapOrientationUtils.h"

namespace brazemire::tiled {

std::optional<TiledMapOrientation> TiledMapOrientationUtils::convertStringToOrientation(std::string_view text) {
    if (text == "orthogonal") {
        return TiledMapOrientation::ORTHOGONAL;
    }
    if (text == "isometric") {
        return TiledMapOrientation::ISOMETRIC;
    }
    if (text == "staggered") {
        return TiledMapOrientation::STAGGERED;
    }
    return std::nullopt;
}

} // namespace brazemire::tiled
