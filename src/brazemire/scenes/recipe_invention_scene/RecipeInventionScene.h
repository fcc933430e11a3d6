#pragma once

#include "brazemire/scenes/recipe_invention_scene/RecipeInventionRules.h"
#include "engine/Connection.h"
#include "engine/Geometry.h"
#include "engine/PointerEvent.h"
#include "engine/Signal.h"
#include "gantrel/scenes/SceneComponent.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::engine {
class FillSprite;
class ImageSprite;
class TextSprite;
} // namespace brazemire::engine

namespace brazemire::animated_sprite {
class AnimatedSprite;
}

namespace brazemire::pallimo::creator {
class ButtonWithText;
}

namespace brazemire {

class Chef;
class ChefSelectionButton;
class GuideLayerManager;
class InventorySection;
class InventorySlot;
class Player;
class PickedIngredientIcon;
class Recipe;

/// Where a chef invents recipes: the player drags three to five ingredients from a page of the inventory into
/// the pot, watches the chance, and presses Go; the pot plays a short reveal and the result opens over it.
/// From Go until the result has closed the screen takes no input, so nothing rolls twice or leaves mid-reveal.
class RecipeInventionScene final : public gantrel::SceneComponent {
public:
    static constexpr int kChefButtons = 10;
    static constexpr int kPotPlaces = 5;
    static constexpr double kPickedScaleIncrease = 0.08;
    static constexpr double kTutorialDelaySeconds = 0.25;
    static constexpr double kAllFullDelaySeconds = 0.5;
    static constexpr double kEnterSeconds = 0.7;
    static constexpr double kOverlayMargin = 25;
    static constexpr double kOverlayAlpha = 0.75;
    static constexpr double kPotSlideSeconds = 0.5;
    static constexpr double kPercentFadeSeconds = 0.25;
    static constexpr double kClinksAtSeconds = 0.2;
    static constexpr double kOpenAtSeconds = 1.5;
    static constexpr double kOutcomeSoundAtSeconds = 2;
    static constexpr double kResultAtSeconds = 3;
    static constexpr const char* kAllCategory = "all";
    static constexpr const char* kAllFullTitle = "CAN'T INVENT!";
    static constexpr const char* kAllFullMessage =
        "All your chefs' recipe slots are full! You can increase the recipe limit!\n\n(1) Use Brain Booster "
        "Training!\n(2) Recruit more chefs!\n(3) Or forget old recipes!";
    static constexpr const char* kUpgradeTutorial = "base_upgrade";

    RecipeInventionScene(std::shared_ptr<Player> player, std::shared_ptr<Chef> startingChef = nullptr);

    std::string className() const override { return "RecipeInventionScene"; }

    /// Emitted with the player once the screen has closed and given back what the pot held.
    engine::Signal<const std::shared_ptr<Player>&> signalOnRecipeInventionSceneClosed;
    /// Emitted once per recipe learned here, with the recipe and its chef.
    engine::Signal<const std::shared_ptr<Recipe>&, const std::shared_ptr<Chef>&> signalOnRecipeInvented;

    void onGoButtonClicked();
    void onCloseButtonClicked();
    /// Puts one unit of the slot into the pot, as a drop on the pot does.
    void onIconClicked(const std::shared_ptr<InventorySlot>& slot);
    void onClickedPickedIcon(const std::shared_ptr<InventorySlot>& slot);
    const RecipeInventionRules* rules() const { return _rules.get(); }
    bool isRevealing() const { return _isRevealing; }

protected:
    void onStart() override;
    void onUpdate(double elapsedSeconds) override;
    void onDispose() override;

private:
    std::vector<std::shared_ptr<InventorySlot>> fetchIngredientList(bool keepZero) const;
    void makeRules();
    void setupChefButtons();
    void setupInventorySection();
    void setupButtons();
    void setupPointerListeners();
    void buildOverlay();
    void pickTheFirstValidChef(const std::shared_ptr<Chef>& preferred);
    void moveBorderTo(const ChefSelectionButton& button);
    void onChefSelected(ChefSelectionButton& button, const std::shared_ptr<Chef>& chef);
    void onSelectedCategory(const std::string& name);
    void onIconPressed(const std::shared_ptr<InventorySlot>& slot);
    void onPointerReleased(const engine::PointerEvent& event);
    void layOutPot();
    void updatePercentLabel();
    void updateGoButtonStatus();
    void onClearButtonClicked();
    void rebuildInventoryPage(bool keepZero, bool deferredReveal);
    void playRevealSequence(bool success, const std::shared_ptr<Chef>& chef);
    void showResult(bool success, const std::shared_ptr<Chef>& chef, const std::shared_ptr<Recipe>& target);
    void onFinishedReveal();
    void onResultsSceneClosed();
    void closeScene();
    bool takesInput() const;
    bool tutorialCleared(const std::string& sectionID) const;

    std::shared_ptr<Player> _player;
    std::shared_ptr<Chef> _startingChef;
    std::unique_ptr<RecipeInventionRules> _rules;
    std::string _currentIngredientType = kAllCategory;
    std::shared_ptr<InventorySection> _inventorySection;
    std::shared_ptr<InventorySlot> _iconPressed;
    std::optional<double> _startingScale;
    std::vector<std::shared_ptr<ChefSelectionButton>> _chefButtons;
    std::vector<std::shared_ptr<PickedIngredientIcon>> _pickedIcons;
    std::shared_ptr<engine::ImageSprite> _draggingIcon;
    std::shared_ptr<pallimo::creator::ButtonWithText> _goButton;
    std::shared_ptr<engine::TextSprite> _percentLabel;
    std::shared_ptr<animated_sprite::AnimatedSprite> _potAnimation;
    double _potAnimationInitXPos = 0;
    std::shared_ptr<engine::FillSprite> _resultsBGOverlay;
    std::shared_ptr<GuideLayerManager> _guideLayerManager;
    engine::Connection _backButtonSC;
    engine::Connection _pointerUpSC;
    engine::Connection _pointerDownSC;
    engine::Connection _pointerMoveSC;
    std::optional<engine::Point> _pointer;
    bool _isRevealing = false;
    bool _closed = false;
};

} // namespace brazemire
