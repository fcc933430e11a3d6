#pragma once

#include <memory>

namespace brazemire::tiled {

class TileData;

/// Something that stands on a cell: the cell lists it, and tells it which cell it now stands on.
class TileResident {
public:
    virtual ~TileResident() = default;

    /// Called by the cell that takes the resident; the resident does not leave its former cell by itself.
    virtual void setTileParent(const std::shared_ptr<TileData>& cell) = 0;
};

} // namespace brazemire::tiled
