#pragma once

#include "engine/Component.h"
#include "engine/Connection.h"
#include "engine/PointerEvent.h"
#include "platform/Input.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace brazemire::engine {

class Entity;
class Sprite;

/// Hands the device's input to the game, on the root.
///
/// A press goes to the topmost visible sprite with input on under the pointer (the root's own sprites first,
/// then the top scene's), then to its ancestors' sprites, then to the global listeners. A press, key or back
/// reaches the root and the scene that was on top when it arrived, and no scene below; a release also reaches
/// every global listener that heard its press. What a clip hides cannot be hit. While an owner captures the
/// keys (an open text-input dialog), keys, text and back go to its listeners alone. While a layer captures the
/// pointer (an open modal dialog), presses and moves reach only its sprites and the listeners that live in it.
class InputDispatcher : public Component {
public:
    static constexpr ComponentKind kKind = kind::inputDispatcher;
    ComponentKind kind() const final { return kKind; }

    using PointerListener = std::function<void(const PointerEvent&)>;
    using KeyListener = std::function<void(const platform::InputEvent&)>;
    using BackListener = std::function<void()>;

    /// Global listeners, bound to a component: they end with it, and hear only what reaches its scene.
    Connection onPointerDown(const Component& owner, PointerListener listener);
    Connection onPointerMove(const Component& owner, PointerListener listener);
    Connection onPointerUp(const Component& owner, PointerListener listener);
    Connection onKeyDown(const Component& owner, KeyListener listener);
    Connection onKeyUp(const Component& owner, KeyListener listener);
    Connection onTextInput(const Component& owner, KeyListener listener);
    Connection onBack(const Component& owner, BackListener listener);

    /// Sends every key, text and back to `owner`'s listeners alone until it lets go or is disposed.
    void captureKeys(const Component& owner);
    void releaseKeys(const Component& owner);

    /// Sends every press and move to `layer`'s sprites and to the global listeners inside it until it lets go
    /// or is disposed. A release still reaches whoever heard its press, so a drag begun before ends.
    void capturePointer(const Entity& layer);
    void releasePointer(const Entity& layer);

    /// Delivers one event of the device. Pointer, key and back events go as above; the rest is for the frame
    /// loop.
    void dispatch(const platform::InputEvent& event);

    /// The sprite a press at a view point would reach first, or null.
    std::shared_ptr<Sprite> spriteAt(double viewX, double viewY) const;
    /// Whether a press at a view point would reach `sprite` (it, or a descendant of its entity, is hit
    /// first).
    bool wouldReach(const Sprite& sprite, double viewX, double viewY) const;

protected:
    void onDispose() override;

private:
    class Registry;

    /// The scene a press arriving now reaches: the top scene, or null when the stack is empty.
    Entity* targetScene() const;
    /// The layer that holds the pointer now, or null.
    Entity* pointerCapture() const;
    void deliverPointer(const platform::InputEvent& event);
    void deliverKeys(const platform::InputEvent& event);

    std::shared_ptr<Registry> _registry;
};

} // namespace brazemire::engine
