#pragma once

#include "engine/Component.h"

#include <memory>

namespace brazemire::engine {
class Entity;
class ImageSprite;
class Texture;
} // namespace brazemire::engine

namespace brazemire::animated_sprite {
class AnimatedSprite;
}

namespace brazemire::tiled {
class TiledMapRenderer;
class TiledTile;
} // namespace brazemire::tiled

namespace brazemire {

class WorldTiledMap;

/// The marker on the cell the player picked: a pointer with a bobbing arrow on a cell that can be reached, a
/// crossed-out cell where it cannot, a flag while the vehicle drives there. It hangs on the map's UI layer,
/// over everything else there.
class PathfindingMarkerManager final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 38;
    engine::ComponentKind kind() const override { return kKind; }

    static constexpr const char* kMapUiAtlas = "world_map/map_ui/map_ui";
    static constexpr const char* kSelectItem = "ui_map_select_tile_b";
    static constexpr const char* kImpassableItem = "ui_map_select_tile_c";
    static constexpr const char* kArrowFlipbook = "world_map/map_ui/arrow_marker";
    static constexpr const char* kFlagFlipbook = "world_map/map_ui/flag_marker";
    static constexpr const char* kIdleAnimation = "idle";
    /// The arrow bobs this far above the marker's middle, in marker heights.
    static constexpr double kArrowRise = 0.65;
    static constexpr double kFlagShiftX = -20;
    static constexpr double kFlagShiftY = -60;
    static constexpr double kFlagScale = 1.5;

    PathfindingMarkerManager(std::weak_ptr<WorldTiledMap> tiledMap, std::weak_ptr<tiled::TiledMapRenderer> renderer);

    void showMarker();
    void hideMarker();
    void changeToPointer();
    void changeToFlag();
    void setTargetToPassable();
    void setTargetToImpassable();
    /// Puts the marker over the cell at the map's current scale, in front of the UI layer's other children.
    void moveTargetMarkerToTile(const tiled::TiledTile& cellView);

    const std::shared_ptr<engine::ImageSprite>& get_targetMarker() const { return _targetMarker; }
    const std::shared_ptr<animated_sprite::AnimatedSprite>& get_arrowMarker() const { return _arrowMarker; }
    const std::shared_ptr<animated_sprite::AnimatedSprite>& get_flagMarker() const { return _flagMarker; }
    bool isShowingImpassable() const;

protected:
    void onStart() override;

private:
    std::shared_ptr<animated_sprite::AnimatedSprite> makeFlipbook(const std::string& directory);

    std::weak_ptr<WorldTiledMap> _tiledMap;
    std::weak_ptr<tiled::TiledMapRenderer> _tiledMapRenderer;
    std::shared_ptr<engine::Texture> _selectTexture;
    std::shared_ptr<engine::Texture> _impassableTexture;
    std::shared_ptr<engine::Entity> _targetMarkerEntity;
    std::shared_ptr<engine::ImageSprite> _targetMarker;
    std::shared_ptr<animated_sprite::AnimatedSprite> _arrowMarker;
    std::shared_ptr<animated_sprite::AnimatedSprite> _flagMarker;
};

} // namespace brazemire
