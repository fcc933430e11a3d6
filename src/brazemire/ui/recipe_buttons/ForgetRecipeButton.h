#pragma once

#include "brazemire/data/ids/RecipeID.h"
#include "engine/EditorButton.h"
#include "engine/Signal.h"

#include <memory>
#include <optional>

namespace brazemire {

class Chef;
class Player;

/// Makes a chef forget one recipe once the player has confirmed it, then saves. The chef keeps its copy of the
/// recipe with its power, so learning it again brings both back.
class ForgetRecipeButton final : public engine::EditorButton {
public:
    static constexpr const char* kClassPath = "brazemire.ui.recipe_buttons.ForgetRecipeButton";
    static constexpr const char* kTitle = "Are you sure?";
    static constexpr const char* kQuestion = "Are you sure you want to forget this recipe?";
    static constexpr const char* kYes = "Yes";
    static constexpr const char* kNo = "No";

    void setup(std::shared_ptr<Chef> chef, const RecipeID& recipeID, std::shared_ptr<Player> player);
    const std::optional<RecipeID>& getRecipeID() const { return _recipeID; }

    /// Asks the player whether to forget the recipe.
    void askToForget();
    /// Forgets and saves, once per set-up.
    void forgetRecipe();

    /// Emitted after a recipe has been forgotten and the player's data saved.
    engine::Signal<> signalOnClicked;

protected:
    void onStart() override;

private:
    std::shared_ptr<Chef> _chef;
    std::optional<RecipeID> _recipeID;
    std::shared_ptr<Player> _player;
};

} // namespace brazemire
