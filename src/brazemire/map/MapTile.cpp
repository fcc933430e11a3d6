/*
 * Passes a pointer release on the tile's picture, and the end of its start, on as signals that
 * carry the tile itself.
 */
#include "brazemire/map/MapTile.h"

#include "engine/ImageSprite.h"

namespace brazemire {

void MapTile::onStart() {
    TiledTile::onStart();
    // A tile without a picture still reports its finished setup.
    if (const auto& image = get_tileImage()) {
        image->signalPointerUp.connect(*this, [this](const engine::PointerEvent&) { onPointerReleased(); });
    }
    signalOnFinishedSetup.emit(std::static_pointer_cast<MapTile>(shared_from_this()));
}

void MapTile::onPointerReleased() {
    _signalOnTileClicked.emit(std::static_pointer_cast<MapTile>(shared_from_this()));
}

} // namespace brazemire
