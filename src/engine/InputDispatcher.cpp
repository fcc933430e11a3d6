/*
 * Routes pointer, key, text and back events into the entity tree. Pointer events go first to the
 * sprite under the point and up through its ancestors, then to component listeners; the others go
 * to component listeners alone. Those listeners share one Registry, made on first use, which lets
 * them connect, disconnect or dispose things during a delivery. Who hears an event depends on the
 * top scene and on the captures: one component may hold the keys, and one entity's subtree the
 * pointer.
 */
#include "engine/InputDispatcher.h"

#include "engine/Entity.h"
#include "engine/SceneDirector.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <map>

namespace brazemire::engine {

namespace {

// Tells which of a Listener's callbacks is set: pointer for the first three, key for KeyDown,
// KeyUp and Text, back for Back.
enum class Channel { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Text, Back };

/// The topmost sprite under a view point in a subtree, searched front to back. A hidden sprite, or one with
/// input off, hides its subtree from the pointer; a clip hides what lies outside it.
Sprite* hitIn(Entity& entity, const Transform& above, Point view, bool skipScenes) {
    if (entity.isDisposed()) {
        return nullptr;
    }
    Sprite* sprite = entity.sprite();
    Transform here = above;
    Point local{};
    bool invertible = true;
    if (sprite) {
        if (!sprite->isVisible() || !sprite->isPointerEnabled()) {
            return nullptr;
        }
        here = above * sprite->localTransform();
        // A local transform that only moves by (100, 50) turns view point (120, 60) into (20, 10).
        // One without an inverse, such as a zero scale, covers no area and cannot be hit.
        local = here.inverse(&invertible).apply(view);
        if (!invertible) {
            return nullptr;
        }
        if (sprite->clip() && !sprite->clip()->contains(local)) {
            return nullptr;
        }
    }
    // Later children lie in front, so the walk runs backwards, and the entity's own sprite is
    // tried last because its children cover it.
    const auto& children = entity.children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        // These children are left to spriteAt, which searches the top scene separately.
        if (skipScenes && (*child)->isWalkedByOwner()) {
            continue;
        }
        if (Sprite* hit = hitIn(**child, here, view, skipScenes)) {
            return hit;
        }
    }
    if (sprite && Rect{0, 0, sprite->naturalWidth(), sprite->naturalHeight()}.contains(local)) {
        return sprite;
    }
    return nullptr;
}

} // namespace

// Listeners and captures, in a shared object so that a delivery can finish after the dispatcher is
// disposed. While deliver runs, _listeners keeps its size and order: new listeners wait in _added
// and ended ones are only marked, until settle runs outside any delivery.
class InputDispatcher::Registry final : public ConnectionTarget {
public:
    struct Listener {
        std::uint64_t id = 0;
        Channel channel = Channel::PointerDown;
        std::shared_ptr<LifeToken> ownerAlive;
        std::weak_ptr<const Component> owner;
        PointerListener pointer;
        KeyListener key;
        BackListener back;
        bool ended = false;
    };

    // Ids start at 1 and replace the 0 that callers pass in.
    Connection add(const std::shared_ptr<Registry>& self, Listener listener) {
        listener.id = ++_lastId;
        const std::uint64_t id = listener.id;
        (_delivering > 0 ? _added : _listeners).push_back(std::move(listener));
        return Connection(std::weak_ptr<ConnectionTarget>(self), id);
    }

    void disconnect(std::uint64_t id) override {
        // Both lists are searched, since a listener may be disconnected in the same delivery that
        // added it.
        for (auto* list : {&_listeners, &_added}) {
            for (Listener& listener : *list) {
                listener.ended = listener.ended || listener.id == id;
            }
        }
        settle();
    }

    bool isConnected(std::uint64_t id) const override {
        for (const auto* list : {&_listeners, &_added}) {
            for (const Listener& listener : *list) {
                if (listener.id == id) {
                    return !listener.ended && listener.ownerAlive->alive();
                }
            }
        }
        return false;
    }

    /// Calls `call` on every live listener of a channel that `admit` lets through, in connection order.
    template <typename Admit, typename Call>
    void deliver(Channel channel, Admit admit, Call call) {
        // A counter, not a flag, because a listener may dispatch another event: the inner delivery
        // ends with the count at 1, so its settle leaves the list alone for the outer loop.
        ++_delivering;
        const std::size_t count = _listeners.size();
        for (std::size_t i = 0; i < count; ++i) {
            Listener& listener = _listeners[i];
            if (listener.channel != channel || listener.ended || !listener.ownerAlive->alive()) {
                continue;
            }
            // The lock keeps the owner in existence until its callback returns, even if that
            // callback drops the last other reference.
            auto owner = listener.owner.lock();
            if (owner && admit(*owner)) {
                call(_listeners[i]);
            }
        }
        --_delivering;
        settle();
    }

