#pragma once

namespace brazemire::tiled {

/// How the map editor meant the cells to be laid out; kept with the map, which is drawn orthogonally anyway.
enum class TiledMapOrientation { ORTHOGONAL = 0, ISOMETRIC = 1, STAGGERED = 2 };

} // namespace brazemire::tiled
