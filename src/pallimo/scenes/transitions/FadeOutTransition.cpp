/*
 * Fades the leaving scene's container sprite from opaque to clear. start resets the clock and
 * takes the sprite, update sets its alpha from the eased fraction, and complete forces it to zero.
 * The sprite is held weakly, so if it goes away the clock still runs on.
 */
#include "pallimo/scenes/transitions/FadeOutTransition.h"

#include "engine/Entity.h"
#include "engine/Sprite.h"

namespace brazemire::pallimo {

void FadeOutTransition::start(const std::shared_ptr<engine::Entity>& outgoing,
                              const std::shared_ptr<engine::Entity>& incoming) {
    (void)incoming;
    resetClock();
    if (!outgoing) {
        return;
    }
    if (auto sprite = containerSprite(*outgoing)) {
        sprite->alpha = 1;
        _outgoing = sprite;
    }
}

bool FadeOutTransition::update(double elapsedSeconds) {
    const bool finished = advanceClock(elapsedSeconds);
    if (auto outgoing = _outgoing.lock()) {
        outgoing->alpha = 1 - easedFraction();
    }
    return finished;
}

void FadeOutTransition::complete() {
    if (auto outgoing = _outgoing.lock()) {
        outgoing->alpha = 0;
    }
}

} // namespace brazemire::pallimo
