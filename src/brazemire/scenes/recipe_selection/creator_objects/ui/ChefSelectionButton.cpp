/*
 * Turns a placed button into a chef's tab: it shows the chef's portrait and reports a release to
 * the callback that setupChef stored. Disabling dims and resizes the picture and makes later
 * releases do nothing.
 */
#include "brazemire/scenes/recipe_selection/creator_objects/ui/ChefSelectionButton.h"

#include "brazemire/objects/chef/Chef.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/TextureSheet.h"

namespace brazemire {

// Prefers the entity's own sprite when that is an image, and otherwise looks for one among its
// children.
engine::ImageSprite* ChefSelectionButton::buttonImageSprite() const {
    engine::Entity* entity = entityPointer();
    if (entity == nullptr) {
        return nullptr;
    }
    if (auto* own = dynamic_cast<engine::ImageSprite*>(entity->sprite())) {
        return own;
    }
    return entity->getComponentFromChildren<engine::ImageSprite>().get();
}

void ChefSelectionButton::onStart() {
    engine::EditorButton::onStart();
    setOnClicked();
}

void ChefSelectionButton::setOnClicked() {
    if (engine::ImageSprite* picture = buttonImageSprite()) {
        picture->signalPointerUp.connect(*this, [this](const engine::PointerEvent& event) { onButtonClicked(event); });
    }
}

// The chef and callback are stored before the checks, so the tab answers to its chef even when no
// picture can be set.
void ChefSelectionButton::setupChef(const std::shared_ptr<Chef>& chef, ChefSelected toCallOnChefSelected) {
    _assignedChef = chef;
    _toCallOnChefSelected = std::move(toCallOnChefSelected);
    engine::Entity* entity = entityPointer();
    engine::ImageSprite* picture = buttonImageSprite();
    if (!chef || entity == nullptr || picture == nullptr) {
        return;
    }
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entity);
    auto sheet = assets ? assets->getSheet(kPortraitSheet) : nullptr;
    // A chef the sheet lacks keeps the tab's own picture rather than showing nothing.
    if (auto portrait = sheet ? sheet->texture("chef_" + chef->get_chefID().chefIDString + "_portrait") : nullptr) {
        picture->setTexture(std::move(portrait));
    }
    // Respects an earlier disable(), so the scale comes out the same whichever of the two is
    // called first.
    picture->setScale(_isDisabled ? kDisabledScale : kPortraitScale);
    picture->centerAnchor();
}

void ChefSelectionButton::onButtonClicked(const engine::PointerEvent& event) {
    (void)event;
    if (!_toCallOnChefSelected || _isDisabled) {
        return;
    }
    // A copy, so that a screen which sets the tab up again from the callback finishes safely.
    auto toCall = _toCallOnChefSelected;
    // Held locally so the chef outlives the call even if the callback disposes this tab.
    auto chef = _assignedChef;
    toCall(*this, chef);
}

// The pointer listener stays connected; onButtonClicked checks the flag instead.
void ChefSelectionButton::disable() {
    _isDisabled = true;
    if (engine::ImageSprite* picture = buttonImageSprite()) {
        picture->alpha = kDisabledAlpha;
        picture->setScale(kDisabledScale);
    }
}

void ChefSelectionButton::onDispose() {
    _toCallOnChefSelected = nullptr;
    _assignedChef.reset();
    engine::EditorButton::onDispose();
}

} // namespace brazemire
