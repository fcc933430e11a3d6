#pragma once

#include "brazemire/data/ids/ChefID.h"
#include "brazemire/scenes/chef_management_scene/ChefManagementTab.h"
#include "brazemire/ui/recipe_buttons/UpgradeRecipeButton.h"
#include "engine/Geometry.h"
#include "pallimo/utils/NavigationSwipeType.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace brazemire::engine {
class TextSprite;
}

namespace brazemire::gantrel {
class SceneComponent;
}

namespace brazemire {

class Chef;
class Player;
class Recipe;
class RecipeIcon;

/// The recipes tab of chef management: the shown chef's current recipes four to a page, each with its
/// picture, name, power and upgrade button, and the chef's learned recipes counted against its slots. A tap on
/// a picture opens the recipe's details, a tap on an upgrade button the upgrade; both are found by position,
/// since the taps come through the scene's swiper.
class ChefRecipeLibraryTab final : public ChefManagementTab {
public:
    static constexpr int kSlotsPerPage = 4;
    static constexpr double kIconScale = 0.7;
    static constexpr double kPressSeconds = 0.1;
    static constexpr double kOpenDelaySeconds = 0.2;
    static constexpr double kPopUpSeconds = 0.7;
    static constexpr const char* kPageSound = "audio/sfx/button_default";
    static constexpr const char* kDetailsSound = "audio/sfx/button_choose";
    static constexpr const char* kLearnedRecipesLabel = "learned_recipes_label";

    /// Makes the details screen of a recipe for a chef; null when the game has none to show.
    using DetailsSceneFactory = std::function<std::shared_ptr<gantrel::SceneComponent>(
        const std::shared_ptr<Player>& player, const std::shared_ptr<Recipe>& recipe,
        const std::shared_ptr<Chef>& chef)>;

    ChefRecipeLibraryTab(std::shared_ptr<Player> player, ChefID chefID);

    void show() override;
    void hide() override;
    void onUpArrowClicked(const engine::PointerEvent& event) override;
    void onDownArrowClicked(const engine::PointerEvent& event) override;

    /// A vertical swipe turns the page; no axis is a tap where the pointer was released (view pixels).
    void onSwipeEvent(std::optional<pallimo::NavigationSwipeType> axis, int direction, engine::Point pointer = {});
    /// Lists another chef, from the first page.
    void updateCurrentChefID(const ChefID& chefID);
    /// Reads the chef's recipes again and lays them out from the first page, every filled slot shown.
    void updateDetails();
    void setPlayer(std::shared_ptr<Player> player) { _player = std::move(player); }
    void onUpgradeSuccessful();
    void onRecipeDetailsSceneClosed();

    void goToPreviousPage();
    void goToNextPage();
    void updateRecipeIcons(const std::vector<std::shared_ptr<Recipe>>& recipes, bool showAll);
    void showRecipeIcons();
    void hideRecipeIcons();
    void updateLearnedRecipesLabel();

    /// How the screens this tab opens are made; the scene hands them in.
    void setDetailsSceneFactory(DetailsSceneFactory factory) { _detailsSceneFactory = std::move(factory); }
    void setUpgradeSceneFactory(UpgradeRecipeButton::SceneFactory factory) {
        _upgradeSceneFactory = std::move(factory);
    }

    int getPage() const { return _page; }
    const ChefID& getCurrentChefID() const { return _currentChefID; }

protected:
    void onStart() override;

private:
    struct Slot {
        std::shared_ptr<RecipeIcon> icon;
        std::shared_ptr<engine::Sprite> picture;
        std::shared_ptr<engine::TextSprite> nameLabel;
        std::shared_ptr<engine::TextSprite> powerLabel;
        std::shared_ptr<engine::Sprite> powerIcon;
        std::shared_ptr<UpgradeRecipeButton> upgradeButton;
        std::shared_ptr<engine::Sprite> upgradeButtonPicture;
    };

    void findSlots();
    std::shared_ptr<Chef> currentChef() const;
    std::vector<std::shared_ptr<Recipe>> readRecipes() const;
    void setSlotVisible(const Slot& slot, bool visible) const;
    void relayOnSamePage();
    void playPressed(const std::shared_ptr<engine::Sprite>& picture);
    void openRecipeDetails(const std::shared_ptr<Recipe>& recipe);
    void playSound(const char* sound) const;

    std::shared_ptr<Player> _player;
    ChefID _currentChefID;
    std::vector<std::shared_ptr<Recipe>> _recipeList;
    int _page = 0;
    std::vector<Slot> _slots;
    std::shared_ptr<engine::TextSprite> _learnedRecipesLabel;
    DetailsSceneFactory _detailsSceneFactory;
    UpgradeRecipeButton::SceneFactory _upgradeSceneFactory;
};

} // namespace brazemire
