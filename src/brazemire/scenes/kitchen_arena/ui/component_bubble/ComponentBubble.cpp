/*
 * Runs a bubble's whole life from timers set once in onStart: the icon goes on, then fade-in,
 * rise, fade-out and disposal are all derived from one life length. A tap on the icon reaches
 * onClicked, which lays a pop over those animations but leaves the disposal timer alone. The
 * release time is only stored here, for the spawner to read. Subclasses set their own value, rise
 * and life through the protected constructor, and their icon through the virtual method.
 */
#include "brazemire/scenes/kitchen_arena/ui/component_bubble/ComponentBubble.h"

#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/Random.h"
#include "engine/TextureSheet.h"
#include "gantrel/audio/AudioPlayer.h"
#include "gantrel/utils/MiscUtils.h"

#include <algorithm>

namespace brazemire {

namespace {

/// The part of its life a bubble takes to fade in, and the part after which it fades out.
constexpr double kFadeInPart = 0.25;
constexpr double kFadeOutFromPart = 0.75;

} // namespace

// The draw varies the rise alone: 0.4 gives 50 + 25 × 0.4 = 60.
ComponentBubble::ComponentBubble(engine::AssetLoader& assets, engine::Random& random, double timeToSpawn, int value)
    : ComponentBubble(assets, timeToSpawn, value, kRiseHeight + kRiseHeightSpread * random.next(), kLifeSeconds) {}

ComponentBubble::ComponentBubble(engine::AssetLoader& assets, double timeToSpawn, int value, double bounceHeight,
                                 double lifeSeconds)
    : engine::ImageSprite(assets.getTexture(kBubblePicture)), _timeToSpawn(timeToSpawn),
      _bubbleValue(std::min(value, kMaxValue)), _bubbleBounceHeight(bounceHeight),
      _animationDurationToUse(lifeSeconds) {
    centerAnchor();
    setScale(scaleForValue(_bubbleValue));
}

double ComponentBubble::scaleForValue(int value) {
    // The product with kMaxExtraScale is already a double before the division, so no fraction is
    // lost: 4 points give 1 + 0.5 × 4 / 10 = 1.2.
    return 1 + kMaxExtraScale * std::min(value, kMaxValue) / kMaxValue;
}

void ComponentBubble::onStart() {
    engine::ImageSprite::onStart();
    // Called here and not in the constructor, where a virtual call would not reach a subclass's
    // override.
    setupComponentBubbleIcon(kIconSheet, kPowerIcon);
    playBubbleAnimation();
}

void ComponentBubble::setupComponentBubbleIcon(const std::string& sheetPath, const std::string& itemName) {
    showIcon(sheetPath, itemName, 1);
}

void ComponentBubble::showIcon(const std::string& sheetPath, const std::string& itemName, double scale) {
    engine::Entity* own = entityPointer();
    auto assets = own != nullptr ? engine::getRootComponent<engine::AssetLoader>(*own) : nullptr;
    auto sheet = assets ? assets->getSheet(sheetPath) : nullptr;
    // The first icon stays: a later call changes nothing. Without a sheet the bubble rises with no
    // icon.
    if (!sheet || _iconSprite) {
        return;
    }
    _iconSprite = std::make_shared<engine::ImageSprite>(sheet->texture(itemName));
    _iconSprite->centerAnchor();
    _iconSprite->setXY(kIconX, kIconY);
    _iconSprite->setScale(scale);
    auto holder = engine::Entity::create("bubble icon");
    holder->addComponent(_iconSprite);
    own->addChild(holder);
    _iconSprite->signalPointerUp.connectOnce(*this, [this](const engine::PointerEvent& event) { onClicked(&event); });
}

void ComponentBubble::playBubbleAnimation() {
    engine::Entity* own = entityPointer();
    if (own == nullptr) {
        return;
    }
    const double life = _animationDurationToUse;
    // A life of 2 seconds fades in until 0.5, starts fading out at 1.5 and ends in disposal at 2.
    alpha = 0;
    alpha.animateTo(1, kFadeInPart * life);
    y.animateBy(-_bubbleBounceHeight, life, engine::ease::expoOut);
    gantrel::MiscUtils::callWithDelay(
        own, [this, life] { alpha.animateTo(0, (1 - kFadeOutFromPart) * life); }, kFadeOutFromPart * life);
    gantrel::MiscUtils::callWithDelay(
        own,
        [this] {
            if (engine::Entity* entity = entityPointer()) {
                entity->dispose();
            }
        },
        life);
}

void ComponentBubble::onClicked(const engine::PointerEvent* /*event*/) {
    engine::Entity* own = entityPointer();
    // The flag is needed beyond the icon's one-time listener, because a subclass's sunburst calls
    // this method too.
    if (own == nullptr || isDisposed() || _hasBeenClicked) {
        return;
    }
    _hasBeenClicked = true;
    if (auto audio = engine::getRootComponent<gantrel::AudioPlayer>(*own)) {
        audio->playAudio(kPopSound);
    }
    setPointerEnabled(false);
    scaleX.animateTo(kPopScale, kPopSeconds, engine::ease::bounceOut);
    scaleY.animateTo(kPopScale, kPopSeconds, engine::ease::bounceOut);
    // A tap 0.1 seconds into the life fades the bubble from 0.4 to 0.6; a late tap is cut short by
    // the disposal set at the start.
    gantrel::MiscUtils::callWithDelay(
        own, [this] { alpha.animateTo(0, kPopFadeSeconds); }, kPopFadeAfterSeconds);
}

void ComponentBubble::onDispose() {
    engine::ImageSprite::onDispose();
    _iconSprite = nullptr;
}

} // namespace brazemire
