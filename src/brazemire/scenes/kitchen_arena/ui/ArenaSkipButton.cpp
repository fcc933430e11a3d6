/*
 * Wires a button that the scene layout already contains to a callback, through a tap on its sprite
 * and through the back input. setup() makes both connections and keeps a weak reference to the
 * sprite, which the other methods lock before they touch it. The _hidden flag is kept beside the
 * sprite's own visibility, and isOffered() needs both to agree. The back handler captures this, so
 * the object must stay alive while that connection can fire.
 */
#include "brazemire/scenes/kitchen_arena/ui/ArenaSkipButton.h"

#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/Entity.h"
#include "engine/InputDispatcher.h"
#include "engine/SceneLayout.h"
#include "engine/Sprite.h"

namespace brazemire {

void ArenaSkipButton::setup(const engine::Component& owner, bool offered, const std::function<void()>& onPressed) {
    engine::Entity* own = owner.entityPointer();
    if (own == nullptr) {
        return;
    }
    // Back is connected before the button is looked up, because the early returns below would
    // otherwise leave it unanswered.
    if (auto input = engine::getRootComponent<engine::InputDispatcher>(*own)) {
        _backSC = input->onBack(owner, [this, onPressed] {
            _backSC.disconnect();
            if (onPressed) {
                onPressed();
            }
        });
    }
    auto layout = own->getComponentFromParents<engine::SceneLayout>();
    auto button = layout ? layout->findEntity(kName) : nullptr;
    if (!button || button->sprite() == nullptr) {
        return;
    }
    _sprite = std::static_pointer_cast<engine::Sprite>(button->sprite()->shared_from_this());
    if (!offered) {
        _hidden = true;
        button->sprite()->setVisible(false);
        return;
    }
    _tapSC = button->sprite()->signalPointerUp.connectOnce(owner, [onPressed](const engine::PointerEvent&) {
        if (onPressed) {
            onPressed();
        }
    });
    slideIn();
}

void ArenaSkipButton::slideIn() {
    auto button = _sprite.lock();
    if (!button) {
        return;
    }
    _hidden = false;
    // The layout's y is stored on the first slide, since the next line overwrites it. A button
    // placed at 40 goes from -100 to 40 on later slides too.
    if (!_placedY) {
        _placedY = button->y.get();
    }
    button->y = kHiddenY;
    button->y.animateTo(*_placedY, kSlideSeconds, engine::ease::expoIn);
    button->alpha = 1;
    button->setVisible(true);
}

void ArenaSkipButton::fadeOut() {
    auto button = _sprite.lock();
    if (!button || _hidden) {
        return;
    }
    _hidden = true;
    button->alpha.animateTo(0, kSlideSeconds, engine::ease::expoOut);
    button->setVisible(false);
}

bool ArenaSkipButton::isOffered() const {
    auto button = _sprite.lock();
    return button && button->isVisible() && !_hidden;
}

void ArenaSkipButton::disconnect() {
    _tapSC.disconnect();
    _backSC.disconnect();
}

} // namespace brazemire
