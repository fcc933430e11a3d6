/*
 * Runs the base start, then hands the marker's entity, if it has one, to the helper that replaces
 * its layout picture.
 */
#include "pallimo/creator/ui/CreatorMarker.h"

#include "engine/Entity.h"
#include "pallimo/utils/CreatorUtils.h"

namespace brazemire::pallimo::creator {

void CreatorMarker::onStart() {
    engine::EditorObject::onStart();
    if (engine::Entity* entity = entityPointer()) {
        CreatorUtils::replaceTemporaryCreatorSprite(*entity);
    }
}

} // namespace brazemire::pallimo::creator
