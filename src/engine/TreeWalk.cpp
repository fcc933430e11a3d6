/*
 * Runs the update, start and draw passes over an entity and its descendants. Update and start run
 * the entity's components first, then copy the child pointers to the shared _pending stack and
 * recurse from there, because component code may change the child lists meanwhile. A recursion
 * level works on the stretch of _pending it pushed and cuts it off again at its end. Draw goes
 * through the child lists directly and hands down a new DrawContext, while the clip is held by the
 * batcher and put back after the subtree.
 */
#include "engine/TreeWalk.h"

#include "engine/DrawBatcher.h"
#include "engine/DrawContext.h"
#include "engine/Entity.h"
#include "engine/Sprite.h"

#include <cmath>

namespace brazemire::engine {

namespace {

/// The output pixels a clip rectangle covers, cut down to the clip already in force.
platform::PixelRect clipInPixels(const Rect& area, const std::optional<platform::PixelRect>& outer) {
    // Rounds outward so that partly covered pixels stay inside: x from 10.3 to 20.2 becomes 10 to
    // 21, a width of 11.
    const double left = std::floor(area.x);
    const double top = std::floor(area.y);
    const double right = std::ceil(area.right());
    const double bottom = std::ceil(area.bottom());
    Rect pixels{left, top, right - left, bottom - top};
    if (outer) {
        pixels = pixels.intersection(Rect{static_cast<double>(outer->x), static_cast<double>(outer->y),
                                          static_cast<double>(outer->width), static_cast<double>(outer->height)});
    }
    return {static_cast<int>(pixels.x), static_cast<int>(pixels.y), static_cast<int>(pixels.width),
            static_cast<int>(pixels.height)};
}

} // namespace

void TreeWalk::updateComponents(Entity& entity, double elapsedSeconds, bool startOnly) {
    // Counts nested walks over the same entity, as when a component's code walks it again. The
    // list is compacted when the outermost walk ends, since moving entries earlier would upset the
    // indexes still in use.
    ++entity._componentWalkDepth;
    // Components added during the walk are appended and reached in this same pass.
    for (std::size_t i = 0; i < entity._components.size(); ++i) {
        // Fetched by index on each round, as start() and onUpdate() may add components and move
        // the list's storage.
        Component* component = entity._components[i].get();
        if (component == nullptr || component->isDisposed()) {
            continue;
        }
        if (!component->_started) {
            component->start();
            if (entity.isDisposed()) {
                break;
            }
            // start() may have disposed this component or moved it to another entity; it then gets
            // no update from this walk.
            if (component->isDisposed() || component->_entityRaw != &entity) {
                continue;
            }
        }
        if (!startOnly) {
            component->onUpdate(elapsedSeconds);
            if (entity.isDisposed()) {
                break;
            }
        }
    }
    if (--entity._componentWalkDepth == 0) {
        entity.compactComponents();
    }
}

void TreeWalk::update(Entity& entity, double elapsedSeconds) {
    if (entity.isDisposed()) {
        return;
    }
    updateComponents(entity, elapsedSeconds, false);
    if (entity.isDisposed()) {
        return;
    }
    // The children are listed after the components have run, so a child those added is still in
    // time for this pass, while one added during a sibling's update is not.
    const std::size_t first = _pending.size();
    for (const auto& child : entity._children) {
        if (!child->_walkedByOwner) {
            _pending.push_back(child.get());
        }
    }
    const std::size_t last = _pending.size();
    for (std::size_t i = first; i < last; ++i) {
        // Read through the index, because a nested update may grow _pending and move its storage.
        Entity* child = _pending[i];
        // Entities unlinked during the walk are kept alive until the frame ends, so the pointer still holds.
        if (!child->isDisposed() && child->_parentRaw == &entity) {
            update(*child, elapsedSeconds);
        }
        if (entity.isDisposed()) {
            break;
        }
    }
    // Reached after the break as well, so the caller finds its own stretch on top again.
    _pending.resize(first);
}

void TreeWalk::start(Entity& entity) {
    if (entity.isDisposed()) {
        return;
    }
    updateComponents(entity, 0, true);
    const std::size_t first = _pending.size();
    for (const auto& child : entity._children) {
        // Unlike update() and draw(), this also takes children marked _walkedByOwner.
        _pending.push_back(child.get());
    }
    const std::size_t last = _pending.size();
    for (std::size_t i = first; i < last; ++i) {
        Entity* child = _pending[i];
        if (!child->isDisposed() && child->_parentRaw == &entity) {
            start(*child);
        }
    }
    _pending.resize(first);
}

void TreeWalk::draw(Entity& entity, const DrawContext& context) {
    if (entity.isDisposed()) {
        return;
    }
    const Sprite* sprite = entity.sprite();
    if (sprite == nullptr) {
        for (const auto& child : entity._children) {
            if (!child->_walkedByOwner) {
                draw(*child, context);
            }
        }
        return;
    }
    if (!sprite->isVisible() || sprite->alpha <= 0) {
        return;
    }
    // Alpha multiplies down the tree: a sprite at 0.5 under a parent at 0.5 draws at 0.25.
    DrawContext here{context.batcher, context.transform * sprite->localTransform(), context.alpha * sprite->alpha,
                     multiply(context.tint, sprite->tint())};
    const std::optional<platform::PixelRect> outerClip = context.batcher.clip();
    if (const auto& clip = sprite->clip()) {
        // The clip is in the sprite's own space. Under a rotation the box around it is used, which
        // covers more than the turned rectangle.
        const platform::PixelRect inner = clipInPixels(here.transform.mapRect(*clip), outerClip);
        // Returns before setClip(), so the outer clip is still in force and needs no restoring.
        if (inner.width <= 0 || inner.height <= 0) {
            return;
        }
        context.batcher.setClip(inner);
    }
    sprite->draw(here);
    // Drawing changes nothing in the tree, so the children can be gone through directly.
    for (const auto& child : entity._children) {
        if (!child->_walkedByOwner) {
            draw(*child, here);
        }
    }
    // Puts back the outer clip, or none, so that siblings drawn next are not cut by this one.
    if (sprite->clip()) {
        context.batcher.setClip(outerClip);
    }
}

} // namespace brazemire::engine
