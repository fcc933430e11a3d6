/*
 * Adds a turning sunburst and a fixed icon to the plain bubble's life, which the base class still
 * runs. The base onStart calls the icon override here and starts the timers; the sunburst then
 * goes in behind, at the icon's position and with the same onClicked.
 */
#include "brazemire/scenes/kitchen_arena/ui/component_bubble/SpecialBubble.h"

#include "brazemire/tools/AnimationUtils.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"

namespace brazemire {

// kRiseHeight and kLifeSeconds are this class's own constants, which hide the base's: 120 and 2,
// not 50 and 1. The largest value gives a scale of 1.5.
SpecialBubble::SpecialBubble(engine::AssetLoader& assets, double timeToSpawn)
    : ComponentBubble(assets, timeToSpawn, kMaxValue, kRiseHeight, kLifeSeconds) {}

void SpecialBubble::setupComponentBubbleIcon(const std::string& sheetPath, const std::string& itemName) {
    (void)itemName;
    showIcon(sheetPath, ownIcon(), kIconScale);
}

void SpecialBubble::onStart() {
    ComponentBubble::onStart();
    setupSunburstAnimation();
}

void SpecialBubble::setupSunburstAnimation() {
    engine::Entity* own = entityPointer();
    auto assets = own != nullptr ? engine::getRootComponent<engine::AssetLoader>(*own) : nullptr;
    if (!assets || _sunburstSprite) {
        return;
    }
    _sunburstSprite = std::make_shared<engine::ImageSprite>(assets->getTexture(kSunburstPicture));
    _sunburstSprite->centerAnchor();
    _sunburstSprite->alpha = kSunburstAlpha;
    _sunburstSprite->setScale(kSunburstScale);
    _sunburstSprite->setXY(kIconX, kIconY);
    auto holder = engine::Entity::create("bubble sunburst");
    holder->addComponent(_sunburstSprite);
    own->addChild(holder);
    // Under the icon, so the icon stays readable on the glow.
    holder->moveToBack();
    // Icon and sunburst each listen for a tap; the base's clicked flag lets only the first one pop
    // the bubble.
    _sunburstSprite->signalPointerUp.connectOnce(*this,
                                                 [this](const engine::PointerEvent& event) { onClicked(&event); });
    AnimationUtils::rotateContinuously(*holder, *_sunburstSprite, kSunburstTurnSeconds);
}

void SpecialBubble::onDispose() {
    ComponentBubble::onDispose();
    _sunburstSprite = nullptr;
}

} // namespace brazemire
