/*
 * Divides a stage x by the layout's scale and takes off half the spare width: a stage 2400 wide at
 * scale 2 over a layout 1000 wide has 200 spare units, so stage x 0 becomes -100.
 */
#include "brazemire/tools/StageUtils.h"

#include "engine/Entity.h"
#include "engine/SceneLayout.h"
#include "engine/Stage.h"

namespace brazemire {

double StageUtils::convertViewportToSceneCoordinates(double stageX, const engine::SceneLayout& layout) {
    engine::Entity* host = layout.entityPointer();
    auto stage = host != nullptr ? engine::getRootComponent<engine::Stage>(*host) : nullptr;
    const double stageWidth = stage ? stage->outputSize().width : 0;
    const double letterbox = stageWidth / layout.scaleX - layout.naturalWidth();
    return stageX / layout.scaleX - letterbox / 2;
}

} // namespace brazemire
