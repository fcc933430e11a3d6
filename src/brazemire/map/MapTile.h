#pragma once

#include "engine/Signal.h"
#include "tiled/TiledTile.h"

#include <memory>

namespace brazemire::tiled {
class TiledMap;
}

namespace brazemire {

/// The world map's cell view: it tells when its picture is tapped, and once, when it has started.
class MapTile final : public tiled::TiledTile {
public:
    explicit MapTile(const std::shared_ptr<tiled::TiledMap>& tileMap) : _tileMap(tileMap) {}

    /// A pointer released on the picture; only layer 0 pictures take the pointer.
    engine::Signal<const std::shared_ptr<MapTile>&>& get_signalOnTileClicked() { return _signalOnTileClicked; }
    engine::Signal<const std::shared_ptr<MapTile>&> signalOnFinishedSetup;

protected:
    void onStart() override;

private:
    void onPointerReleased();

    std::weak_ptr<tiled::TiledMap> _tileMap;
    engine::Signal<const std::shared_ptr<MapTile>&> _signalOnTileClicked;
};

} // namespace brazemire
