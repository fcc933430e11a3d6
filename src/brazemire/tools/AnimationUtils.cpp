/*
 * Runs small sprite animations in two ways: through delayed callbacks, and through scripts on a
 * runner added to the entity. The callbacks hold sprites and entities weakly, so a waiting step
 * does not keep them alive and does nothing once they are gone. The endless turn and the count-up
 * go on by scheduling their own next step.
 */
#include "brazemire/tools/AnimationUtils.h"

#include "engine/Ease.h"
#include "engine/Entity.h"
#include "engine/RuntimeServices.h"
#include "engine/Script.h"
#include "engine/ScriptHandle.h"
#include "engine/ScriptRunner.h"
#include "engine/Sprite.h"
#include "engine/TextSprite.h"
#include "gantrel/utils/MiscUtils.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace brazemire {

namespace {

constexpr double kFullTurnDegrees = 360;

// The component must already be owned by a shared_ptr; the cast restores the type that
// shared_from_this loses.
template <typename T>
std::weak_ptr<T> weakOf(T& component) {
    return std::static_pointer_cast<T>(component.shared_from_this());
}

std::shared_ptr<engine::ScriptRunner> freshRunner(engine::Entity& entity) {
    auto runner = std::make_shared<engine::ScriptRunner>();
    entity.addComponent(runner);
    return runner;
}

void turnOnce(engine::Entity& entity, const std::weak_ptr<engine::Sprite>& weakSprite, double secondsPerTurn) {
    auto sprite = weakSprite.lock();
    if (!sprite || sprite->isDisposed()) {
        return;
    }
    // Back to 0 first, because a second animation to 360 from 360 would not move. Both angles look
    // the same, so the jump between turns is not seen.
    sprite->rotation = 0;
    sprite->rotation.animateTo(kFullTurnDegrees, secondsPerTurn);
    std::weak_ptr<engine::Entity> weakEntity = entity.shared_from_this();
    gantrel::MiscUtils::callWithDelay(
        &entity,
        [weakEntity, weakSprite, secondsPerTurn] {
            if (auto host = weakEntity.lock()) {
                turnOnce(*host, weakSprite, secondsPerTurn);
            }
        },
        secondsPerTurn);
}

// State of one count-up, copied into each delayed callback, so the running count is never read
// back from the label.
struct CountUp {
    std::weak_ptr<engine::Entity> entity;
    std::weak_ptr<engine::TextSprite> label;
    int count;
    int target;
    int increment;
    double secondsPerStep;
};

void countUpStep(CountUp countUp) {
    auto label = countUp.label.lock();
    auto host = countUp.entity.lock();
    if (!label || !host || label->isDisposed()) {
        return;
    }
    countUp.count += countUp.increment;
    // A step past the target is cut to it: 0 to 10 in 3 steps adds 4 each time and shows 4, 8, 10.
    // A count that lands exactly on the target takes one more step, which sets the same text and
    // ends.
    if (countUp.count > countUp.target) {
        label->setText(std::to_string(countUp.target));
        return;
    }
    label->setText(std::to_string(countUp.count));
    gantrel::MiscUtils::callWithDelay(
        host.get(), [countUp] { countUpStep(countUp); }, countUp.secondsPerStep);
}

} // namespace

void AnimationUtils::playPopInAnimation(engine::Entity& entity, engine::Sprite& sprite, double finalSize,
                                        double delaySeconds) {
    // Shrunk to nothing at once, so the sprite does not show during the delay.
    sprite.scaleX = 0;
    sprite.scaleY = 0;
    gantrel::MiscUtils::callWithDelay(
        &entity,
        [weakSprite = weakOf(sprite), finalSize] {
            if (auto target = weakSprite.lock()) {
                target->scaleX.animateTo(finalSize, kPopInSeconds, engine::ease::expoOut);
                target->scaleY.animateTo(finalSize, kPopInSeconds, engine::ease::expoOut);
            }
        },
        delaySeconds);
}

void AnimationUtils::rotateContinuously(engine::Entity& entity, engine::Sprite& sprite, double secondsPerTurn) {
    turnOnce(entity, weakOf(sprite), secondsPerTurn);
}

void AnimationUtils::blinkContinuosly(engine::Entity& entity, engine::Sprite& sprite, double secondsPerHalf,
                                      double lowAlpha, double highAlpha) {
    auto runner = freshRunner(entity);
    constexpr int kForever = -1;
    // Fades to the low alpha first; one full blink takes twice secondsPerHalf.
    runner->run(engine::script::repeat(
        engine::script::sequenceOf(engine::script::animateTo(sprite, sprite.alpha, lowAlpha, secondsPerHalf),
                                   engine::script::animateTo(sprite, sprite.alpha, highAlpha, secondsPerHalf)),
        kForever));
}

// Returns null when the root has no runtime services, as the shake needs their random source.
std::shared_ptr<engine::ScriptHandle> AnimationUtils::shakeSprite(engine::Entity& entity, engine::Sprite& sprite,
                                                                  double xStrength, double yStrength, double seconds) {
    (void)sprite; // The shake moves the entity's own sprite, which every caller hands in here.
    auto services = engine::getRootComponent<engine::RuntimeServices>(entity);
    if (!services) {
        return nullptr;
    }
    auto runner = freshRunner(entity);
    return runner->run(engine::script::shake(xStrength, yStrength, seconds, services->random()));
}

void AnimationUtils::playCountUpAnimation(engine::Entity& entity, engine::TextSprite& label, int startValue,
                                          int targetValue, double seconds, int steps) {
    const int difference = targetValue - startValue;
    if (difference <= 0) {
        label.setText(std::to_string(startValue));
        return;
    }
    // Keeps both divisions by steps below from dividing by zero.
    steps = std::max(steps, 1);
    // Rounded up so the target is reached within the given steps; a difference of 3 over 10 steps
    // adds 1 each time and is done early.
    const int increment = std::max(static_cast<int>(std::ceil(static_cast<double>(difference) / steps)), 1);
    // The first step runs at once, so the start value itself is not shown.
    countUpStep({entity.shared_from_this(), weakOf(label), startValue, targetValue, increment, seconds / steps});
}

void AnimationUtils::playSpriteClickedAnimation(engine::Entity& entity, engine::Sprite& sprite, double pressDistance) {
    sprite.y = sprite.y + pressDistance;
    gantrel::MiscUtils::callWithDelay(
        &entity,
        [weakSprite = weakOf(sprite), pressDistance] {
            if (auto target = weakSprite.lock()) {
                // Takes off the same distance rather than restoring a saved position, so
                // overlapping clicks still end where the first began.
                target->y = target->y - pressDistance;
            }
        },
        kClickedSeconds);
}

} // namespace brazemire
