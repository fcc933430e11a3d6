#pragma once

#include "engine/ComponentKind.h"
#include "engine/Disposable.h"

#include <memory>

namespace brazemire::engine {

class Entity;

/// A piece of behaviour or looks that lives on one entity.
///
/// onAdded runs at once when the component is added; onStart runs at its first update (or when a layout
/// starts the objects it placed); onUpdate runs once a frame while its entity is updated; onRemoved runs when
/// it leaves its entity, by removal, replacement or disposal. Its entity is a weak reference.
class Component : public Disposable, public std::enable_shared_from_this<Component> {
public:
    /// The slot this component takes on its entity; fixed by the base class that defines the kind.
    virtual ComponentKind kind() const = 0;

    /// The entity this component is on, or null when it is on none.
    std::shared_ptr<Entity> entity() const { return _entity.lock(); }
    /// The entity without taking a share of it; valid while the component stays on it.
    Entity* entityPointer() const { return _entity.expired() ? nullptr : _entityRaw; }

    bool isStarted() const { return _started; }

protected:
    virtual void onAdded() {}
    virtual void onStart() {}
    virtual void onUpdate(double elapsedSeconds) { (void)elapsedSeconds; }
    virtual void onRemoved() {}

    /// Leaves the entity (running onRemoved) as part of disposal; subclasses call it when they override.
    void onDispose() override;

private:
    friend class Entity;
    friend class TreeWalk;
    void attach(const std::shared_ptr<Entity>& entity);
    void detach();
    void start();

    std::weak_ptr<Entity> _entity;
    Entity* _entityRaw = nullptr;
    bool _started = false;
};

} // namespace brazemire::engine
