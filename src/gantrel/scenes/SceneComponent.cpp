#include "gantrel/scenes/SceneComponent.h"

#include "engine/Entity.h"
#include "engine/SceneLayout.h"
#include "gantrel/scenes/SceneManager.h"
#include "gantrel/utils/MiscUtils.h"

#include <typeinfo>

namespace brazemire::gantrel {

std::string SceneComponent::className() const {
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

} // namespace brazemire::gantrel
