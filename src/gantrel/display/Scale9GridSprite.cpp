/*
 * Builds a resizable framed panel out of child entities: a flat fill, four corner pictures and
 * four repeating strips. onAdded creates the pieces through the setup methods, and
 * updateBorderPositions then lays the frame out from the fill's own position and size. A new width
 * or height rebuilds the fill alone and runs the same layout again, so the corners and strips are
 * reused and only moved or stretched. Before the panel is on an entity, a resize just stores the
 * number for onAdded to use.
 */
#include "gantrel/display/Scale9GridSprite.h"

#include "engine/AssetLoader.h"
#include "engine/Color.h"
#include "engine/Entity.h"
#include "engine/FillSprite.h"
#include "engine/ImageSprite.h"
#include "engine/PatternSprite.h"

namespace brazemire::gantrel {

namespace {

/// Where a frame piece's centre goes along one axis: beyond the fill's edge on `side` (-1 before, +1 after),
/// reaching `offset` back in over it.
double beyondEdge(double center, double fillSize, double pieceSize, double offset, int side) {
    // With centre 0, a fill of 100, a piece of 20 and an offset of 1, side +1 gives 50 + 10 - 1 =
    // 59. The piece then spans 49 to 69 and overlaps the fill by 1; side -1 gives -59.
    return center + side * (fillSize / 2 + pieceSize / 2 - offset);
}

std::shared_ptr<engine::Entity> childOf(engine::Entity& parent, const char* name) {
    auto child = engine::Entity::create(name);
    parent.addChild(child);
    return child;
}

} // namespace

Scale9GridSprite::FramePictures Scale9GridSprite::FramePictures::tooltip() {
    // Filled in by position, so the order must match the struct's fields. They are all strings,
    // and a swapped pair would compile and show the wrong pictures.
    return {"ui/tooltip/corner_top_right",   "ui/tooltip/corner_bottom_right",
            "ui/tooltip/corner_bottom_left", "ui/tooltip/corner_top_left",
            "ui/tooltip/top_side",           "ui/tooltip/right_side",
            "ui/tooltip/bottom_side",        "ui/tooltip/left_side"};
}

Scale9GridSprite::Scale9GridSprite(std::uint32_t centerColor, double width, double height, double borderSpriteWidth,
                                   double borderSpriteHeight, FramePictures pictures, double borderOffset)
    : _centerColor(centerColor), _width(width), _height(height), _borderSpriteWidth(borderSpriteWidth),
      _borderSpriteHeight(borderSpriteHeight), _pictures(std::move(pictures)), _borderOffset(borderOffset) {}

void Scale9GridSprite::onAdded() {
    engine::Sprite::onAdded();
    setupCenterFillSprite();
    setupCornerSprites();
    setupSideSprites();
    // The fill covers the band by which every frame piece reaches in over its edge.
    if (auto fillEntity = _centerFillSprite->entity()) {
        fillEntity->moveToFront();
    }
    updateBorderPositions();
}

void Scale9GridSprite::setupCenterFillSprite() {
    engine::Entity* entity = entityPointer();
    if (entity == nullptr) {
        return;
    }
    // The old fill's whole child entity is disposed, or each resize would leave another fill
    // behind in the panel.
    if (_centerFillSprite) {
        if (auto oldEntity = _centerFillSprite->entity()) {
            oldEntity->dispose();
        }
    }
    _centerFillSprite = std::make_shared<engine::FillSprite>(engine::colorFromRgb(_centerColor), _width, _height);
    _centerFillSprite->centerAnchor();
    childOf(*entity, "panel fill")->addComponent(_centerFillSprite);
}

void Scale9GridSprite::setupCornerSprites() {
    _topLeftCornerSprite = addCorner(_pictures.topLeftCornerPath);
    _topRightCornerSprite = addCorner(_pictures.topRightCornerPath);
    _bottomRightCornerSprite = addCorner(_pictures.bottomRightCornerPath);
    _bottomLeftCornerSprite = addCorner(_pictures.bottomLeftCornerPath);
}

void Scale9GridSprite::setupSideSprites() {
    // The strip's length comes from the panel and its thickness from the border sizes.
    // updateBorderPositions later replaces the length and keeps the thickness.
    _topSideSprite = addSide(_pictures.topSidePath, _width, _borderSpriteHeight);
    _rightSideSprite = addSide(_pictures.rightSidePath, _borderSpriteWidth, _height);
    _bottomSideSprite = addSide(_pictures.bottomSidePath, _width, _borderSpriteHeight);
    _leftSideSprite = addSide(_pictures.leftSidePath, _borderSpriteWidth, _height);
}

std::shared_ptr<engine::ImageSprite> Scale9GridSprite::addCorner(const std::string& path) {
    engine::Entity* entity = entityPointer();
    auto assets = entity ? engine::getRootComponent<engine::AssetLoader>(*entity) : nullptr;
    // A sprite is made even without an entity or an asset loader, so the pointers that
    // updateBorderPositions dereferences are set.
    auto corner = std::make_shared<engine::ImageSprite>(assets ? assets->getTexture(path) : nullptr);
    corner->centerAnchor();
    if (entity != nullptr) {
        childOf(*entity, "panel corner")->addComponent(corner);
    }
    return corner;
}

std::shared_ptr<engine::PatternSprite> Scale9GridSprite::addSide(const std::string& path, double width, double height) {
    engine::Entity* entity = entityPointer();
    auto assets = entity ? engine::getRootComponent<engine::AssetLoader>(*entity) : nullptr;
    auto side = std::make_shared<engine::PatternSprite>(assets ? assets->getTexture(path) : nullptr, width, height);
    side->centerAnchor();
    if (entity != nullptr) {
        childOf(*entity, "panel side")->addComponent(side);
    }
    return side;
}

void Scale9GridSprite::updateBorderPositions() {
    // These three stand for all nine pieces, since each setup method fills its whole group.
    if (!_centerFillSprite || !_topLeftCornerSprite || !_topSideSprite) {
        return;
    }
    const double cx = _centerFillSprite->x;
    const double cy = _centerFillSprite->y;
    const double fillWidth = _centerFillSprite->naturalWidth();
    const double fillHeight = _centerFillSprite->naturalHeight();
    const double b = _borderOffset;
    auto placeCorner = [&](engine::ImageSprite& corner, int sideX, int sideY) {
        // For a 200 by 100 fill centred on 0,0, a 10 by 10 corner and an offset of 1, the top left
        // corner lands at -104,-54.
        corner.setXY(beyondEdge(cx, fillWidth, corner.naturalWidth(), b, sideX),
                     beyondEdge(cy, fillHeight, corner.naturalHeight(), b, sideY));
    };
    placeCorner(*_topLeftCornerSprite, -1, -1);
    placeCorner(*_topRightCornerSprite, +1, -1);
    placeCorner(*_bottomRightCornerSprite, +1, +1);
    placeCorner(*_bottomLeftCornerSprite, -1, +1);

    auto placeAcross = [&](engine::PatternSprite& strip, int sideY) {
        strip.setSize(fillWidth, strip.naturalHeight());
        // The anchor is centred again because the strip's length has just changed.
        strip.centerAnchor();
        strip.setXY(cx, beyondEdge(cy, fillHeight, strip.naturalHeight(), b, sideY));
    };
    auto placeDown = [&](engine::PatternSprite& strip, int sideX) {
        strip.setSize(strip.naturalWidth(), fillHeight);
        strip.centerAnchor();
        strip.setXY(beyondEdge(cx, fillWidth, strip.naturalWidth(), b, sideX), cy);
    };
    placeAcross(*_topSideSprite, -1);
    placeDown(*_rightSideSprite, +1);
    placeAcross(*_bottomSideSprite, +1);
    placeDown(*_leftSideSprite, -1);
}

void Scale9GridSprite::setWidth(double width) {
    // Stored first, because setupCenterFillSprite builds the new fill from the field and the frame
    // is then measured from that fill.
    _width = width;
    setupCenterFillSprite();
    updateBorderPositions();
}

void Scale9GridSprite::setHeight(double height) {
    _height = height;
    setupCenterFillSprite();
    updateBorderPositions();
}

void Scale9GridSprite::onDispose() {
    engine::Sprite::onDispose();
    _centerFillSprite.reset();
    _topLeftCornerSprite.reset();
    _topRightCornerSprite.reset();
    _bottomRightCornerSprite.reset();
    _bottomLeftCornerSprite.reset();
    _topSideSprite.reset();
    _rightSideSprite.reset();
    _bottomSideSprite.reset();
    _leftSideSprite.reset();
}

} // namespace brazemire::gantrel
