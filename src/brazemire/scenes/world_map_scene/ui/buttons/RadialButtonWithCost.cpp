/*
 * Hangs a price badge on the button's entity, built with the first cost since it needs that entity
 * and the button's size. The label pointer doubles as the built flag, so later costs only change
 * the text. Coin and label sit on child entities of the box and are placed in its coordinates.
 */
#include "brazemire/scenes/world_map_scene/ui/buttons/RadialButtonWithCost.h"

#include "brazemire/data/typedefs/FontData.h"
#include "engine/AssetLoader.h"
#include "engine/Color.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/ShapeSprite.h"
#include "engine/TextSprite.h"
#include "engine/TextureSheet.h"
#include "gantrel/font/FontFetcher.h"
#include "gantrel/utils/DrawingUtils.h"

#include <string>

namespace brazemire {

namespace {

constexpr std::uint32_t kInk = 0x000000;
constexpr std::uint32_t kBoxColour = 0xFFFFFF;

} // namespace

void RadialButtonWithCost::updateCostLabel(int cost) {
    // The label is still null after this if the button is on no entity yet; that cost is dropped
    // and the next call tries again.
    if (!_marketCostLabel) {
        buildBadge();
    }
    if (_marketCostLabel) {
        _marketCostLabel->setText(std::to_string(cost));
        _marketCostLabel->centerAnchor();
    }
}

void RadialButtonWithCost::buildBadge() {
    engine::Entity* owner = entityPointer();
    if (owner == nullptr) {
        return;
    }
    // The button's own origin is its top-left corner; the badge hangs centred under its bottom edge.
    const double centreX = naturalWidth() / 2;
    // The gap runs to the badge's centre: with a height of 30 and a gap of 10, the box starts 5
    // above the button's bottom edge.
    const double centreY = naturalHeight() + kBadgeGap;

    auto box = std::make_shared<engine::ShapeSprite>();
    box->fillRect({0, 0, kBadgeWidth, kBadgeHeight}, engine::colorFromRgb(kBoxColour));
    gantrel::DrawingUtils::strokeRect(*box, kInk, 0, 0, kBadgeWidth, kBadgeHeight, kBadgeOutline);
    box->setXY(centreX - kBadgeWidth / 2, centreY - kBadgeHeight / 2);
    box->setPointerEnabled(false);
    _backgroundSprite = engine::Entity::create("cost_badge");
    owner->addChild(_backgroundSprite);
    _backgroundSprite->addComponent(box);

    const auto assets = engine::getRootComponent<engine::AssetLoader>(*owner);
    const auto sheet = assets ? assets->getSheet(kIconSheet, false) : nullptr;
    // Without the loader, the sheet or the picture, the badge is built with no coin.
    if (auto coinPicture = sheet ? sheet->texture(kCoinItem) : nullptr) {
        auto coin = std::make_shared<engine::ImageSprite>(std::move(coinPicture));
        coin->centerAnchor();
        coin->setScale(kCoinScale);
        // Centred on the box's left edge, so half of the coin sticks out.
        coin->setXY(0, kBadgeHeight / 2);
        coin->setPointerEnabled(false);
        auto coinHolder = engine::Entity::create("cost_coin");
        _backgroundSprite->addChild(coinHolder);
        coinHolder->addComponent(coin);
    }

    const auto fonts = engine::getRootComponent<gantrel::FontFetcher>(*owner);
    // The "0" is only a placeholder, replaced as soon as updateCostLabel carries on.
    _marketCostLabel = std::make_shared<engine::TextSprite>(
        fonts ? fonts->getVectorFont(FontData::ROBOTO, false) : nullptr, "0", kCostFontSize);
    _marketCostLabel->setColor(engine::colorFromRgb(kInk));
    _marketCostLabel->setPointerEnabled(false);
    _marketCostLabel->setXY(kBadgeWidth / 2 + kCostOffsetX, kBadgeHeight / 2 + kCostOffsetY);
    auto labelHolder = engine::Entity::create("cost_label");
    _backgroundSprite->addChild(labelHolder);
    labelHolder->addComponent(_marketCostLabel);
}

} // namespace brazemire
