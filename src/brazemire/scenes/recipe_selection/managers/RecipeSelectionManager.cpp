/*
 * Keeps the player's current choice and hands it back one time. A card press arrives in two calls,
 * first the recipe, which unlocks the continue button, then the card, which becomes the only
 * raised one and fills the scene's details. Continuing passes the chef to the battle, calls back
 * with the recipe and closes the scene. Scene, battle and card are held weakly, so each is locked
 * and tested before use.
 */
#include "brazemire/scenes/recipe_selection/managers/RecipeSelectionManager.h"

#include "brazemire/scenes/kitchen_arena/managers/BattleManager.h"
#include "brazemire/scenes/kitchen_arena/objects/Battler.h"
#include "brazemire/scenes/kitchen_arena/objects/BattlerGroup.h"
#include "brazemire/scenes/recipe_selection/RecipeSelectionContainer.h"
#include "brazemire/scenes/recipe_selection/RecipeSelectionScene.h"
#include "brazemire/scenes/recipe_selection/creator_objects/ui/RecipeCardUI.h"
#include "engine/Entity.h"
#include "engine/SceneLayout.h"
#include "gantrel/scenes/SceneManager.h"
#include "pallimo/creator/ui/ButtonWithText.h"

namespace brazemire {

namespace {

std::shared_ptr<engine::SceneLayout> layoutOf(engine::Entity* entity) {
    return entity ? entity->getComponentFromParents<engine::SceneLayout>() : nullptr;
}

} // namespace

RecipeSelectionManager::RecipeSelectionManager(std::weak_ptr<RecipeSelectionScene> scene,
                                               std::weak_ptr<BattleManager> battleManager,
                                               RecipeChosen toCallOnSelectedRecipe)
    : _recipeSelectionScene(std::move(scene)), _battleManager(std::move(battleManager)),
      _toCallOnSelectedRecipe(std::move(toCallOnSelectedRecipe)) {}

void RecipeSelectionManager::onStart() {
    // A chef set by onSwitchedChefs() before the start is kept; otherwise the first battler of the
    // player's group supplies the default.
    if (_currentSelectedChef) {
        return;
    }
    if (auto battle = _battleManager.lock()) {
        if (auto group = battle->get_playerBattlerGroup(); group && !group->get_battlerArray().empty()) {
            _currentSelectedChef = group->get_battlerArray().front()->get_chef();
        }
    }
}

void RecipeSelectionManager::setCurrentlySelectedRecipe(const std::shared_ptr<Recipe>& recipe) {
    // Stored before the button is looked up, so the choice holds even when no layout or button is
    // found.
    _currentlySelectedRecipe = recipe;
    auto layout = layoutOf(entityPointer());
    auto button = layout ? layout->find<pallimo::creator::ButtonWithText>("continue_button") : nullptr;
    if (!button) {
        return;
    }
    if (recipe) {
        if (engine::Entity* entity = button->entityPointer(); entity && entity->sprite()) {
            entity->sprite()->setVisible(true);
        }
        button->enableClicking();
    } else {
        // Without a recipe the button only stops taking clicks; its visibility is left as it is.
        button->disableClicking();
    }
}

void RecipeSelectionManager::onRecipeCardClicked(RecipeCardUI& card) {
    if (auto layout = layoutOf(entityPointer())) {
        for (const auto& other : layout->findAll<RecipeCardUI>()) {
            // The pressed card is skipped, so pressing a raised card again leaves it raised
            // instead of dropping and lifting it.
            if (other.get() != &card) {
                other->deselect();
            }
        }
    }
    card.select();
    if (auto scene = _recipeSelectionScene.lock(); scene && card.get_currentRecipeData()) {
        scene->updateRecipeDetails(*card.get_currentRecipeData());
    }
    // Has to follow select() and precede the status update, which reads this card and its selected
    // flag.
    _selectedCard = std::static_pointer_cast<RecipeCardUI>(card.shared_from_this());
    updateUseButtonStatus();
}

void RecipeSelectionManager::onSwitchedChefs(const std::shared_ptr<Chef>& chef) {
    if (auto layout = layoutOf(entityPointer())) {
        if (auto strip = layout->find<RecipeSelectionContainer>("recipe_selection_container")) {
            strip->resetPosition();
        }
    }
    updateUseButtonStatus();
    // This is the chef that onContinueButtonClicked() later gives to the battle.
    _currentSelectedChef = chef;
}

void RecipeSelectionManager::updateUseButtonStatus() {
    auto scene = _recipeSelectionScene.lock();
    if (!scene) {
        return;
    }
    auto card = _selectedCard.lock();
    // A card that is gone, lowered or disabled turns the button off.
    scene->enableButton(card && card->get_isSelected() && !card->get_isDisabled());
}

void RecipeSelectionManager::onContinueButtonClicked() {
    auto battle = _battleManager.lock();
    auto button = [this]() -> std::shared_ptr<pallimo::creator::ButtonWithText> {
        auto layout = layoutOf(entityPointer());
        return layout ? layout->find<pallimo::creator::ButtonWithText>("continue_button") : nullptr;
    }();
    // A missing button does not block the call, but one that has clicking disabled does. After the
    // first hand-back the function is empty, so a second click ends here.
    if (!_currentlySelectedRecipe || !_toCallOnSelectedRecipe || (button && !button->getClickingEnableStatus())) {
        return;
    }
    if (battle) {
        // Done before the callback, so the battle already has the chef when the recipe arrives.
        battle->setupChefPlayerActor(_currentSelectedChef);
    }
    // Moved out first: the arena may dispose this scene from inside the call.
    auto toCall = std::move(_toCallOnSelectedRecipe);
    // A moved-from std::function has no guaranteed state; clearing it makes hasHandedBack()
    // reliable.
    _toCallOnSelectedRecipe = nullptr;
    // Recipe, scene and scene manager are fetched into locals before the call, because onDispose()
    // may clear the members while it runs.
    auto recipe = _currentlySelectedRecipe;
    auto scene = _recipeSelectionScene.lock();
    auto scenes = entityPointer() ? engine::getRootComponent<gantrel::SceneManager>(*entityPointer()) : nullptr;
    toCall(recipe);
    if (scene && scenes) {
        scenes->closeScene(*scene);
    }
}

void RecipeSelectionManager::onDispose() {
    _toCallOnSelectedRecipe = nullptr;
    _currentlySelectedRecipe.reset();
    _currentSelectedChef.reset();
    RecipeCardChooser::onDispose();
}

} // namespace brazemire
