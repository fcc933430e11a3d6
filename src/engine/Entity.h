#pragma once

#include "engine/Component.h"
#include "engine/ComponentKind.h"
#include "engine/Disposable.h"

#include <memory>
#include <string>
#include <vector>

namespace brazemire::engine {

class Sprite;

/// A node of the scene tree: an ordered list of child entities and at most one component of each kind.
///
/// Children are drawn in order, earlier beneath later, and updated after the entity's own components. The
/// tree may change while it is walked: a child added during the walk waits for the next frame, a child
/// removed during it is skipped. An unlinked or disposed entity's memory goes no earlier than the frame's
/// end.
class Entity final : public Disposable, public std::enable_shared_from_this<Entity> {
public:
    /// Makes a detached entity; the name is for lookups and messages and need not be unique.
    static std::shared_ptr<Entity> create(std::string name = {});

    const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }

    /// The parent, or null for a root or a detached entity.
    std::shared_ptr<Entity> parent() const { return _parent.lock(); }
    Entity* parentPointer() const { return _parent.expired() ? nullptr : _parentRaw; }
    /// The topmost ancestor, or this entity when it has no parent.
    Entity& topmost();
    const std::vector<std::shared_ptr<Entity>>& children() const { return _children; }

    /// Appends a child as the last (front-most) one, taking it from its old parent first. Ignored on a
    /// disposed entity, for a disposed child, and for a child that is this entity or one of its ancestors.
    void addChild(const std::shared_ptr<Entity>& child);
    /// Inserts a child at a position among the children; an index past the end appends.
    void addChildAt(const std::shared_ptr<Entity>& child, std::size_t index);
    /// Unlinks a child without disposing it; a child of another parent is ignored.
    void removeChild(Entity& child);
    /// Unlinks this entity from its parent without disposing it.
    void removeFromParent();
    /// Makes this entity the last child of its parent, drawn above its siblings.
    void moveToFront();
    /// Makes this entity the first child of its parent, drawn beneath its siblings.
    void moveToBack();
    /// This entity's position among its parent's children; 0 without a parent.
    std::size_t indexInParent() const;

    /// Adds a component, replacing (and disposing) one of the same kind. onAdded runs before this returns.
    /// Ignored on a disposed entity and for a disposed component or one that is already on an entity.
    void addComponent(const std::shared_ptr<Component>& component);
    /// Takes the component of a kind off this entity without disposing it, and hands it back.
    std::shared_ptr<Component> removeComponent(ComponentKind kind);
    /// The component of a kind, or null.
    std::shared_ptr<Component> getComponent(ComponentKind kind) const;
    /// The components in the order they were added.
    std::vector<std::shared_ptr<Component>> components() const;

    /// The component of T's kind when it is a T, else null.
    template <typename T>
    std::shared_ptr<T> getComponent() const {
        return std::dynamic_pointer_cast<T>(getComponent(T::kKind));
    }
    /// The component of T's kind that is a T on this entity or its nearest ancestor that has one.
    template <typename T>
    std::shared_ptr<T> getComponentFromParents() const;
    /// The component of T's kind that is a T on this entity or its first descendant in depth-first order.
    template <typename T>
    std::shared_ptr<T> getComponentFromChildren() const;

    /// This entity's sprite (the component of the sprite kind), without taking a share; null when it has
    /// none.
    Sprite* sprite() const { return _sprite; }

    /// Marks a subtree whose updates its owner runs itself (the scene director's scenes); the ordinary walk
    /// and drawing pass it by.
    void setWalkedByOwner(bool walkedByOwner) { _walkedByOwner = walkedByOwner; }
    bool isWalkedByOwner() const { return _walkedByOwner; }

    /// Whether this entity lies under a scene of the director, and which entity that scene is; null for the
    /// root and its other descendants.
    Entity* enclosingScene();

    /// Lets only create() make entities, while still allowing make_shared.
    class Passkey {
        friend class Entity;
        Passkey() = default;
    };
    Entity(Passkey, std::string name) : _name(std::move(name)) {}

private:
    void onDispose() override;
    void detachComponent(Component& component);
    void compactComponents();
    void unlinkChild(std::size_t index);

    friend class TreeWalk;
    friend class Component;

    std::string _name;
    std::weak_ptr<Entity> _parent;
    Entity* _parentRaw = nullptr;
    std::vector<std::shared_ptr<Entity>> _children;
    std::vector<std::shared_ptr<Component>> _components;
    Sprite* _sprite = nullptr;
    bool _walkedByOwner = false;
    int _componentWalkDepth = 0;
    bool _componentsHaveGaps = false;
};

/// The app-wide component of T's kind on the root of the tree that holds `entity`, or null.
template <typename T>
std::shared_ptr<T> getRootComponent(Entity& entity) {
    return entity.topmost().getComponent<T>();
}

template <typename T>
std::shared_ptr<T> Entity::getComponentFromParents() const {
    for (const Entity* at = this; at != nullptr; at = at->parentPointer()) {
        if (auto found = at->getComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <typename T>
std::shared_ptr<T> Entity::getComponentFromChildren() const {
    if (auto found = getComponent<T>()) {
        return found;
    }
    for (const auto& child : _children) {
        if (auto found = child->getComponentFromChildren<T>()) {
            return found;
        }
    }
    return nullptr;
}

} // namespace brazemire::engine
