/*
 * Opens the upgrade screen when the button's picture is pressed. The screen comes from a factory
 * function, which gets the player, chef, recipe and success callback in one request, so this code
 * needs no knowledge of the concrete scene. The scene manager at the root then shows it with a pop
 * transition.
 */
#include "brazemire/ui/recipe_buttons/UpgradeRecipeButton.h"

#include "engine/Ease.h"
#include "engine/Entity.h"
#include "engine/Sprite.h"
#include "gantrel/audio/AudioPlayer.h"
#include "gantrel/debug/Debug.h"
#include "gantrel/scenes/SceneComponent.h"
#include "gantrel/scenes/SceneManager.h"
#include "pallimo/scenes/transitions/PopEnterTransition.h"

namespace brazemire {

void UpgradeRecipeButton::onStart() {
    engine::EditorButton::onStart();
    engine::Entity* owner = entityPointer();
    if (owner == nullptr) {
        return;
    }
    if (auto picture = owner->getComponentFromChildren<engine::Sprite>()) {
        picture->signalPointerUp.connect(*this, [this](const engine::PointerEvent&) { showUpgradeScreen(); });
    }
}

// Replaces only the player and the recipe; the next press builds its request from whatever is
// stored at that time.
void UpgradeRecipeButton::setup(std::shared_ptr<Player> player, std::shared_ptr<Recipe> recipe) {
    _player = std::move(player);
    _recipe = std::move(recipe);
}

void UpgradeRecipeButton::showUpgradeScreen() {
    engine::Entity* owner = entityPointer();
    if (owner == nullptr) {
        return;
    }
    if (!_sceneFactory) {
        gantrel::Debug::logError("An upgrade button was placed without a way to open the upgrade screen");
        return;
    }
    // Asks the factory anew on each press. A null scene means there is nothing to open, and the
    // method ends before any sound is played.
    auto scene = _sceneFactory(Request{_player, _chef, _recipe, _onUpgradeSuccessful});
    if (!scene) {
        return;
    }
    // Sound and screen are looked up separately, so a missing audio player does not keep the
    // screen from opening.
    if (const auto audio = engine::getRootComponent<gantrel::AudioPlayer>(*owner)) {
        audio->playAudio(kOpenSound);
    }
    if (const auto manager = engine::getRootComponent<gantrel::SceneManager>(*owner)) {
        manager->pushScene(scene, std::make_shared<pallimo::PopEnterTransition>(kEnterSeconds, engine::ease::expoOut));
    }
}

} // namespace brazemire