    /// The owners whose listeners heard the press of each pointer that is still down.
    std::map<int, std::vector<const Component*>> heardPress;
    std::weak_ptr<const Component> keyCapture;
    std::weak_ptr<const Entity> pointerCapture;

private:
    void settle() {
        if (_delivering > 0) {
            return;
        }
        std::erase_if(_listeners,
                      [](const Listener& listener) { return listener.ended || !listener.ownerAlive->alive(); });
        // These are appended after the sweep, so one that ended while waiting stays until the next
        // settle; deliver skips it meanwhile.
        for (Listener& listener : _added) {
            _listeners.push_back(std::move(listener));
        }
        _added.clear();
    }

    std::vector<Listener> _listeners;
    std::vector<Listener> _added;
    std::uint64_t _lastId = 0;
    int _delivering = 0;
};

namespace {

/// Whether an owner lives where an event sent to `scene` arrives: on the root's side, or in that scene.
bool reaches(const Component& owner, Entity* scene) {
    Entity* entity = owner.entityPointer();
    if (!entity || entity->isDisposed()) {
        return false;
    }
    // An owner outside any scene hears events whichever scene is on top; with no scene, only such
    // owners do.
    Entity* ownScene = entity->enclosingScene();
    return ownScene == nullptr || ownScene == scene;
}

/// Whether an owner lives in `layer`'s subtree.
bool livesIn(const Component& owner, const Entity& layer) {
    for (Entity* at = owner.entityPointer(); at != nullptr; at = at->parentPointer()) {
        if (at == &layer) {
            return !at->isDisposed();
        }
    }
    return false;
}

/// The transform that the ancestors of `entity` put on it.
Transform transformAbove(const Entity& entity) {
    Transform above;
    // Each further ancestor multiplies from the left, so the outermost applies last. The entity's
    // own transform is left out because hitIn adds it.
    for (Entity* at = entity.parentPointer(); at != nullptr; at = at->parentPointer()) {
        if (at->sprite()) {
            above = at->sprite()->localTransform() * above;
        }
    }
    return above;
}

// An owner that no shared_ptr holds gives an empty pointer, and deliver then passes over its
// listener.
std::weak_ptr<const Component> weakOf(const Component& owner) {
    return std::weak_ptr<const Component>(owner.weak_from_this());
}

} // namespace

// Without a first listener or capture there is no registry, and the other methods take that as
// nothing to deliver or release. The braces follow the order of Listener's fields.
Connection InputDispatcher::onPointerDown(const Component& owner, PointerListener listener) {
    if (!_registry) {
        _registry = std::make_shared<Registry>();
    }
    return _registry->add(_registry,
                          {0, Channel::PointerDown, owner.lifeToken(), weakOf(owner), std::move(listener), {}, {}});
}

Connection InputDispatcher::onPointerMove(const Component& owner, PointerListener listener) {
    if (!_registry) {
        _registry = std::make_shared<Registry>();
    }
    return _registry->add(_registry,
                          {0, Channel::PointerMove, owner.lifeToken(), weakOf(owner), std::move(listener), {}, {}});
}

Connection InputDispatcher::onPointerUp(const Component& owner, PointerListener listener) {
    if (!_registry) {
        _registry = std::make_shared<Registry>();
    }
    return _registry->add(_registry,
                          {0, Channel::PointerUp, owner.lifeToken(), weakOf(owner), std::move(listener), {}, {}});
}

Connection InputDispatcher::onKeyDown(const Component& owner, KeyListener listener) {
    if (!_registry) {
        _registry = std::make_shared<Registry>();
    }
    return _registry->add(_registry,
                          {0, Channel::KeyDown, owner.lifeToken(), weakOf(owner), {}, std::move(listener), {}});
}

Connection InputDispatcher::onKeyUp(const Component& owner, KeyListener listener) {
    if (!_registry) {
        _registry = std::make_shared<Registry>();
    }
    return _registry->add(_registry,
                          {0, Channel::KeyUp, owner.lifeToken(), weakOf(owner), {}, std::move(listener), {}});
}

