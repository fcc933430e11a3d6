/*
 * Builds the parts that dialogs are made of: rounded panels, buttons, a title ribbon and texts.
 * Buttons and ribbons share one scheme: a holder sprite stands at the requested centre, and the
 * face and caption are children placed around its zero point. The face is a stretched picture when
 * the asset loader has a usable one, otherwise a drawn panel of the same overall size. Pictures
 * and font are looked up from the root of the parent's tree, so the parent should be attached
 * before parts are built on it.
 */
#include "device/DialogKit.h"

#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/ShapeSprite.h"
#include "engine/TextSprite.h"
#include "engine/Utf8.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace brazemire::device {

namespace {

// A quarter circle is cut into eight pieces of 11.25 degrees, which takes nine points per corner
// because both ends are included.
constexpr int kCornerSteps = 8;
constexpr double kSamePoint = 1e-6;
constexpr double kLabelOutline = 2.5;
constexpr double kTitleOutline = 3;

std::vector<engine::Point> roundedOutline(const engine::Rect& box, double radius) {
    // The radius is limited to half the shorter side so that corners cannot overlap: a 100 by 40
    // box asked for 30 gets 20 and becomes a pill.
    radius = std::min({radius, box.width / 2, box.height / 2});
    // The centres run top right, bottom right, bottom left, top left, matching start angles of
    // -90, 0, 90 and 180 degrees with y pointing down. Changing one order without the other would
    // twist the outline.
    const engine::Point centres[4] = {{box.right() - radius, box.y + radius},
                                      {box.right() - radius, box.bottom() - radius},
                                      {box.x + radius, box.bottom() - radius},
                                      {box.x + radius, box.y + radius}};
    std::vector<engine::Point> points;
    for (int corner = 0; corner < 4; ++corner) {
        const double start = -std::numbers::pi / 2 + corner * std::numbers::pi / 2;
        for (int step = 0; step <= kCornerSteps; ++step) {
            const double angle = start + step * (std::numbers::pi / 2) / kCornerSteps;
            const engine::Point point{centres[corner].x + radius * std::cos(angle),
                                      centres[corner].y + radius * std::sin(angle)};
            // A pill's straight sides have no length: a repeated point would leave a sliver unfilled.
            if (points.empty() || std::hypot(point.x - points.back().x, point.y - points.back().y) > kSamePoint) {
                points.push_back(point);
            }
        }
    }
    // The outline is closed by whoever draws it, so the last point must not repeat the first. That
    // happens when the top side has no length, as in a 40 by 40 box with radius 20.
    if (points.size() > 1 &&
        std::hypot(points.front().x - points.back().x, points.front().y - points.back().y) <= kSamePoint) {
        points.pop_back();
    }
    return points;
}

std::shared_ptr<engine::Entity> child(engine::Entity& parent, const std::string& name) {
    auto entity = engine::Entity::create(name);
    parent.addChild(entity);
    return entity;
}

} // namespace

void DialogKit::roundedPanel(engine::ShapeSprite& shape, const engine::Rect& box, double radius, engine::Rgba fill,
                             double outlineWidth, bool shadow) {
    // Painted from back to front: the shadow, the fill over it, then the outline. The shadow
    // reaches kShadowDrop below the box, so a caller that needs an exact overall height passes a
    // box that much shorter.
    if (shadow) {
        const engine::Rect dropped{box.x, box.y + kShadowDrop, box.width, box.height};
        shape.fillPolygon(roundedOutline(dropped, radius), engine::colorFromRgb(kInk, kShadowAlpha));
    }
    const auto outline = roundedOutline(box, radius);
    shape.fillPolygon(outline, fill);
    if (outlineWidth > 0) {
        shape.strokePolyline(outline, true, engine::colorFromRgb(kInk), outlineWidth);
    }
}

// The sprite is on the entity before the entity joins the parent. The local child() helper
// attaches first, so sprites added to its result arrive on an entity already under the parent.
std::shared_ptr<engine::Entity> DialogKit::childWith(engine::Entity& parent, const std::string& name,
                                                     const std::shared_ptr<engine::Sprite>& sprite) {
    auto entity = engine::Entity::create(name);
    entity->addComponent(sprite);
    parent.addChild(entity);
    return entity;
}

