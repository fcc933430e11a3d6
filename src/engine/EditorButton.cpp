/*
 * Shifts the entity's sprite down on a press and back up on a release, with _pressed keeping a
 * repeated press or a stray release from shifting it again.
 */
#include "engine/EditorButton.h"

#include "engine/Entity.h"
#include "engine/InputDispatcher.h"
#include "engine/Sprite.h"

namespace brazemire::engine {

EditorButton::EditorButton() {
    declareProperty("pressDistance", _pressDistance);
}

void EditorButton::onStart() {
    Entity* entity = entityPointer();
    Sprite* picture = entity ? entity->sprite() : nullptr;
    if (!picture) {
        return;
    }
    picture->signalPointerDown.connect(*this, [this](const PointerEvent&) { sink(); });
    // Listens on the root's dispatcher instead of the picture, since the pointer may have left the
    // picture by the time it is released.
    if (auto input = getRootComponent<InputDispatcher>(*entity)) {
        input->onPointerUp(*this, [this](const PointerEvent&) { rise(); });
    }
}

void EditorButton::sink() {
    Entity* entity = entityPointer();
    if (_pressed || !entity || !entity->sprite()) {
        return;
    }
    _pressed = true;
    // Relative to the current y, so movement during the press survives: 100 sinks to 110, and if
    // something moves it to 150 meanwhile, the release leaves 140.
    entity->sprite()->y.set(entity->sprite()->y + _pressDistance);
}

void EditorButton::rise() {
    Entity* entity = entityPointer();
    if (!_pressed || !entity || !entity->sprite()) {
        return;
    }
    _pressed = false;
    entity->sprite()->y.set(entity->sprite()->y - _pressDistance);
}

} // namespace brazemire::engine
