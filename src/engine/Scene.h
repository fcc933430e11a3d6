#pragma once

#include "engine/Component.h"
#include "engine/Signal.h"

namespace brazemire::engine {

/// Marks an entity as a scene of the director. An opaque scene hides the scenes below it; one that is not
/// lets them be drawn, down to the nearest opaque one.
class Scene : public Component {
public:
    static constexpr ComponentKind kKind = kind::scene;
    ComponentKind kind() const final { return kKind; }

    explicit Scene(bool opaque = true) : _opaque(opaque) {}

    bool isOpaque() const { return _opaque; }

    /// Covered by a push, or leaving the stack.
    Signal<> signalHidden;
    /// On top again once the stack has settled.
    Signal<> signalShown;

private:
    bool _opaque;
};

} // namespace brazemire::engine
