/*
 * Builds a price from three child sprites: a background, an optional icon and the amount as text.
 * On start each is made under its own entity, and layOut then places the icon and text side by
 * side from their measured widths. Only the background reacts to the pointer, and its release is
 * passed on as a signal carrying the resource type.
 */
#include "brazemire/scenes/fast_travel_selection_scene/ui/ResourceButton.h"

#include "brazemire/managers/IconTypeManager.h"
#include "engine/AssetLoader.h"
#include "engine/Color.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/TextSprite.h"
#include "engine/TextureSheet.h"
#include "gantrel/font/FontFetcher.h"

namespace brazemire {

namespace {

constexpr std::uint32_t kCream = 0xFFF6E3;
constexpr std::uint32_t kInk = 0x3B2A35;
constexpr double kOutlineWidth = 3;

} // namespace

ResourceButton::ResourceButton(ResourceType resourceType, int amount) : _resourceType(resourceType), _amount(amount) {}

void ResourceButton::onStart() {
    engine::Sprite::onStart();
    if (entityPointer() == nullptr) {
        return;
    }
    setupBackground();
    setupIcon();
    setupAmount();
    // Must come last, as it measures the label and looks at whether an icon was made.
    layOut();
}

void ResourceButton::setupBackground() {
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    _backgroundSprite =
        std::make_shared<engine::ImageSprite>(assets ? assets->getTexture(kBackgroundPicture) : nullptr);
    _backgroundSprite->setScale(kBackgroundScale);
    _backgroundSprite->centerAnchor();
    auto holder = engine::Entity::create("price background");
    entityPointer()->addChild(holder);
    holder->addComponent(_backgroundSprite);
    _backgroundSprite->signalPointerUp.connect(
        *this, [this](const engine::PointerEvent&) { signalOnClicked.emit(_resourceType); });
}

void ResourceButton::setupIcon() {
    const auto path = IconTypeManager::getResourceTypeIconPath(_resourceType);
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    auto sheet = path && assets ? assets->getSheet(path->getTexturePath(), false) : nullptr;
    auto picture = sheet ? sheet->texture(path->getItemName()) : nullptr;
    // A missing path, sheet or picture leaves _iconSprite null, which layOut takes as the sign to
    // centre the amount alone.
    if (!picture) {
        return;
    }
    _iconSprite = std::make_shared<engine::ImageSprite>(picture);
    _iconSprite->setScale(kIconScale);
    _iconSprite->setAnchor(0, _iconSprite->naturalHeight() / 2);
    _iconSprite->y = -kIconRaise;
    // Icon and label let the pointer through, so a release on top of them still reaches the
    // background.
    _iconSprite->setPointerEnabled(false);
    auto holder = engine::Entity::create("price icon");
    entityPointer()->addChild(holder);
    holder->addComponent(_iconSprite);
}

void ResourceButton::setupAmount() {
    auto fonts = entityPointer()->getComponentFromParents<gantrel::FontFetcher>();
    _amountLabel = std::make_shared<engine::TextSprite>(fonts ? fonts->getVectorFont(kFont) : nullptr,
                                                        std::to_string(_amount), kAmountFontSize);
    _amountLabel->setBold(true);
    _amountLabel->setColor(engine::colorFromRgb(kCream));
    _amountLabel->setOutline(kOutlineWidth, engine::colorFromRgb(kInk));
    _amountLabel->setAnchor(0, _amountLabel->naturalHeight() / 2);
    _amountLabel->y = -kAmountRaise;
    _amountLabel->setPointerEnabled(false);
    auto holder = engine::Entity::create("price amount");
    entityPointer()->addChild(holder);
    holder->addComponent(_amountLabel);
}

void ResourceButton::layOut() {
    if (!_iconSprite) {
        _amountLabel->x = -_amountLabel->naturalWidth() / 2;
        return;
    }
    // The icon's width is taken as drawn, after scaling. An icon 80 wide is drawn 60 wide; with a
    // label of 90 and the gap of 10 the pair is 160 wide, so the icon starts at -80 and the label
    // at -10, ending at 80.
    const double iconWidth = _iconSprite->naturalWidth() * kIconScale;
    const double width = iconWidth + _amountLabel->naturalWidth() + kGap;
    _iconSprite->x = -width / 2;
    _amountLabel->x = _iconSprite->x + iconWidth + kGap;
}

} // namespace brazemire
