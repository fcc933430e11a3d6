#pragma once

namespace brazemire::engine {
class Entity;
}

namespace brazemire::gantrel {

/// Draw order among siblings.
class EntityTools {
public:
    /// Puts the entity at place `index` among its parent's children (0 is drawn first, at the back); an index
    /// past the end puts it last and one of 0 or less first. An entity without a parent stays as it is.
    static void moveChildToIndex(engine::Entity& entity, int index);
};

} // namespace brazemire::gantrel
