/*
 * Builds pop-ups and connects what they have to report, but shows none of them: pushing a scene is
 * left to the caller. Makers are also handed on as values, so a scene built here can open the next
 * one without naming its type.
 */
#include "brazemire/scenes/base_scene/BasePopUps.h"

#include "brazemire/scenes/recipe_invention_scene/RecipeInventionScene.h"
#include "brazemire/scenes/recipe_library_scene/RecipeDetailsScene.h"
#include "brazemire/scenes/recipe_upgrade_scene/UpgradeRecipeScene.h"

namespace brazemire {

std::shared_ptr<gantrel::SceneComponent> BasePopUps::makeUpgradeScene(const UpgradeRecipeButton::Request& request) {
    auto upgrade = std::make_shared<UpgradeRecipeScene>(request.player, request.chef, request.recipe);
    if (request.onUpgradeSuccessful) {
        // The new scene itself is the owner of the connection, not whoever asked for it, so a
        // callback has to guard for itself the objects it captures.
        upgrade->signalOnUpgradeSuccessful.connect(*upgrade, request.onUpgradeSuccessful);
    }
    return upgrade;
}

std::shared_ptr<gantrel::SceneComponent> BasePopUps::makeDetailsScene(const std::shared_ptr<Player>& player,
                                                                      const std::shared_ptr<Recipe>& recipe,
                                                                      const std::shared_ptr<Chef>& chef) {
    auto details = std::make_shared<RecipeDetailsScene>(player, recipe, chef);
    // Without this the details would have no way to make the upgrade scene.
    details->setUpgradeSceneFactory(upgradeSceneFactory());
    return details;
}

std::shared_ptr<RecipeInventionScene> BasePopUps::makeInventionScene(const std::shared_ptr<Player>& player,
                                                                     const std::shared_ptr<Chef>& chef,
                                                                     RecipeLibraryScene::InventionListeners listeners) {
    auto invention = std::make_shared<RecipeInventionScene>(player, chef);
    if (listeners.onRecipeInvented) {
        invention->signalOnRecipeInvented.connect(*invention, std::move(listeners.onRecipeInvented));
    }
    if (listeners.onClosed) {
        // The closing is told once, whereas the connection for inventions above stays and hears
        // each one.
        invention->signalOnRecipeInventionSceneClosed.connectOnce(*invention, std::move(listeners.onClosed));
    }
    return invention;
}

RecipeLibraryScene::InventionSceneMaker BasePopUps::inventionSceneMaker() {
    // Captures nothing, so the maker can be kept for any length of time. The stated return type
    // turns the invention's pointer into one to the common base.
    return [](const std::shared_ptr<Player>& player, const std::shared_ptr<Chef>& chef,
              RecipeLibraryScene::InventionListeners listeners) -> std::shared_ptr<gantrel::SceneComponent> {
        return makeInventionScene(player, chef, std::move(listeners));
    };
}

} // namespace brazemire
