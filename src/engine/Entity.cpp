/*
 * Keeps the entity tree and each entity's components consistent while code running inside them
 * changes both. A parent owns its children through shared pointers, and a child refers back
 * through a weak pointer paired with a raw one, so both must be set and cleared together. Removed
 * children and detached components pass through DeferredRelease, which keeps them alive past the
 * call that took them out. Detaching a component leaves an empty slot, closed only when
 * _componentWalkDepth is zero, so code that goes through _components must expect null entries.
 */
#include "engine/Entity.h"

#include "engine/DeferredRelease.h"
#include "engine/Sprite.h"

#include <algorithm>

namespace brazemire::engine {

std::shared_ptr<Entity> Entity::create(std::string name) {
    return std::make_shared<Entity>(Passkey{}, std::move(name));
}

Entity& Entity::topmost() {
    Entity* at = this;
    while (Entity* up = at->parentPointer()) {
        at = up;
    }
    return *at;
}

void Entity::addChild(const std::shared_ptr<Entity>& child) {
    addChildAt(child, _children.size());
}

void Entity::addChildAt(const std::shared_ptr<Entity>& child, std::size_t index) {
    if (isDisposed() || !child || child->isDisposed()) {
        return;
    }
    // Linking this entity or one of its ancestors beneath it would close a loop, and upward walks
    // such as topmost() would never end.
    for (const Entity* at = this; at != nullptr; at = at->parentPointer()) {
        if (at == child.get()) {
            return;
        }
    }
    if (Entity* oldParent = child->parentPointer()) {
        if (oldParent == this) {
            const std::size_t from = child->indexInParent();
            _children.erase(_children.begin() + static_cast<std::ptrdiff_t>(from));
        } else {
            // The child stays held by us, so no deferred release is needed on this move.
            auto& siblings = oldParent->_children;
            std::erase(siblings, child);
        }
    }
    // Clamped after the erase, because a move within the same parent shortens the list first.
    // Moving A in A, B, C to index 2 or 3 gives B, C, A either way.
    index = std::min(index, _children.size());
    _children.insert(_children.begin() + static_cast<std::ptrdiff_t>(index), child);
    child->_parent = weak_from_this();
    child->_parentRaw = this;
}

void Entity::unlinkChild(std::size_t index) {
    // Taken out of the list first, so that the child survives the erase and its back links can
    // still be cleared.
    std::shared_ptr<Entity> child = std::move(_children[index]);
    _children.erase(_children.begin() + static_cast<std::ptrdiff_t>(index));
    child->_parent.reset();
    child->_parentRaw = nullptr;
    DeferredRelease::keep(std::move(child));
}

void Entity::removeChild(Entity& child) {
    for (std::size_t i = 0; i < _children.size(); ++i) {
        if (_children[i].get() == &child) {
            unlinkChild(i);
            return;
        }
    }
}

void Entity::removeFromParent() {
    if (Entity* parent = parentPointer()) {
        parent->removeChild(*this);
    }
}

void Entity::moveToFront() {
    Entity* parent = parentPointer();
    if (!parent) {
        return;
    }
    auto& siblings = parent->_children;
    auto at = siblings.begin() + static_cast<std::ptrdiff_t>(indexInParent());
    // Rotating keeps the order of the other siblings: moving B in A, B, C, D gives A, C, D, B.
    std::rotate(at, at + 1, siblings.end());
}

void Entity::moveToBack() {
    Entity* parent = parentPointer();
    if (!parent) {
        return;
    }
    auto& siblings = parent->_children;
    auto at = siblings.begin() + static_cast<std::ptrdiff_t>(indexInParent());
    // The mirror case: moving C in A, B, C, D gives C, A, B, D.
    std::rotate(siblings.begin(), at, at + 1);
}

std::size_t Entity::indexInParent() const {
    const Entity* parent = parentPointer();
    if (!parent) {
        return 0;
    }
    for (std::size_t i = 0; i < parent->_children.size(); ++i) {
        if (parent->_children[i].get() == this) {
            return i;
        }
    }
    return 0;
}

void Entity::addComponent(const std::shared_ptr<Component>& component) {
    if (isDisposed() || !component || component->isDisposed() || component->entityPointer() != nullptr) {
        return;
    }
    for (auto& slot : _components) {
        if (slot && slot->kind() == component->kind()) {
            // A copy, because detachComponent() empties the slot and may then compact the list,
            // which leaves the reference unusable. The loop must end after this for the same
            // reason.
            std::shared_ptr<Component> replaced = slot;
            detachComponent(*replaced);
            replaced->dispose();
            break;
        }
    }
    // While a walk is under way the gaps stay and the new component goes behind them, so the
    // positions the walk relies on do not shift.
    if (_componentWalkDepth == 0) {
        compactComponents();
    }
    _components.push_back(component);
    if (component->kind() == kind::sprite) {
        // Cached before attach(), so that onAdded already finds the new sprite through sprite().
        _sprite = dynamic_cast<Sprite*>(component.get());
    }
    component->attach(shared_from_this());
}

void Entity::detachComponent(Component& component) {
    for (auto& slot : _components) {
        if (slot.get() == &component) {
            // The bin takes its share before the slot is emptied, since the slot may hold the last
            // one and the component is still used below.
            DeferredRelease::keep(slot);
            // The walk may be going through the list; leave a gap and close it once nobody is.
            slot.reset();
            _componentsHaveGaps = true;
            break;
        }
    }
    if (_sprite == &component) {
        _sprite = nullptr;
    }
    component.detach();
    if (_componentWalkDepth == 0) {
        compactComponents();
    }
}

void Entity::compactComponents() {
    if (_componentsHaveGaps) {
        std::erase(_components, nullptr);
        _componentsHaveGaps = false;
    }
}

std::shared_ptr<Component> Entity::removeComponent(ComponentKind kind) {
    std::shared_ptr<Component> found = getComponent(kind);
    if (found) {
        detachComponent(*found);
    }
    return found;
}

std::shared_ptr<Component> Entity::getComponent(ComponentKind kind) const {
    for (const auto& slot : _components) {
        if (slot && slot->kind() == kind) {
            return slot;
        }
    }
    return nullptr;
}

// Returns a snapshot without the gaps, so a caller may add or remove components while going
// through it.
std::vector<std::shared_ptr<Component>> Entity::components() const {
    std::vector<std::shared_ptr<Component>> list;
    for (const auto& slot : _components) {
        if (slot) {
            list.push_back(slot);
        }
    }
    return list;
}

Entity* Entity::enclosingScene() {
    // Starts at this entity itself, so the entity of a scene is its own enclosing scene.
    for (Entity* at = this; at != nullptr; at = at->parentPointer()) {
        if (at->_walkedByOwner) {
            return at;
        }
    }
    return nullptr;
}

void Entity::onDispose() {
    // Unlink from a parent that goes on living; under a parent that is itself being disposed the subtree
    // stays together, readable, and goes as one.
    if (Entity* parent = parentPointer(); parent && !parent->isDisposed()) {
        parent->removeChild(*this);
    }
    for (std::size_t i = 0; i < _components.size(); ++i) {
        if (auto component = _components[i]) {
            component->dispose();
        }
    }
    // Children go after the components, so a component's clean-up still finds them undisposed
    // unless it disposes them itself. The copy keeps the loop valid, and each child alive, if
    // disposal code changes _children; none can join meanwhile, as addChildAt() refuses a disposed
    // parent.
    const std::vector<std::shared_ptr<Entity>> children = _children;
    for (const auto& child : children) {
        child->dispose();
    }
}

} // namespace brazemire::engine
