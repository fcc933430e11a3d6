#pragma once

#include "engine/Component.h"

#include <memory>
#include <string>

namespace brazemire::engine {
class ImageSprite;
class Texture;
} // namespace brazemire::engine

namespace brazemire::animated_sprite {
class AnimatedSprite;
}

namespace brazemire::tiled {

class TileData;

/// The view of one drawn cell: its picture, which is the sprite of the view's own entity, and an optional
/// animation hung under it. Only pictures on layer 0 take the pointer, so upper layers let taps through.
class TiledTile : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 93;
    engine::ComponentKind kind() const final { return kKind; }

    /// The looping animation a cell's flipbook is expected to have.
    static constexpr const char* kIdleAnimation = "idle";

    /// Makes the picture; the renderer sizes it to its cell when it first draws it.
    void setupTileImage(std::shared_ptr<engine::Texture> texture);
    void setupTileData(const std::shared_ptr<TileData>& cell) { _tileData = cell; }
    void setCurrentColumn(int col) { _currentCol = col; }
    void setCurrentRow(int row) { _currentRow = row; }
    void setCurrentLayerNumber(int layerNumber);

    /// Shows a looping flipbook from the map's packs in place of the picture.
    void changeToAnimatedSprite(const std::string& flipbookPath);
    void setupTileAnimatedSprite(const std::string& flipbookPath);

    const std::shared_ptr<engine::ImageSprite>& get_tileImage() const { return _tileImage; }
    std::shared_ptr<TileData> getTileData() const { return _tileData.lock(); }
    int get_currentCol() const { return _currentCol; }
    int get_currentRow() const { return _currentRow; }
    int get_currentLayerNumber() const { return _currentLayerNumber; }
    const std::shared_ptr<animated_sprite::AnimatedSprite>& getAnimatedSprite() const { return _animatedSprite; }

protected:
    void onAdded() override;

private:
    std::shared_ptr<engine::ImageSprite> _tileImage;
    std::weak_ptr<TileData> _tileData;
    int _currentCol = 0;
    int _currentRow = 0;
    int _currentLayerNumber = 0;
    std::shared_ptr<animated_sprite::AnimatedSprite> _animatedSprite;
};

} // namespace brazemire::tiled
