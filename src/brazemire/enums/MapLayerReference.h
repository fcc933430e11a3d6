#pragma once

namespace brazemire {

/// Layers of the world map that code refers to by number.
struct MapLayerReference {
    /// The tile layer on which location pictures, NPCs and campers stand.
    static constexpr int LOCATION_LAYER = 3;
};

} // namespace brazemire
