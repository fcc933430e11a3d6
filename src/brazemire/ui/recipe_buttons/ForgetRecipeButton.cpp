/*
 * Leads from a press on the button's picture to a question box and, on yes, to the chef forgetting
 * the recipe and the player's data being saved. The chef, recipe and player must be handed over
 * through setup first; until then a confirmed answer changes nothing.
 */
#include "brazemire/ui/recipe_buttons/ForgetRecipeButton.h"

#include "brazemire/managers/SaveManager.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/scenes/notification_scene/NotificationScene.h"
#include "engine/Entity.h"
#include "engine/Json.h"
#include "engine/Sprite.h"
#include "gantrel/debug/Debug.h"

namespace brazemire {

void ForgetRecipeButton::onStart() {
    engine::EditorButton::onStart();
    engine::Entity* owner = entityPointer();
    if (owner == nullptr) {
        return;
    }
    // The press is taken from the first sprite found among the children; without one, only a
    // direct call to askToForget opens the question.
    if (auto picture = owner->getComponentFromChildren<engine::Sprite>()) {
        picture->signalPointerUp.connect(*this, [this](const engine::PointerEvent&) { askToForget(); });
    }
}

void ForgetRecipeButton::setup(std::shared_ptr<Chef> chef, const RecipeID& recipeID, std::shared_ptr<Player> player) {
    _chef = std::move(chef);
    _recipeID = recipeID;
    _player = std::move(player);
}

void ForgetRecipeButton::askToForget() {
    engine::Entity* owner = entityPointer();
    if (owner == nullptr) {
        return;
    }
    // The answer comes after the box has closed; the button may be gone by then.
    const std::weak_ptr<engine::Component> self = weak_from_this();
    NotificationScene::showNotificationChoiceScene(
        *owner, kTitle, kQuestion, kYes,
        [self] {
            if (auto button = std::static_pointer_cast<ForgetRecipeButton>(self.lock())) {
                button->forgetRecipe();
            }
        },
        kNo, nullptr);
}

void ForgetRecipeButton::forgetRecipe() {
    if (!_recipeID || !_chef) {
        return;
    }
    _chef->forgetRecipeByID(*_recipeID);
    // Clearing the ID makes this work once per setup: a second yes stops at the check above. It
    // must come after the call that still uses the ID.
    _recipeID.reset();
    engine::Entity* owner = entityPointer();
    const auto saves = owner != nullptr ? engine::getRootComponent<SaveManager>(*owner) : nullptr;
    if (saves && _player) {
        // The save data is generated only now, after the chef has forgotten the recipe, so that it
        // is taken from the changed state.
        saves->savePlayerData(_player->generateSaveData());
    } else {
        gantrel::Debug::logError("A forgotten recipe could not be saved: no save manager or player");
    }
    // Reached with or without a save, since the recipe is forgotten either way.
    signalOnClicked.emit();
}

} // namespace brazemire
