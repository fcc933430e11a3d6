#include "brazemire/scenes/recipe_invention_scene/InventionChefSelectionButton.h"

#include "brazemire/objects/chef/Chef.h"
#include "brazemire/scenes/notification_scene/NotificationScene.h"
#include "engine/Entity.h"
#include "gantrel/scenes/SceneComponent.h"
#include "gantrel/scenes/SceneManager.h"

namespace brazemire {

void InventionChefSelectionButton::onButtonClicked(const engine::PointerEvent& event) {
    const auto& chef = getAssignedChef();
    engine::Entity* own = entityPointer();
    if (!chef || own == nullptr) {
        return;
    }
    // Only the screen on top answers: a tap must not reach a screen that a message or the reveal covers.
    auto scenes = engine::getRootComponent<gantrel::SceneManager>(*own);
    auto screen = own->getComponentFromParents<gantrel::SceneComponent>();
    if (!scenes || !screen || !scenes->isTopScene(*screen)) {
        return;
    }
    if (!chef->canLearnMoreRecipes()) {
        NotificationScene::showNotificationScene(*own, kFullTitle, kFullMessage, "OK");
        return;
    }
    ChefSelectionButton::onButtonClicked(event);
}

} // namespace brazemire
