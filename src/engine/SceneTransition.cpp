/*
 * Gives a transition one sprite to animate for a whole scene, adding an empty one to a live entity
 * that has none.
 */
#include "engine/SceneTransition.h"

#include "engine/Entity.h"
#include "engine/Sprite.h"

namespace brazemire::engine {

std::shared_ptr<Sprite> SceneTransition::containerSprite(Entity& scene) {
    if (auto sprite = scene.getComponent<Sprite>()) {
        return sprite;
    }
    if (scene.isDisposed()) {
        return nullptr;
    }
    auto container = std::make_shared<Sprite>();
    scene.addComponent(container);
    return container;
}

} // namespace brazemire::engine
