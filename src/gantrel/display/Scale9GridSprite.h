#pragma once

#include "engine/Sprite.h"

#include <cstdint>
#include <memory>
#include <string>

namespace brazemire::engine {
class FillSprite;
class ImageSprite;
class PatternSprite;
} // namespace brazemire::engine

namespace brazemire::gantrel {

/// A rectangular panel of any size drawn from nine pieces: a flat fill of one colour in the middle, four corner
/// pictures at their own size and four strips that repeat a picture along the edges. The panel's origin is the
/// fill's centre. Giving a new width or height replaces the fill and moves the frame round it; content a
/// subclass adds to the panel's entity before a resize ends up under the new fill.
class Scale9GridSprite : public engine::Sprite {
public:
    /// The pictures of the frame, clockwise from the top right.
    struct FramePictures {
        std::string topRightCornerPath;
        std::string bottomRightCornerPath;
        std::string bottomLeftCornerPath;
        std::string topLeftCornerPath;
        std::string topSidePath;
        std::string rightSidePath;
        std::string bottomSidePath;
        std::string leftSidePath;

        /// The white bubble's frame of the tooltips and the achievement box.
        static FramePictures tooltip();
    };

    static constexpr double kDefaultBorderOffset = 1;

    /// Only stores its settings: the pieces are built when the panel is added to an entity, and their pictures
    /// must be loaded by then.
    explicit Scale9GridSprite(std::uint32_t centerColor = 0, double width = 0, double height = 0,
                              double borderSpriteWidth = 0, double borderSpriteHeight = 0, FramePictures pictures = {},
                              double borderOffset = kDefaultBorderOffset);

    /// Resize the fill and lay the frame out round it again; for a panel on an entity.
    void setWidth(double width);
    void setHeight(double height);
    double panelWidth() const { return _width; }
    double panelHeight() const { return _height; }

    /// The fill, for subclasses that size their content to it.
    const std::shared_ptr<engine::FillSprite>& centerFillSprite() const { return _centerFillSprite; }

protected:
    void onAdded() override;
    void onDispose() override;

    void setupCenterFillSprite();
    void setupCornerSprites();
    void setupSideSprites();
    void updateBorderPositions();

private:
    std::shared_ptr<engine::ImageSprite> addCorner(const std::string& path);
    std::shared_ptr<engine::PatternSprite> addSide(const std::string& path, double width, double height);

    std::uint32_t _centerColor;
    double _width;
    double _height;
    double _borderSpriteWidth;
    double _borderSpriteHeight;
    FramePictures _pictures;
    double _borderOffset;

    std::shared_ptr<engine::FillSprite> _centerFillSprite;
    std::shared_ptr<engine::ImageSprite> _topLeftCornerSprite;
    std::shared_ptr<engine::ImageSprite> _topRightCornerSprite;
    std::shared_ptr<engine::ImageSprite> _bottomRightCornerSprite;
    std::shared_ptr<engine::ImageSprite> _bottomLeftCornerSprite;
    std::shared_ptr<engine::PatternSprite> _topSideSprite;
    std::shared_ptr<engine::PatternSprite> _rightSideSprite;
    std::shared_ptr<engine::PatternSprite> _bottomSideSprite;
    std::shared_ptr<engine::PatternSprite> _leftSideSprite;
};

} // namespace brazemire::gantrel
