#pragma once

#include "engine/EditorButton.h"

#include <functional>
#include <memory>

namespace brazemire::gantrel {
class SceneComponent;
}

namespace brazemire {

class Chef;
class Player;
class Recipe;

/// Opens the recipe upgrade for a player, a chef and one of the chef's recipes. The screen that places the
/// button says how the upgrade screen is made, so the button depends on no screen of its own.
class UpgradeRecipeButton final : public engine::EditorButton {
public:
    static constexpr const char* kClassPath = "brazemire.ui.recipe_buttons.UpgradeRecipeButton";
    static constexpr double kEnterSeconds = 0.7;
    static constexpr const char* kOpenSound = "audio/sfx/button_default";

    /// What the upgrade screen is opened for. A missing chef or recipe is the screen's to choose; the
    /// screen calls `onUpgradeSuccessful` after each upgrade when it is set.
    struct Request {
        std::shared_ptr<Player> player;
        std::shared_ptr<Chef> chef;
        std::shared_ptr<Recipe> recipe;
        std::function<void()> onUpgradeSuccessful;
    };
    using SceneFactory = std::function<std::shared_ptr<gantrel::SceneComponent>(const Request&)>;

    void setup(std::shared_ptr<Player> player, std::shared_ptr<Recipe> recipe);
    void setCurrentChef(std::shared_ptr<Chef> chef) { _chef = std::move(chef); }
    void setToCallOnUpgradeSuccessful(std::function<void()> callback) { _onUpgradeSuccessful = std::move(callback); }
    void setSceneFactory(SceneFactory factory) { _sceneFactory = std::move(factory); }
    void removeAssignedRecipe() { _recipe.reset(); }

    const std::shared_ptr<Recipe>& getRecipe() const { return _recipe; }
    const std::shared_ptr<Chef>& getChef() const { return _chef; }

    /// Pushes the upgrade screen over the current one.
    void showUpgradeScreen();

protected:
    void onStart() override;

private:
    std::shared_ptr<Player> _player;
    std::shared_ptr<Recipe> _recipe;
    std::shared_ptr<Chef> _chef;
    std::function<void()> _onUpgradeSuccessful;
    SceneFactory _sceneFactory;
};

} // namespace brazemire
