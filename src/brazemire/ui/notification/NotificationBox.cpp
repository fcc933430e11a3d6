/*
 * Builds one toast as child entities of its own entity, then takes them all away together. When
 * the box starts, it lays the background first, then the icon and the text, each through the same
 * helper that wraps a sprite in a named entity. Horizontal positions are negative because the
 * box's origin is its right edge. Leaving is animated on the box itself, and its entity is
 * disposed once the animation's time is up.
 */
#include "brazemire/ui/notification/NotificationBox.h"

#include "brazemire/data/typedefs/FontData.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/FillSprite.h"
#include "engine/ImageSprite.h"
#include "engine/TextSprite.h"
#include "engine/TextureSheet.h"
#include "gantrel/font/FontFetcher.h"
#include "gantrel/utils/MiscUtils.h"

#include <algorithm>

namespace brazemire {

NotificationBox::NotificationBox(TexturePackPath iconPath, std::string notifString, std::uint32_t stringColor,
                                 int fontSize)
    : _iconPath(std::move(iconPath)), _notifString(std::move(notifString)), _stringColor(stringColor),
      _fontSize(fontSize) {}

void NotificationBox::onStart() {
    Sprite::onStart();
    addBackground();
    addIcon();
    addText();
}

// Pointer input is turned off for the part, so it is not itself a pointer target. Without a host
// entity the part is still wrapped and returned, but attached to nothing.
std::shared_ptr<engine::Entity> NotificationBox::addPart(const std::shared_ptr<engine::Sprite>& part,
                                                         const char* name) {
    part->setPointerEnabled(false);
    auto partEntity = engine::Entity::create(name);
    partEntity->addComponent(part);
    if (engine::Entity* host = entityPointer()) {
        host->addChild(partEntity);
    }
    return partEntity;
}

void NotificationBox::addBackground() {
    _backgroundSprite = std::make_shared<engine::FillSprite>(engine::colorFromRgb(0x000000), kWidth, kHeight);
    _backgroundSprite->alpha = kBackgroundAlpha;
    // Anchoring at (200, 22) puts the origin in the middle of the right edge, so the box covers x
    // from -200 to 0 and y from -22 to 22.
    _backgroundSprite->setAnchor(kWidth, kHeight / 2);
    addPart(_backgroundSprite, "notification background");
}

void NotificationBox::addIcon() {
    engine::Entity* host = entityPointer();
    auto assets = host != nullptr ? engine::getRootComponent<engine::AssetLoader>(*host) : nullptr;
    auto sheet = assets ? assets->getSheet(_iconPath.getTexturePath()) : nullptr;
    auto icon = std::make_shared<engine::ImageSprite>(sheet ? sheet->texture(_iconPath.getItemName()) : nullptr);
    icon->centerAnchor();
    icon->x = kIconX;
    const double height = icon->naturalHeight();
    // The lower of two limits wins: a 50 high icon keeps 0.7, since 39.6 / 50 is 0.792, while a
    // 100 high one gets 0.396. The height check avoids dividing by zero.
    icon->setScale(height > 0 ? std::min(kIconScale, kIconMaxHeight / height) : kIconScale);
    addPart(icon, "notification icon");
}

void NotificationBox::addText() {
    engine::Entity* host = entityPointer();
    auto fonts = host != nullptr ? engine::getRootComponent<gantrel::FontFetcher>(*host) : nullptr;
    auto label = std::make_shared<engine::TextSprite>(fonts ? fonts->getVectorFont(FontData::ROBOTO) : nullptr,
                                                      _notifString, _fontSize);
    label->setColor(engine::colorFromRgb(_stringColor));
    // Set before the height is read below, because wrapping decides how many lines there are to
    // centre. From x = -130 the text may run 120 wide, to -10, just short of the right edge.
    label->setWrapWidth(kTextWrapWidth);
    label->x = kTextX;
    label->anchorY = label->naturalHeight() / 2;
    addPart(label, "notification text");
}

void NotificationBox::exit(double seconds) {
    y.animateBy(kExitDrop, seconds);
    alpha.animateTo(0, seconds);
    engine::Entity* host = entityPointer();
    // Held weakly, so the pending call does not keep the entity alive and does nothing if it has
    // already gone. The delay equals the length of both animations, so the entity is disposed as
    // they end.
    std::weak_ptr<engine::Entity> leaving = host != nullptr ? host->shared_from_this() : nullptr;
    gantrel::MiscUtils::callWithDelay(
        host,
        [leaving] {
            if (auto gone = leaving.lock()) {
                gone->dispose();
            }
        },
        seconds);
}

} // namespace brazemire
