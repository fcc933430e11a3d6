#pragma once

#include "brazemire/scenes/recipe_library_scene/RecipeLibraryScene.h"
#include "brazemire/ui/recipe_buttons/UpgradeRecipeButton.h"

#include <memory>

namespace brazemire::gantrel {
class SceneComponent;
}

namespace brazemire {

class Chef;
class Player;
class Recipe;
class RecipeInventionScene;

/// How the home base's screens make the pop-ups they lead into one another: the upgrade from any upgrade
/// button, a recipe's details (whose upgrade button leads on), and the invention with its listeners. The
/// screens that open these cannot name one another's libraries, so the base hands them these makers.
class BasePopUps {
public:
    /// The upgrade for what the button was given; the button's success callback hears every upgrade.
    static std::shared_ptr<gantrel::SceneComponent> makeUpgradeScene(const UpgradeRecipeButton::Request& request);
    static UpgradeRecipeButton::SceneFactory upgradeSceneFactory() { return &BasePopUps::makeUpgradeScene; }

    /// A recipe's details for a chef (none: the first who knows it), its upgrade button leading on.
    static std::shared_ptr<gantrel::SceneComponent> makeDetailsScene(const std::shared_ptr<Player>& player,
                                                                     const std::shared_ptr<Recipe>& recipe,
                                                                     const std::shared_ptr<Chef>& chef);

    /// The invention for a player and a chef (none: the screen lets the player pick), telling the listeners.
    static std::shared_ptr<RecipeInventionScene> makeInventionScene(const std::shared_ptr<Player>& player,
                                                                    const std::shared_ptr<Chef>& chef,
                                                                    RecipeLibraryScene::InventionListeners listeners);
    static RecipeLibraryScene::InventionSceneMaker inventionSceneMaker();
};

} // namespace brazemire