Connection InputDispatcher::onTextInput(const Component& owner, KeyListener listener) {
    if (!_registry) {
        _registry = std::make_shared<Registry>();
    }
    return _registry->add(_registry, {0, Channel::Text, owner.lifeToken(), weakOf(owner), {}, std::move(listener), {}});
}

Connection InputDispatcher::onBack(const Component& owner, BackListener listener) {
    if (!_registry) {
        _registry = std::make_shared<Registry>();
    }
    return _registry->add(_registry, {0, Channel::Back, owner.lifeToken(), weakOf(owner), {}, {}, std::move(listener)});
}

// There is one slot, so a later capture replaces an earlier one, which does not come back on
// release.
void InputDispatcher::captureKeys(const Component& owner) {
    if (!_registry) {
        _registry = std::make_shared<Registry>();
    }
    _registry->keyCapture = weakOf(owner);
}

// Only the present holder can release, so a component whose capture was taken over cannot end its
// successor's.
void InputDispatcher::releaseKeys(const Component& owner) {
    if (_registry && _registry->keyCapture.lock().get() == &owner) {
        _registry->keyCapture.reset();
    }
}

void InputDispatcher::capturePointer(const Entity& layer) {
    if (!_registry) {
        _registry = std::make_shared<Registry>();
    }
    _registry->pointerCapture = layer.weak_from_this();
}

void InputDispatcher::releasePointer(const Entity& layer) {
    if (_registry && _registry->pointerCapture.lock().get() == &layer) {
        _registry->pointerCapture.reset();
    }
}

// A disposed layer counts as no capture, so usual routing resumes even without a release.
Entity* InputDispatcher::pointerCapture() const {
    if (!_registry) {
        return nullptr;
    }
    auto layer = _registry->pointerCapture.lock();
    return layer && !layer->isDisposed() ? const_cast<Entity*>(layer.get()) : nullptr;
}

// The raw pointer owns nothing, so the deliver methods take a shared one to the scene before they
// call listeners.
Entity* InputDispatcher::targetScene() const {
    Entity* root = entityPointer();
    auto director = root ? root->getComponent<SceneDirector>() : nullptr;
    auto top = director ? director->topScene() : nullptr;
    return top.get();
}

std::shared_ptr<Sprite> InputDispatcher::spriteAt(double viewX, double viewY) const {
    Entity* root = entityPointer();
    if (!root) {
        return nullptr;
    }
    if (Entity* layer = pointerCapture()) {
        Sprite* hit = hitIn(*layer, transformAbove(*layer), {viewX, viewY}, false);
        return hit ? std::static_pointer_cast<Sprite>(hit->shared_from_this()) : nullptr;
    }
    // The root's own sprites are drawn over the scenes, so they are hit first.
    Sprite* hit = hitIn(*root, {}, {viewX, viewY}, true);
    if (!hit) {
        if (Entity* scene = targetScene()) {
            hit = hitIn(*scene, transformAbove(*scene), {viewX, viewY}, false);
        }
    }
    return hit ? std::static_pointer_cast<Sprite>(hit->shared_from_this()) : nullptr;
}

// Follows the path of the signals in deliverPointer, from the topmost hit up through its parents.
// A button is reached when its child label is hit, but not when an unrelated sprite covers it.
bool InputDispatcher::wouldReach(const Sprite& sprite, double viewX, double viewY) const {
    const auto hit = spriteAt(viewX, viewY);
    Entity* target = sprite.entityPointer();
    if (!hit || !target) {
        return false;
    }
    for (Entity* at = hit->entityPointer(); at != nullptr; at = at->parentPointer()) {
        if (at == target) {
            return true;
        }
    }
    return false;
}

void InputDispatcher::dispatch(const platform::InputEvent& event) {
    if (isDisposed()) {
        return;
    }
    switch (event.type) {
    case platform::InputEvent::Type::PointerDown:
    case platform::InputEvent::Type::PointerMove:
    case platform::InputEvent::Type::PointerUp:
        deliverPointer(event);
        break;
    case platform::InputEvent::Type::KeyDown:
    case platform::InputEvent::Type::KeyUp:
    case platform::InputEvent::Type::TextInput:
    case platform::InputEvent::Type::Back:
        deliverKeys(event);
        break;
    default:
        break;
    }
}

