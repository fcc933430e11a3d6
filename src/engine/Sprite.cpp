/*
 * Places sprites in the entity tree: transforms are composed upwards through the ancestors, points
 * are tested against them, and the box of a subtree is gathered downwards. Entities without a
 * sprite are passed over both ways, so a sprite's parent is the nearest ancestor that has one. No
 * result is kept here: each query reads the animated values as they stand at that moment.
 */
#include "engine/Sprite.h"

#include "engine/Entity.h"

#include <algorithm>
#include <optional>

namespace brazemire::engine {

namespace {

/// The nearest sprite above an entity, skipping entities that have none.
const Sprite* parentSpriteOf(const Entity* entity) {
    for (const Entity* at = entity ? entity->parentPointer() : nullptr; at != nullptr; at = at->parentPointer()) {
        if (const Sprite* sprite = at->sprite()) {
            return sprite;
        }
    }
    return nullptr;
}

void include(std::optional<Rect>& box, const Rect& rect) {
    // An unset box means nothing was gathered yet; the first rectangle is taken as it is, so the
    // origin is not drawn into the union.
    if (!box) {
        box = rect;
        return;
    }
    const double left = std::min(box->x, rect.x);
    const double top = std::min(box->y, rect.y);
    const double right = std::max(box->right(), rect.right());
    const double bottom = std::max(box->bottom(), rect.bottom());
    // Merging {0, 0, 10, 10} with {5, -5, 10, 10} gives {0, -5, 15, 15}.
    box = Rect{left, top, right - left, bottom - top};
}

/// The box of the sprites under an entity that has no sprite of its own, in the units the entity sits in.
void includeChildren(const Entity& entity, std::optional<Rect>& box) {
    for (const auto& child : entity.children()) {
        if (child->isDisposed()) {
            continue;
        }
        if (const Sprite* sprite = child->sprite()) {
            const Rect childBox = sprite->boundsOfSubtree();
            // A subtree that shows nothing reports a box of zero size at its own position;
            // skipping it keeps bare containers from stretching the result.
            if (childBox.width > 0 || childBox.height > 0) {
                include(box, childBox);
            }
        } else {
            // Without a sprite there is no transform in between, so the grandchildren's boxes are
            // already in the right units.
            includeChildren(*child, box);
        }
    }
}

} // namespace

void Sprite::setXY(double newX, double newY) {
    x.set(newX);
    y.set(newY);
}

void Sprite::setScale(double scale) {
    scaleX.set(scale);
    scaleY.set(scale);
}

void Sprite::setAnchor(double newAnchorX, double newAnchorY) {
    anchorX.set(newAnchorX);
    anchorY.set(newAnchorY);
}

void Sprite::centerAnchor() {
    // Computed once from the present size: a sprite of 100 by 40 gets the anchor (50, 20), and a
    // later change of size needs another call.
    setAnchor(naturalWidth() / 2, naturalHeight() / 2);
}

Transform Sprite::localTransform() const {
    return Transform::ofSprite(x, y, rotation, scaleX, scaleY, anchorX, anchorY);
}

Transform Sprite::viewTransform() const {
    Transform result = localTransform();
    for (const Sprite* above = parentSpriteOf(entityPointer()); above != nullptr;
         above = parentSpriteOf(above->entityPointer())) {
        // The ancestor goes on the left so that a point passes through the inner transform first.
        // With a parent at x 100 scaled by 2 and a child at x 10, the child's unanchored origin
        // lands at 120.
        result = above->localTransform() * result;
    }
    return result;
}

bool Sprite::hitTest(double viewX, double viewY) const {
    bool invertible = false;
    const Point local = viewTransform().inverse(&invertible).apply({viewX, viewY});
    // A transform without an inverse, as with a scale of 0, covers no area and so cannot be hit.
    if (!invertible || !Rect{0, 0, naturalWidth(), naturalHeight()}.contains(local)) {
        return false;
    }
    // Starts at this sprite so that its own clip counts too. Each clip is in its own sprite's
    // units, hence a separate inverse for each.
    for (const Sprite* at = this; at != nullptr; at = parentSpriteOf(at->entityPointer())) {
        if (!at->_clip) {
            continue;
        }
        const Point inClip = at->viewTransform().inverse(&invertible).apply({viewX, viewY});
        if (!invertible || !at->_clip->contains(inClip)) {
            return false;
        }
    }
    return true;
}

Rect Sprite::boundsOfSubtree() const {
    std::optional<Rect> box;
    if (naturalWidth() > 0 || naturalHeight() > 0) {
        box = Rect{0, 0, naturalWidth(), naturalHeight()};
    }
    if (const Entity* entity = entityPointer()) {
        includeChildren(*entity, box);
    }
    if (!box) {
        const Point origin = localTransform().apply({0, 0});
        return {origin.x, origin.y, 0, 0};
    }
    // Everything was gathered in this sprite's own units; one mapping at the end takes it to the
    // parent's.
    return localTransform().mapRect(*box);
}

void Sprite::onUpdate(double elapsedSeconds) {
    x.update(elapsedSeconds);
    y.update(elapsedSeconds);
    scaleX.update(elapsedSeconds);
    scaleY.update(elapsedSeconds);
    rotation.update(elapsedSeconds);
    anchorX.update(elapsedSeconds);
    anchorY.update(elapsedSeconds);
    alpha.update(elapsedSeconds);
}

} // namespace brazemire::engine
