/*
 * Reorders an entity among its siblings by adding it again to the parent it already has.
 */
#include "gantrel/utils/EntityTools.h"

#include "engine/Entity.h"

#include <algorithm>

namespace brazemire::gantrel {

void EntityTools::moveChildToIndex(engine::Entity& entity, int index) {
    auto parent = entity.parent();
    if (!parent) {
        return;
    }
    const int lastPlace = static_cast<int>(parent->children().size()) - 1;
    // The entity is itself one of the children, so lastPlace is at least 0, as std::clamp needs;
    // with four children, 9 becomes 3.
    const int place = std::clamp(index, 0, lastPlace);
    auto self = entity.shared_from_this();
    parent->addChildAt(self, static_cast<std::size_t>(place));
}

} // namespace brazemire::gantrel
