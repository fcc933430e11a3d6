/*
 * Lays out the ingredients it was given once, at start, over a dimmed background. The continue
 * button and the back input then lead to the same close method. That method runs its course once,
 * and only while this scene is on top.
 */
#include "brazemire/scenes/recipe_invention_scene/SalvageIngredientsScene.h"

#include "brazemire/objects/ingredient/Ingredient.h"
#include "brazemire/tools/FadedBackground.h"
#include "brazemire/ui/ingredient/IngredientIcon.h"
#include "engine/Entity.h"
#include "engine/InputDispatcher.h"
#include "engine/SceneLayout.h"
#include "gantrel/scenes/SceneManager.h"
#include "pallimo/creator/ui/ButtonWithText.h"

namespace brazemire {

void SalvageIngredientsScene::onStart() {
    gantrel::SceneComponent::onStart();
    if (entityPointer() == nullptr || !layout()) {
        return;
    }
    FadedBackground::dimBehind(*entityPointer(), "salvage dimmer", kDimSeconds, kDimAlpha);

    // With 80-wide icons and gaps of 10, three ingredients give a shift of 90, so places at 0, 90
    // and 180 end up at -90, 0 and 90.
    const auto count = static_cast<double>(_salvagedIngredients.size());
    // The places stand one icon and a gap apart from the middle; the shift centres the row that is filled.
    const double shift = (kIconWidth + kIconGap) / 2 * (count - 1);
    for (int place = 1; place <= kPlaces; ++place) {
        auto entity = layout()->findEntity("ingredient_icon_" + std::to_string(place));
        if (!entity || entity->sprite() == nullptr) {
            continue;
        }
        const auto index = static_cast<std::size_t>(place - 1);
        auto icon = entity->getComponentFromChildren<IngredientIcon>();
        // A place past the end of the list, a null ingredient or a place without an icon child is
        // hidden.
        const bool filled = index < _salvagedIngredients.size() && _salvagedIngredients[index] && icon;
        entity->sprite()->setVisible(filled);
        if (filled) {
            icon->setup(_salvagedIngredients[index]->get_ingredientID());
            entity->sprite()->setScale(kIconScale);
            // The shift is taken from the current position, so a second run on the same layout
            // would move the row again.
            entity->sprite()->x = entity->sprite()->x.get() - shift;
        }
    }
    if (auto button = layout()->find<pallimo::creator::ButtonWithText>("continue_button")) {
        button->setToCallOnClicked([this](const engine::PointerEvent&) { onCloseButtonClicked(); });
    }
    if (auto input = engine::getRootComponent<engine::InputDispatcher>(*entityPointer())) {
        _backButtonSC = input->onBack(*this, [this] { onCloseButtonClicked(); });
    }
}

void SalvageIngredientsScene::onCloseButtonClicked() {
    auto scenes = sceneManager();
    if (_closed || !scenes || !scenes->isTopScene(*this)) {
        return;
    }
    // Set before the signal, so a handler that calls back into this method is turned away by the
    // check above.
    _closed = true;
    _backButtonSC.disconnect();
    signalOnSceneClosed.emit();
    scenes->closeScene(*this);
}

void SalvageIngredientsScene::onDispose() {
    _backButtonSC.disconnect();
    gantrel::SceneComponent::onDispose();
}

} // namespace brazemire
