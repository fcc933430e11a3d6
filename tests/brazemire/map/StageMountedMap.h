#pragma once

#include "brazemire/map/WorldTiledMap.h"
#include "engine/Entity.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "tiled/TiledMapRenderer.h"

#include <memory>

namespace brazemire {

/// Hangs a world map under a layer fitted to the stage, as a scene's layout holds it, and puts its renderer on
/// the root; the renderer.
inline std::shared_ptr<tiled::TiledMapRenderer> mountOnStage(engine::Runtime& run,
                                                             const std::shared_ptr<WorldTiledMap>& map) {
    auto& root = *run.root();
    auto layer = std::make_shared<engine::Sprite>();
    layer->setScale(run.stage().scale());
    layer->setXY(run.stage().designOrigin().x, run.stage().designOrigin().y);
    auto layerEntity = engine::Entity::create("main_layer");
    layerEntity->addComponent(layer);
    root.addChild(layerEntity);
    auto mapEntity = engine::Entity::create("map");
    mapEntity->addComponent(map);
    layerEntity->addChild(mapEntity);
    auto renderer = std::make_shared<tiled::TiledMapRenderer>(map);
    auto rendererEntity = engine::Entity::create("renderer");
    rendererEntity->addComponent(renderer);
    root.addChild(rendererEntity);
    return renderer;
}

} // namespace brazemire
