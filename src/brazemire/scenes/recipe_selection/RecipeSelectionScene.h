/*
 * Declares the recipe selection scene, its layout and timing constants, and the state it keeps
 * between input events. The public methods are the entry points for tabs, cards, the continue
 * button and the manager; the private ones are setup steps that onStart runs in order, and helpers
 * for filling cards. Chefs, tabs and the manager are shared, the battle is only observed, and
 * sprites are borrowed.
 */
#pragma once

#include "brazemire/scenes/recipe_selection/managers/RecipeSelectionManager.h"
#include "engine/PointerEvent.h"
#include "gantrel/scenes/SceneComponent.h"

#include <memory>
#include <vector>

namespace brazemire::engine {
class ScriptRunner;
class Sprite;
class TextSprite;
} // namespace brazemire::engine

namespace brazemire {

class Battler;
class BattleManager;
class Chef;
class ChefSelectionButton;
class IngredientIcon;
class Recipe;
class RecipeCardUI;

/// Where the player picks, at the start of each round, which chef cooks and which of that chef's recipes.
/// It has no way out but a choice: the chosen recipe goes back to the arena once, and the scene closes.
class RecipeSelectionScene final : public gantrel::SceneComponent {
public:
    // A separate constant from RecipeSelectionRules::kCardCount with the same value; change both
    // together, as that class works out how many cards show.
    static constexpr int kCardCount = 20;
    static constexpr int kChefTemplateCount = 10;
    static constexpr int kIngredientIconCount = 5;
    static constexpr double kCardsDelaySeconds = 0.25;
    // Multiplied by the card's index during the first fill, so card 2 waits 0.7 seconds.
    static constexpr double kCardStaggerSeconds = 0.35;
    static constexpr double kTutorialDelaySeconds = 1;
    // Cards with an index below this are made visible by fillCard and play the entrance on the
    // first fill.
    static constexpr int kAnimatedCards = 4;
    static constexpr double kCardGap = 20;
    static constexpr double kCardInset = 25;
    static constexpr double kCardOverlap = 35;
    static constexpr double kIngredientScale = 0.5;
    static constexpr double kThemeLabelGap = 5;
    // Passed as a negative offset, to lift the border to where the pressed tab will rest.
    static constexpr double kTabPressDepth = 10;
    /// Where the tutorial arrow points: the top of the first card.
    static constexpr double kArrowX = 137;
    static constexpr double kArrowY = 255;
    static constexpr const char* kChooseSound = "audio/sfx/button_choose";
    static constexpr const char* kUseSound = "audio/sfx/button_default";
    static constexpr const char* kFirstTutorial = "battle1_recipeselection";
    static constexpr const char* kSecondTutorial = "battle2_recipeselection";
    static constexpr const char* kSecondResultsTutorial = "battle2_resultscreen";
    // Compared with the chosen recipe's ID string, so it must match that ID exactly.
    static constexpr const char* kTutorialRecipe = "pan_seared_foie_gras_with_figs_and_port";

    RecipeSelectionScene(std::weak_ptr<BattleManager> battleManager, std::shared_ptr<Battler> playerBattler,
                         RecipeSelectionManager::RecipeChosen toCallOnSelectedRecipe);

    void updateRecipeDetails(const Recipe& recipe);
    void enableButton(bool shown);
    void onChefSelected(ChefSelectionButton& tab, const std::shared_ptr<Chef>& chef);
    void onClickedRecipeCard();
    void onContinueButtonClicked(const engine::PointerEvent& event);
    // isInitialSetUp places the cards in their row and staggers their filling; reset deselects and
    // hides them before they are filled again.
    void updateRecipeCards(const Battler& battler, bool isInitialSetUp, bool reset);
    std::shared_ptr<Chef> getStartingChef() const;

    const std::shared_ptr<Chef>& currentSelectedChef() const { return _currentSelectedChef; }
    const std::shared_ptr<RecipeSelectionManager>& manager() const { return _recipeSelectionManager; }
    const std::vector<std::shared_ptr<ChefSelectionButton>>& chefTabs() const { return _chefTabs; }
    /// The placed card of that index, from 0; null when the layout lacks it.
    std::shared_ptr<RecipeCardUI> card(int index) const;
    // Stays false until the chef tabs have been set up in onStart.
    bool allowsUsedRecipes() const { return _allowUsedRecipes; }

protected:
    void onStart() override;
    void onDispose() override;

private:
    void setupRecipeSelectionManager();
    void setupButtons();
    void createChefInstanceDetailObjects();
    void setupThemeTagLabels();
    void setupChefIconButtons();
    void setupJudgeIcons();
    void setupChefSelectionContainer();
    void hideRecipeCards();
    void setupIngredientIcons();
    void setupRecipeCards();
    void runTutorialStep();
    bool someoneKnowsTutorialRecipe() const;
    // The default offset suits a tab at rest.
    void updateChefSelectionBorderPosition(const ChefSelectionButton& tab, double verticalOffset = 0);
    void updateTagsList(const Recipe& recipe);
    void updateIngredientIcons(const Recipe& recipe);
    void fillCard(RecipeCardUI& card, int index, const Battler& battler, const std::shared_ptr<Recipe>& recipe,
                  bool isInitialSetUp);
    void stopPendingFills();
    void hideTutorialArrow();
    std::shared_ptr<Battler> battlerOf(const Chef& chef) const;
    engine::TextSprite* label(const char* name) const;

    // Weak, so the scene does not keep the battle alive; each user must lock it and allow for
    // null.
    std::weak_ptr<BattleManager> _battleManager;
    std::shared_ptr<Battler> _playerBattler;
    // Empty once setupRecipeSelectionManager has moved it into the manager.
    RecipeSelectionManager::RecipeChosen _toCallOnSelectedRecipe;
    std::shared_ptr<RecipeSelectionManager> _recipeSelectionManager;
    std::shared_ptr<Chef> _currentSelectedChef;
    // Holds finished runners too, until stopPendingFills clears the list.
    std::vector<std::shared_ptr<engine::ScriptRunner>> _fadeInAnimationScripts;
    // Without gaps, so it may hold fewer than kIngredientIconCount.
    std::vector<std::shared_ptr<IngredientIcon>> _ingredientIcons;
    std::vector<std::shared_ptr<ChefSelectionButton>> _chefTabs;
    // Both sprite pointers are borrowed from the layout's entities and stay null when the layout
    // lacks them.
    engine::Sprite* _chefSelectionBorder = nullptr;
    engine::Sprite* _useButton = nullptr;
    bool _allowUsedRecipes = false;
};

} // namespace brazemire
