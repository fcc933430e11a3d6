/*
 * Runs one bird flock or cloud from its random choice to the disposal of its entity. onStart picks
 * the type, builds the picture on a child entity, then starts the drift, which also schedules the
 * exit, and the fade-in. The picture must come first, because a flock's drift follows the rotation
 * chosen with it. Position and fade belong to this sprite, while scale, rotation and a cloud's own
 * alpha belong to the child. If the art is missing, the decoration still lives out its time with
 * nothing to show.
 */
#include "brazemire/map/life/decorations/SkyDecoration.h"

#include "animated_sprite/AnimatedSprite.h"
#include "brazemire/map/life/LifeChance.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "gantrel/audio/AudioPlayer.h"
#include "gantrel/debug/Debug.h"
#include "gantrel/utils/MiscUtils.h"

#include <array>
#include <fmt/format.h>

namespace brazemire {
namespace {

/// Where a flock drifts, by its rotation: a quarter turn each.
constexpr std::array<std::array<double, 2>, 4> kBirdDrift{{{1, 1}, {-1, 1}, {-1, -1}, {1, -1}}};
constexpr double kQuarterTurn = 90;
constexpr double kBirdScaleSpread = 0.3;
constexpr double kCloudAlphaFloor = 0.8;
constexpr double kCloudAlphaSpread = 0.2;

} // namespace

double SkyDecoration::roll() const {
    return life::draw(entityPointer());
}

void SkyDecoration::onStart() {
    engine::Sprite::onStart();
    setPointerEnabled(false);
    const auto type = roll() < 0.5 ? SkyDecorationType::BIRD : SkyDecorationType::CLOUD;
    _type = type;
    if (type == SkyDecorationType::BIRD) {
        setupAnimatedSprite(type);
    } else {
        setupSprite(type);
    }
    playAnimation(type);
    playEnterAnimation();
}

void SkyDecoration::setupAnimatedSprite(SkyDecorationType type) {
    auto* at = entityPointer();
    const auto store = at != nullptr ? engine::getRootComponent<engine::AssetLoader>(*at) : nullptr;
    if (type != SkyDecorationType::BIRD || !store) {
        return;
    }
    auto picture = std::make_shared<animated_sprite::AnimatedSprite>();
    // Loaded before the child entity is made, so a failure adds nothing; the rotation then stays 0
    // and no sound is rolled.
    if (!picture->setupFromFile(*store, kBirdsArt, true)) {
        return;
    }
    picture->setPointerEnabled(false);
    auto holder = engine::Entity::create("birds");
    holder->addComponent(picture);
    at->addChild(holder);
    picture->centerAnchor();
    picture->loopAnimation("idle");
    picture->setScale(1 + kBirdScaleSpread * roll());
    // The result is 0, 90, 180 or 270, which playAnimation divides back into a table index.
    _birdRotation = kQuarterTurn * life::drawBetween(at, 0, 3);
    picture->rotation = _birdRotation;
    _animatedSprite = std::move(picture);
    if (roll() < kBirdsSoundChance) {
        if (auto audio = engine::getRootComponent<gantrel::AudioPlayer>(*at)) {
            audio->playAudio(kBirdsSound, 1);
        }
    }
}

void SkyDecoration::setupSprite(SkyDecorationType type) {
    auto* at = entityPointer();
    const auto store = at != nullptr ? engine::getRootComponent<engine::AssetLoader>(*at) : nullptr;
    if (type != SkyDecorationType::CLOUD || at == nullptr) {
        return;
    }
    // The number completes the file name, so a draw of 2 loads the prefix followed by 2.
    const int picture = life::drawBetween(at, 1, kCloudPictures);
    auto texture = store ? store->getTexture(fmt::format("{}{}", kCloudPrefix, picture), false) : nullptr;
    if (!texture) {
        gantrel::Debug::logWarning("Assets should never be null!");
        return;
    }
    auto cloud = std::make_shared<engine::ImageSprite>(std::move(texture));
    cloud->setPointerEnabled(false);
    // This runs from 0.8 up to 1 and is separate from the decoration's own alpha, which the fades
    // animate.
    cloud->alpha = kCloudAlphaFloor + kCloudAlphaSpread * roll();
    cloud->setScale(1 + roll());
    auto holder = engine::Entity::create("cloud");
    holder->addComponent(cloud);
    at->addChild(holder);
}

void SkyDecoration::playAnimation(SkyDecorationType type) {
    double driftX = 0;
    double driftY = 0;
    if (type == SkyDecorationType::BIRD) {
        _lifeSeconds = kShortestFlightSeconds + kFlightSpreadSeconds * roll();
        // A rotation of 180 gives quarter 2, so the flock moves by -500 on both axes; a roll of
        // 0.4 above makes that last 15 + 5 × 0.4 = 17 s.
        const auto quarter = static_cast<std::size_t>(_birdRotation / kQuarterTurn) % kBirdDrift.size();
        driftX = kDriftDistance * kBirdDrift[quarter][0];
        driftY = kDriftDistance * kBirdDrift[quarter][1];
    } else {
        _lifeSeconds = kShortestCloudSeconds + kCloudSpreadSeconds * roll();
        // Clouds drift sideways only, either way with equal chance.
        driftX = roll() < 0.5 ? kDriftDistance : -kDriftDistance;
    }
    x.animateTo(x + driftX, _lifeSeconds);
    y.animateTo(y + driftY, _lifeSeconds);
    std::weak_ptr<SkyDecoration> self = std::static_pointer_cast<SkyDecoration>(shared_from_this());
    // The exit starts one fade before the drift ends: a life of 17 s fades from 15 s to 17 s. Even
    // the shortest life, 15 s, leaves the fade-in time to finish.
    gantrel::MiscUtils::callWithDelay(
        entityPointer(),
        [self] {
            if (auto decoration = self.lock()) {
                decoration->playExitAnimation();
            }
        },
        _lifeSeconds - kFadeSeconds);
}

void SkyDecoration::playEnterAnimation() {
    alpha = 0;
    alpha.animateTo(1, kFadeSeconds);
}

void SkyDecoration::playExitAnimation() {
    alpha.animateTo(0, kFadeSeconds);
    std::weak_ptr<SkyDecoration> self = std::static_pointer_cast<SkyDecoration>(shared_from_this());
    gantrel::MiscUtils::callWithDelay(
        entityPointer(),
        [self] {
            // The entity may already be gone when the fade ends, so it is checked before it is
            // disposed.
            if (auto decoration = self.lock(); decoration && decoration->entity()) {
                decoration->entity()->dispose();
            }
        },
        kFadeSeconds);
}

} // namespace brazemire
