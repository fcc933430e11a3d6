#pragma once

#include "engine/Component.h"

#include <memory>

namespace brazemire::tiled {

class TiledMap;
class TiledMapRenderer;

/// Moves the map so that a point of its layers sits at the middle of the screen. It jumps: no easing, and no
/// bounds, so it is never held inside the map.
class TiledMapCamera : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 92;
    engine::ComponentKind kind() const final { return kKind; }

    TiledMapCamera(const std::shared_ptr<TiledMapRenderer>& renderer, const std::shared_ptr<TiledMap>& tiledMap)
        : _tiledMapRenderer(renderer), _tiledMap(tiledMap) {}

    /// Centres the view on (x, y) of the layers, shifted by the offsets, all in layer units.
    void moveCameraToPos(double x, double y, double offsetX = 0, double offsetY = 0);
    /// Places the map from the camera's position.
    void updateTileMapPosition();

    double get_cameraX() const { return _cameraX; }

protected:
    void onStart() override { updateTileMapPosition(); }
    void onDispose() override;

private:
    /// How much wider and taller the screen shows than the design area, in design units.
    struct Extra {
        double width = 0;
        double height = 0;
        double designWidth = 0;
        double designHeight = 0;
    };
    Extra extraOfStage() const;

    std::weak_ptr<TiledMapRenderer> _tiledMapRenderer;
    std::weak_ptr<TiledMap> _tiledMap;
    double _cameraX = 0;
    double _cameraY = 0;
};

} // namespace brazemire::tiled
