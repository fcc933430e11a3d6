/*
 * Fades the incoming scene by driving its container sprite's alpha from the base class's clock:
 * start sets 0, update follows the eased fraction and complete sets 1. The sprite is held weakly,
 * so one destroyed midway is skipped.
 */
#include "engine/FadeTransition.h"

#include "engine/Entity.h"
#include "engine/Sprite.h"

#include <algorithm>

namespace brazemire::engine {

void FadeTransition::start(const std::shared_ptr<Entity>&, const std::shared_ptr<Entity>& incoming) {
    resetClock();
    if (!incoming) {
        return;
    }
    if (auto sprite = containerSprite(*incoming)) {
        sprite->alpha.set(0);
        _incoming = sprite;
    }
}

bool FadeTransition::update(double elapsedSeconds) {
    const bool finished = advanceClock(elapsedSeconds);
    if (auto sprite = _incoming.lock()) {
        // An ease may overshoot 0 to 1, so the result is clamped.
        sprite->alpha.set(std::clamp(easedFraction(), 0.0, 1.0));
    }
    return finished;
}

void FadeTransition::complete() {
    if (auto sprite = _incoming.lock()) {
        sprite->alpha.set(1);
    }
}

} // namespace brazemire::engine
