/*
 * Gives screen controllers their shared helpers, each of which finds what it needs from the
 * controller's place in the entity tree. The layout is looked up through the parents, and the
 * scene manager and audio player on the root, so before the controller is on an entity these
 * lookups give null and playSound does nothing.
 */
#include "gantrel/scenes/SceneComponent.h"

#include "engine/Entity.h"
#include "engine/SceneLayout.h"
#include "engine/Sprite.h"
#include "gantrel/audio/AudioPlayer.h"
#include "gantrel/scenes/SceneManager.h"
#include "gantrel/utils/MiscUtils.h"

#include <typeinfo>

namespace brazemire::gantrel {

std::string SceneComponent::className() const {
    // typeid on the dereferenced object gives the most derived class, so a subclass gets its own
    // name without overriding this.
    return MiscUtils::getClassName(typeid(*this));
}

std::shared_ptr<engine::SceneLayout> SceneComponent::layout() const {
    const engine::Entity* entity = entityPointer();
    return entity != nullptr ? entity->getComponentFromParents<engine::SceneLayout>() : nullptr;
}

std::shared_ptr<SceneManager> SceneComponent::sceneManager() const {
    engine::Entity* entity = entityPointer();
    return entity != nullptr ? engine::getRootComponent<SceneManager>(*entity) : nullptr;
}

std::shared_ptr<engine::ScriptRunner> SceneComponent::callWithDelay(double seconds, std::function<void()> action) {
    return MiscUtils::callWithDelay(entityPointer(), std::move(action), seconds);
}

void SceneComponent::onDispose() {
    engine::Component::onDispose();
    _assignedScene.reset();
    // Openers' listeners go with the controller: a closed screen can no longer tell anyone it closed.
    signalOnSceneClosed.disconnectAll();
}

engine::Sprite* SceneComponent::placedSprite(std::string_view name) const {
    const auto placed = layout();
    const auto entity = placed ? placed->findEntity(name) : nullptr;
    if (!entity) {
        return nullptr;
    }
    // The entity's own sprite wins over its children's. The pointer returned is not owned, so it
    // must not be kept beyond the placed object's life.
    if (entity->sprite() != nullptr) {
        return entity->sprite();
    }
    return entity->getComponentFromChildren<engine::Sprite>().get();
}

void SceneComponent::playSound(const std::string& path) const {
    if (engine::Entity* entity = entityPointer()) {
        if (auto audio = engine::getRootComponent<AudioPlayer>(*entity)) {
            audio->playAudio(path);
        }
    }
}

} // namespace brazemire::gantrel
