#pragma once

#include <vector>

namespace brazemire::engine {

class Entity;
struct DrawContext;

/// Walks a subtree to update or draw it. The tree may change under the walk: a child added during it waits
/// for the next walk, one unlinked or disposed is passed by. The walk's scratch space keeps its size between
/// frames, so a steady frame allocates nothing.
class TreeWalk {
public:
    /// Starts and updates the components of `entity`, in the order they were added, then its children in
    /// order.
    void update(Entity& entity, double elapsedSeconds);
    /// Starts, without updating, every component of the subtree that has not started.
    void start(Entity& entity);
    /// Draws the subtree: a hidden sprite hides its descendants; alpha, tint, clip and transform pass down.
    void draw(Entity& entity, const DrawContext& context);

private:
    void updateComponents(Entity& entity, double elapsedSeconds, bool startOnly);
    std::vector<Entity*> _pending;
};

} // namespace brazemire::engine