void InputDispatcher::deliverPointer(const platform::InputEvent& event) {
    // Keep ourselves alive through listeners that may tear the tree down.
    const auto self = shared_from_this();
    PointerEvent pointer;
    pointer.viewX = event.x;
    pointer.viewY = event.y;
    pointer.pointerId = event.pointerId;
    Channel channel = Channel::PointerMove;
    if (event.type == platform::InputEvent::Type::PointerDown) {
        pointer.phase = PointerEvent::Phase::Down;
        channel = Channel::PointerDown;
    } else if (event.type == platform::InputEvent::Type::PointerUp) {
        pointer.phase = PointerEvent::Phase::Up;
        channel = Channel::PointerUp;
    } else {
        pointer.phase = PointerEvent::Phase::Move;
    }
    // The scene and the hit are settled before any callback runs, so a listener that changes
    // scenes does not redirect this event. sceneHold keeps the address that reaches compares
    // valid.
    Entity* scene = targetScene();
    const std::shared_ptr<Entity> sceneHold = scene ? scene->shared_from_this() : nullptr;
    const std::shared_ptr<Sprite> hit = spriteAt(event.x, event.y);
    pointer.target = hit;

    if (hit) {
        std::shared_ptr<Entity> at = hit->entity();
        // The climb stops at a disposed entity. Holding a shared pointer lets an entity that its
        // listener removes live until its parent has been read.
        while (at && !at->isDisposed()) {
            if (auto sprite = at->getComponent<Sprite>()) {
                auto& signal = pointer.phase == PointerEvent::Phase::Down ? sprite->signalPointerDown
                               : pointer.phase == PointerEvent::Phase::Up ? sprite->signalPointerUp
                                                                          : sprite->signalPointerMove;
                signal.emit(pointer);
            }
            at = at->parent();
        }
    }
    if (!_registry) {
        return;
    }
    // A listener may dispose the dispatcher, which resets the member; this copy keeps the registry
    // until delivery ends.
    const std::shared_ptr<Registry> registry = _registry;
    std::vector<const Component*> heard;
    if (pointer.phase == PointerEvent::Phase::Up) {
        // A live listener whose owner heard the press also hears the release. If a button's
        // listener hears pointer 0 go down and opens a layer that captures the pointer, the button
        // lies outside that layer yet still gets the up.
        heard = std::move(registry->heardPress[event.pointerId]);
        registry->heardPress.erase(event.pointerId);
    }
    std::vector<const Component*>* recording =
        pointer.phase == PointerEvent::Phase::Down ? &registry->heardPress[event.pointerId] : nullptr;
    // Drops owners left from an earlier press of this pointer id that had no release.
    if (recording) {
        recording->clear();
    }
    Entity* layer = pointerCapture();
    registry->deliver(
        channel,
        [&](const Component& owner) {
            const bool inReach = layer ? livesIn(owner, *layer) : reaches(owner, scene);
            return inReach || std::find(heard.begin(), heard.end(), &owner) != heard.end();
        },
        [&](Registry::Listener& listener) {
            // The owner is noted before its callback runs. The list is looked up afresh, because a
            // nested release of this pointer erases it and would leave the recording pointer
            // dangling.
            if (recording) {
                registry->heardPress[event.pointerId].push_back(listener.owner.lock().get());
            }
            // Listeners connected meanwhile wait in a list of their own, so this one stays where it is.
            listener.pointer(pointer);
        });
}

void InputDispatcher::deliverKeys(const platform::InputEvent& event) {
    if (!_registry) {
        return;
    }
    const auto self = shared_from_this();
    const std::shared_ptr<Registry> registry = _registry;
    Entity* scene = targetScene();
    const std::shared_ptr<Entity> sceneHold = scene ? scene->shared_from_this() : nullptr;
    // The capture is decided once and held for the whole delivery, so a callback that releases it
    // does not let others hear this event. A captured event goes to its holder alone, Back
    // included.
    const auto capture = registry->keyCapture.lock();
    const bool captured = capture && !capture->isDisposed();
    Channel channel = Channel::KeyDown;
    switch (event.type) {
    case platform::InputEvent::Type::KeyUp:
        channel = Channel::KeyUp;
        break;
    case platform::InputEvent::Type::TextInput:
        channel = Channel::Text;
        break;
    case platform::InputEvent::Type::Back:
        channel = Channel::Back;
        break;
    default:
        break;
    }
    registry->deliver(
        channel, [&](const Component& owner) { return captured ? &owner == capture.get() : reaches(owner, scene); },
        [&](Registry::Listener& listener) {
            if (channel == Channel::Back) {
                listener.back();
            } else {
                listener.key(event);
            }
        });
}

// Drops the listeners and captures at once or, during a delivery, when that delivery lets go of
// its own reference.
void InputDispatcher::onDispose() {
    _registry.reset();
    Component::onDispose();
}

} // namespace brazemire::engine
