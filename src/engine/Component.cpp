#include "engine/Component.h"

#include "engine/Entity.h"

namespace brazemire::engine {

void Component::attach(const std::shared_ptr<Entity>& entity) {
    _entity = entity;
    _entityRaw = entity.get();
    onAdded();
}

void Component::detach() {
    if (_entityRaw == nullptr) {
        return;
    }
    onRemoved();
    _entity.reset();
    _entityRaw = nullptr;
}

void Component::start() {
    if (_started || isDisposed()) {
        return;
    }
    _started = true;
    onStart();
}

void Component::onDispose() {
    Entity* entity = entityPointer();
    if (!entity) {
        return;
    }
    if (entity->isDisposed()) {
        // The whole entity goes; the component stays listed on it, readable, but has left.
        onRemoved();
        return;
    }
    entity->detachComponent(*this);
}

} // namespace brazemire::engine
