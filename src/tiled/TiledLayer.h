#pragma once

#include "engine/Sprite.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace brazemire::tiled {

/// A layer of the map: the display node its cells and standing objects hang under, and the global tile id
/// of each of its cells, row by row from the top. A layer without data (an object layer) has no tiles.
class TiledLayer : public engine::Sprite {
public:
    using Data = std::vector<std::int32_t>;

    explicit TiledLayer(std::shared_ptr<const Data> data = nullptr) : _data(std::move(data)) {}

    const std::shared_ptr<const Data>& get_data() const { return _data; }
    void setData(std::shared_ptr<const Data> data) { _data = std::move(data); }

private:
    std::shared_ptr<const Data> _data;
};

} // namespace brazemire::tiled
