#include "pallimo/utils/CreatorUtils.h"

#include "engine/Entity.h"
#include "engine/LayoutBuilder.h"
#include "engine/LayoutDocument.h"
#include "engine/LayoutObject.h"
#include "engine/SceneLayout.h"
#include "engine/Sprite.h"
#include "gantrel/debug/Debug.h"
#include "gantrel/utils/EntityTools.h"
#include "gantrel/utils/MiscUtils.h"

#include <string>

namespace brazemire::pallimo {

std::shared_ptr<engine::Entity> CreatorUtils::spawnCreatorObject(engine::SceneLayout& layout, std::string_view name) {
    engine::Entity* host = layout.entityPointer();
    auto builder = host != nullptr ? engine::getRootComponent<engine::LayoutBuilder>(*host) : nullptr;
    if (!builder) {
        return nullptr;
    }
    for (const auto& layer : layout.document().layers()) {
        for (std::size_t place = 0; place < layer.objects.size(); ++place) {
            if (layer.objects[place].name != name) {
                continue;
            }
            auto layerEntity = layout.layer(layer.name);
            if (!layerEntity) {
                return nullptr;
            }
            auto copy = builder->buildObject(layer.objects[place], layout, *layerEntity);
            if (copy) {
                gantrel::EntityTools::moveChildToIndex(*copy, static_cast<int>(place));
            }
            return copy;
        }
    }
    gantrel::Debug::logWarning("No layer of " + layout.name() + " places " + std::string(name));
    return nullptr;
}

void CreatorUtils::replaceTemporaryCreatorSprite(engine::Entity& entity) {
    engine::Sprite* placeholder = entity.sprite();
    if (placeholder == nullptr) {
        return;
    }
    auto marker = std::make_shared<engine::Sprite>();
    marker->setXY(placeholder->x + placeholder->anchorX, placeholder->y + placeholder->anchorY);
    if (auto removed = entity.removeComponent(engine::Sprite::kKind)) {
        removed->dispose();
    }
    entity.addComponent(marker);
}

void CreatorUtils::addButMaintainGlobalPosition(engine::Sprite& sprite, engine::Entity& newParent) {
    engine::Entity* moved = sprite.entityPointer();
    engine::Sprite* parentSprite = newParent.sprite();
    if (moved == nullptr || parentSprite == nullptr) {
        return;
    }
    const engine::Point before = gantrel::MiscUtils::getGlobalCoordinates(sprite);
    const engine::Point parentAt = gantrel::MiscUtils::getGlobalCoordinates(*parentSprite);
    newParent.addChild(moved->shared_from_this());
    sprite.setXY(before.x + sprite.anchorX - parentAt.x, before.y + sprite.anchorY - parentAt.y);
}

} // namespace brazemire::pallimo
