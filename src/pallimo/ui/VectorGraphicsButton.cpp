#include "pallimo/ui/VectorGraphicsButton.h"

#include "engine/Entity.h"
#include "engine/Sprite.h"
#include "gantrel/utils/MiscUtils.h"

namespace brazemire::pallimo {

void VectorGraphicsButton::onStart() {
    engine::VectorGraphicsObject::onStart();
    engine::Entity* entity = entityPointer();
    if (auto sprite = entity ? entity->getComponentFromChildren<engine::Sprite>() : nullptr) {
        sprite->signalPointerDown.connect(*this, [this](const engine::PointerEvent& event) { onClickPressed(event); });
    }
}

void VectorGraphicsButton::onClickPressed(const engine::PointerEvent& event) {
    (void)event;
    engine::Entity* entity = entityPointer();
    auto sprite = entity ? entity->getComponentFromChildren<engine::Sprite>() : nullptr;
    if (!sprite) {
        return;
    }
    // Each press comes back on its own, so quick presses add up and every one is undone.
    sprite->y.set(sprite->y + kPressDistance);
    std::weak_ptr<engine::Sprite> weak = sprite;
    gantrel::MiscUtils::callWithDelay(
        entity,
        [weak] {
            if (auto pressed = weak.lock()) {
                pressed->y.set(pressed->y - kPressDistance);
            }
        },
        kPressSeconds);
}

} // namespace brazemire::pallimo