std::shared_ptr<engine::Entity> DialogKit::button(engine::Entity& parent, const std::string& name,
                                                  const std::string& picture, std::uint32_t fallbackColor,
                                                  const std::string& label, engine::Point centre) {
    auto entity = child(parent, name);
    auto holder = std::make_shared<engine::Sprite>();
    holder->setXY(centre.x, centre.y);
    entity->addComponent(holder);

    auto face = child(*entity, name + "_face");
    auto assets = engine::getRootComponent<engine::AssetLoader>(parent);
    auto texture = assets ? assets->getTexture(picture, false) : nullptr;
    // The size test also guards the divisions below: a texture without width or height falls
    // through to the drawn button.
    if (texture && texture->width() > 0 && texture->height() > 0) {
        auto image = std::make_shared<engine::ImageSprite>(texture);
        image->scaleX = kButtonWidth / texture->width();
        image->scaleY = kButtonHeight / texture->height();
        // The image is drawn from its top left corner, so it moves back by half the target size.
        // For a target width of 200, a texture 100 wide is scaled by 2 and starts at -100.
        image->setXY(-kButtonWidth / 2, -kButtonHeight / 2);
        face->addComponent(image);
    } else {
        // The panel is shorter by the shadow's drop, so face and shadow together fill the height a
        // picture would. A radius of half that face height rounds the ends fully.
        auto shape = std::make_shared<engine::ShapeSprite>();
        roundedPanel(*shape, {0, 0, kButtonWidth, kButtonHeight - kShadowDrop}, (kButtonHeight - kShadowDrop) / 2,
                     engine::colorFromRgb(fallbackColor), kOutlineWidth, true);
        shape->setXY(-kButtonWidth / 2, -kButtonHeight / 2);
        face->addComponent(shape);
    }
    auto caption = text(*entity, name + "_label", label, kButtonFontSize, kCream);
    caption->setBold(true);
    caption->setOutline(kLabelOutline, engine::colorFromRgb(kInk));
    caption->centerAnchor();
    // The picture's lower rim is its shadow: the label sits on the face above it.
    caption->y = -kShadowDrop / 2;
    return entity;
}

std::shared_ptr<engine::Entity> DialogKit::ribbon(engine::Entity& parent, const std::string& title,
                                                  engine::Point centre) {
    auto entity = child(parent, "title_ribbon");
    auto holder = std::make_shared<engine::Sprite>();
    holder->setXY(centre.x, centre.y);
    entity->addComponent(holder);

    auto band = child(*entity, "title_band");
    auto assets = engine::getRootComponent<engine::AssetLoader>(parent);
    auto texture = assets ? assets->getTexture(kRibbonPicture, false) : nullptr;
    if (texture && texture->width() > 0 && texture->height() > 0) {
        auto image = std::make_shared<engine::ImageSprite>(texture);
        image->scaleX = kRibbonWidth / texture->width();
        image->scaleY = kRibbonHeight / texture->height();
        image->setXY(-kRibbonWidth / 2, -kRibbonHeight / 2);
        band->addComponent(image);
    } else {
        auto shape = std::make_shared<engine::ShapeSprite>();
        roundedPanel(*shape, {0, 0, kRibbonWidth, kRibbonHeight - kShadowDrop}, kRibbonRadius,
                     engine::colorFromRgb(kRed), kOutlineWidth, true);
        shape->setXY(-kRibbonWidth / 2, -kRibbonHeight / 2);
        band->addComponent(shape);
    }
    // The title is put in capitals here, so callers pass it in ordinary case; the UTF-8 helper is
    // used because upper-casing byte by byte would miss letters outside ASCII.
    auto caption = text(*entity, "title_label", engine::utf8::upper(title), kTitleFontSize, kCream);
    caption->setBold(true);
    caption->setOutline(kTitleOutline, engine::colorFromRgb(kInk));
    caption->centerAnchor();
    // The face's middle lies half the drop above the ribbon's centre: with a height of 80 and a
    // drop of 8 it spans -40 to 32, so the caption goes to -4.
    caption->y = -kShadowDrop / 2;
    return entity;
}

std::shared_ptr<engine::TextSprite> DialogKit::text(engine::Entity& parent, const std::string& name,
                                                    const std::string& content, double fontSize, std::uint32_t color) {
    auto entity = child(parent, name);
    auto sprite = std::make_shared<engine::TextSprite>(font(parent), content, fontSize);
    sprite->setColor(engine::colorFromRgb(color));
    // Texts take no pointer input, so a caption lying over a button does not catch the touch meant
    // for it.
    sprite->setPointerEnabled(false);
    entity->addComponent(sprite);
    return sprite;
}

std::shared_ptr<engine::Font> DialogKit::font(engine::Entity& anyEntity) {
    auto assets = engine::getRootComponent<engine::AssetLoader>(anyEntity);
    // Without an asset loader on the root the font is null, and text() passes that on to the
    // sprite as it is.
    return assets ? assets->getFont(kFontPath) : nullptr;
}

} // namespace brazemire::device
