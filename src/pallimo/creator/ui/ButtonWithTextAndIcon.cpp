/*
 * Builds a labelled button that also carries a picture cut from a sheet. The constructor exposes
 * the icon settings to the layout; the start runs the base button's start first, then passes the
 * two layout names to setupIcon, which hangs the icon on a child entity of the button. Code may
 * call setupIcon again later.
 */
#include "pallimo/creator/ui/ButtonWithTextAndIcon.h"

#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/TextureSheet.h"

namespace brazemire::pallimo::creator {

ButtonWithTextAndIcon::ButtonWithTextAndIcon() {
    declareProperty("textureIconPath", textureIconPath);
    declareProperty("textureIconName", textureIconName);
    declareProperty("iconScale", iconScale);
    declareProperty("iconXOffset", iconXOffset);
    declareProperty("iconYOffset", iconYOffset);
}

void ButtonWithTextAndIcon::onStart() {
    ButtonWithText::onStart();
    setupIcon(textureIconPath, textureIconName);
}

void ButtonWithTextAndIcon::setupIcon(const std::optional<std::string>& iconPath,
                                      const std::optional<std::string>& iconName) {
    engine::Entity* entity = entityPointer();
    engine::ImageSprite* face = picture();
    if (!iconPath || !iconName || entity == nullptr || face == nullptr) {
        return;
    }
    auto assets = entity->getComponentFromParents<engine::AssetLoader>();
    auto sheet = assets ? assets->getSheet(*iconPath) : nullptr;
    auto icon = std::make_shared<engine::ImageSprite>(sheet ? sheet->texture(*iconName) : nullptr);
    // Presses belong to the face, so the icon never takes one from it.
    icon->setPointerEnabled(false);
    icon->centerAnchor();
    icon->setScale(iconScale);
    // Cancels the face's horizontal stretch for the icon beneath it: with an iconScale of 1 and a
    // face scaleX of 2 the icon gets 0.5. A face scaled to zero is skipped, since it can't be
    // divided by.
    if (face->scaleX != 0) {
        icon->scaleX.set(icon->scaleX / face->scaleX);
    }
    // Offsets count from the centre of the unscaled face: a natural width of 200 and an
    // iconXOffset of -30 give x = 70.
    icon->setXY(face->naturalWidth() / 2 + iconXOffset, face->naturalHeight() / 2 + iconYOffset);
    auto holder = engine::Entity::create("button icon");
    entity->addChild(holder);
    holder->addComponent(icon);
    _iconSprite = icon;
}

} // namespace brazemire::pallimo::creator
