#pragma once

#include "engine/AnimatedValue.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Geometry.h"
#include "engine/PointerEvent.h"
#include "engine/Signal.h"
#include "engine/Transform.h"
#include "platform/Renderer.h"

#include <optional>

namespace brazemire::engine {

struct DrawContext;

/// What an entity looks like on screen, and where. A plain sprite draws nothing and serves as a container.
///
/// Its transform is its position, then rotation (degrees) and scale, then minus its anchor; negative scales
/// mirror. Alpha and tint multiply down the tree. A clip rectangle, in the sprite's own units, hides whatever
/// of the sprite and its descendants lies outside it, on screen and for the pointer. A hidden sprite hides
/// its whole subtree. Every sprite occupies the sprite kind of its entity.
class Sprite : public Component {
public:
    static constexpr ComponentKind kKind = kind::sprite;
    ComponentKind kind() const final { return kKind; }

    AnimatedValue x;
    AnimatedValue y;
    AnimatedValue scaleX{1};
    AnimatedValue scaleY{1};
    AnimatedValue rotation;
    AnimatedValue anchorX;
    AnimatedValue anchorY;
    AnimatedValue alpha{1};

    /// A press, move or release on this sprite or on one of its descendants' sprites.
    Signal<const PointerEvent&> signalPointerDown;
    Signal<const PointerEvent&> signalPointerMove;
    Signal<const PointerEvent&> signalPointerUp;

    /// The size of what the sprite itself draws, before any scale, in design units.
    virtual double naturalWidth() const { return 0; }
    virtual double naturalHeight() const { return 0; }

    void setXY(double newX, double newY);
    void setScale(double scale);
    void setAnchor(double newAnchorX, double newAnchorY);
    /// Puts the anchor at the middle of the natural size, so the position is the sprite's centre.
    void centerAnchor();

    bool isVisible() const { return _visible; }
    void setVisible(bool visible) { _visible = visible; }
    /// Whether the pointer can hit this sprite; with input off, nothing of its subtree is hit either.
    bool isPointerEnabled() const { return _pointerEnabled; }
    void setPointerEnabled(bool enabled) { _pointerEnabled = enabled; }

    /// A colour every pixel of this sprite and its subtree is multiplied by; white leaves them as they are.
    Rgba tint() const { return _tint; }
    void setTint(Rgba tint) { _tint = tint; }
    platform::BlendMode blendMode() const { return _blend; }

    /// A rectangle in this sprite's own units outside of which it and its subtree are neither drawn nor hit.
    const std::optional<Rect>& clip() const { return _clip; }
    void setClip(std::optional<Rect> clip) { _clip = clip; }

    /// The transform from this sprite's own units to its parent sprite's.
    Transform localTransform() const;
    /// The transform from this sprite's own units to view coordinates (output pixels), through every
    /// ancestor.
    Transform viewTransform() const;
    /// Whether a point in view coordinates falls in this sprite's natural rectangle and inside every clip
    /// above it. Asks nothing of visibility or pointer input, so callers may test a sprite whose input is
    /// off.
    bool hitTest(double viewX, double viewY) const;
    /// The box around this sprite and the sprites of its whole subtree, in this sprite's parent's units.
    Rect boundsOfSubtree() const;

    /// Draws what this sprite itself shows; its children are drawn after it by the walk.
    virtual void draw(const DrawContext& context) const { (void)context; }

protected:
    void onUpdate(double elapsedSeconds) override;

private:
    bool _visible = true;
    bool _pointerEnabled = true;
    Rgba _tint;
    platform::BlendMode _blend = platform::BlendMode::Normal;
    std::optional<Rect> _clip;
};

} // namespace brazemire::engine
