/*
 * Grows an incoming pop-up about the centre of the layout found under the outgoing entity. start
 * hides it for the length of the delay; after that, update advances the clock, shows the pop-up
 * and sets its scale and position, and complete leaves it visible at full size.
 */
#include "pallimo/scenes/transitions/PopEnterTransition.h"

#include "engine/Entity.h"
#include "engine/SceneLayout.h"
#include "engine/Sprite.h"

namespace brazemire::pallimo {

void PopEnterTransition::start(const std::shared_ptr<engine::Entity>& outgoing,
                               const std::shared_ptr<engine::Entity>& incoming) {
    resetClock();
    _timer = _delayAtStart;
    _outgoing = outgoing;
    if (!incoming) {
        return;
    }
    if (auto sprite = containerSprite(*incoming)) {
        sprite->setAnchor(sprite->naturalWidth() / 2, sprite->naturalHeight() / 2);
        sprite->setVisible(false);
        _incoming = sprite;
    }
}

bool PopEnterTransition::update(double elapsedSeconds) {
    _timer -= elapsedSeconds;
    // The clock stands still during the delay. The update that uses the delay up passes its whole
    // elapsed time on to the clock.
    if (_timer > 0) {
        return false;
    }
    const bool finished = advanceClock(elapsedSeconds);
    auto outgoing = _outgoing.lock();
    auto layout = outgoing ? outgoing->getComponentFromChildren<engine::SceneLayout>() : nullptr;
    auto incoming = _incoming.lock();
    // With no layout to centre on, the pop-up stays hidden until complete shows it, while the
    // clock still decides when that is due.
    if (!layout || !incoming) {
        return finished;
    }
    const double scale = kStartScale + (1 - kStartScale) * easedFraction();
    const double centreX = layout->x.get() + layout->naturalWidth() * layout->scaleX.get() / 2;
    const double centreY = layout->y.get() + layout->naturalHeight() * layout->scaleY.get() / 2;
    incoming->setVisible(true);
    incoming->setScale(scale);
    // The offset shrinks as the scale grows: with centreX at 400, a scale of 0.75 gives x = 100
    // and a scale of 1 gives 0, matching the position complete sets.
    incoming->setXY(centreX * (1 - scale), centreY * (1 - scale));
    return finished;
}

void PopEnterTransition::complete() {
    if (auto incoming = _incoming.lock()) {
        incoming->setVisible(true);
        incoming->setScale(1);
        incoming->setXY(0, 0);
    }
}

} // namespace brazemire::pallimo
