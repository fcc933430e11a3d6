/*
 * Resolves the reward ingredient on start, lays out its name, words, quantity and icon, and pays
 * from onContinueButtonClicked, which the button and the back input share. If something needed at
 * the start is missing, the scene closes without paying. _hasGranted guards the payment and
 * _closed the closing, so each happens at most once. Paying changes the inventory first, then
 * saves, then closes, and closing emits its signal before the scene is removed.
 */
#include "brazemire/scenes/location_visit_scene/LocationVisitScene.h"

#include "brazemire/data/records/IngredientRecords.h"
#include "brazemire/managers/RecordsManager.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/objects/ingredient/Ingredient.h"
#include "brazemire/objects/player/Inventory.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/scenes/world_map_scene/map/map_objects/location/MapLocation.h"
#include "brazemire/tools/FadedBackground.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/InputDispatcher.h"
#include "engine/SceneLayout.h"
#include "engine/TextSprite.h"
#include "gantrel/scenes/SceneManager.h"
#include "pallimo/creator/ui/ButtonWithText.h"

#include <algorithm>

namespace brazemire {

LocationVisitScene::LocationVisitScene(std::shared_ptr<MapLocation> mapLocation, std::shared_ptr<Player> playerData,
                                       IngredientLookup lookup)
    : _mapLocation(std::move(mapLocation)), _playerData(std::move(playerData)), _lookup(std::move(lookup)) {}

void LocationVisitScene::onStart() {
    // A screen that arrived over this one while it was on its way does not cost the reward: the pop-up stays
    // beneath it and pays once it is uncovered and continued.
    if (entityPointer() == nullptr || !layout() || !layout()->find<engine::TextSprite>("ingredient_name") ||
        !_mapLocation || !_playerData) {
        closeScene();
        return;
    }
    const auto& rewardID = _mapLocation->getVisitRewardIngredient();
    // A lookup given to the constructor replaces the records table altogether: when it returns
    // null, the table isn't asked.
    if (rewardID && _lookup) {
        _ingredient = _lookup(*rewardID);
    } else if (rewardID) {
        auto records = engine::getRootComponent<RecordsManager>(*entityPointer());
        auto ingredients = records ? records->getIngredientRecords() : nullptr;
        _ingredient = ingredients ? ingredients->fetchIngredient(*rewardID) : nullptr;
    }
    // No reward ID, no records table and an ID that finds nothing all end here; the scene closes
    // and nothing is granted.
    if (!_ingredient) {
        closeScene();
        return;
    }
    FadedBackground::dimBehind(*entityPointer(), "visit dimmer", kDimSeconds, kDimAlpha);
    setupLabels(*_ingredient);
    setupIcon(*_ingredient);
    setupContinueButton();
}

void LocationVisitScene::setupLabels(const Ingredient& ingredient) {
    auto name = layout()->find<engine::TextSprite>("ingredient_name");
    auto description = layout()->find<engine::TextSprite>("ingredient_description");
    auto quantity = layout()->find<engine::TextSprite>("ingredient_quantity");
    // The name label is used unchecked because onStart has already made sure of it; the other two
    // labels are optional.
    name->setText(ingredient.get_ingredientName());
    name->centerAnchor();
    if (name->naturalWidth() > kNameWidth) {
        // Long names are shrunk to fit the width of 269: one 538 wide gets the scale 0.5. Shorter
        // names are not enlarged.
        name->setScale(kNameWidth / name->naturalWidth());
    }
    // Running height for the labels underneath. The name is anchored at its middle, so half its
    // scaled height is added: y 100, height 40 and scale 0.5 give 100 + 10 + 25 = 135. A
    // description 60 high then moves the quantity to 195.
    double below = name->y + name->naturalHeight() * name->scaleY.get() / 2 + kLabelGap;
    const auto& words = _mapLocation->getVisitRewardDescription();
    if (description) {
        // Without words the label is hidden and the running height stays, so the quantity moves up
        // into its place.
        description->setVisible(words.has_value());
        if (words) {
            description->setText(*words);
            description->setAnchor(description->naturalWidth() / 2, 0);
            description->y = below;
            below = description->y + description->naturalHeight();
        }
    }
    if (quantity) {
        const int amount = _mapLocation->getVisitRewardQuantity();
        // A quantity of 0 or less isn't shown, in step with onContinueButtonClicked, which adds
        // nothing for it.
        quantity->setVisible(amount > 0);
        quantity->setText("+" + std::to_string(amount));
        quantity->setAnchor(quantity->naturalWidth() / 2, 0);
        quantity->y = below;
    }
}

void LocationVisitScene::setupIcon(const Ingredient& ingredient) {
    auto icon = layout()->find<engine::ImageSprite>("ingredient_sprite");
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    if (!icon || !assets) {
        return;
    }
    auto picture = ingredient.getIconPathTexture(*assets);
    // With no picture to be had, the icon keeps what the layout gave it.
    if (picture) {
        icon->setTexture(picture);
        icon->centerAnchor();
        icon->setScale(kIconScale);
    }
}

void LocationVisitScene::setupContinueButton() {
    if (auto button = layout()->find<pallimo::creator::ButtonWithText>("continue_button")) {
        // The button plays its own sound before it calls.
        button->setToCallOnClicked([this](const engine::PointerEvent&) { onContinueButtonClicked(); });
    }
    if (auto input = engine::getRootComponent<engine::InputDispatcher>(*entityPointer())) {
        // The connection is kept so that back can be cut off at payment, at closing and on
        // disposal; its callback holds a plain pointer to the scene.
        _backButtonSC = input->onBack(*this, [this] { onContinueButtonClicked(); });
    }
}

void LocationVisitScene::onContinueButtonClicked() {
    auto scenes = sceneManager();
    // Covered by another screen, the pop-up keeps its reward for when the player comes back to it.
    if (_hasGranted || _closed || !_ingredient || !scenes || !scenes->isTopScene(*this)) {
        return;
    }
    // Set before the inventory is touched, so a press of both the button and back pays once.
    _hasGranted = true;
    _backButtonSC.disconnect();
    const int amount = _mapLocation->getVisitRewardQuantity();
    // A quantity of 0 or less adds nothing, yet the player is still saved and the scene still
    // closes.
    if (amount > 0) {
        _playerData->getInventory().addIngredient(_ingredient, amount);
    }
    if (auto saves = engine::getRootComponent<SaveManager>(*entityPointer())) {
        // The save data is generated after the ingredient was added, so the reward is part of it.
        saves->savePlayerData(_playerData->generateSaveData());
    }
    closeScene();
}

void LocationVisitScene::closeScene() {
    if (_closed) {
        return;
    }
    // Set before the signal goes out, so a listener that leads back here finds the scene closed
    // and the signal isn't emitted twice.
    _closed = true;
    _backButtonSC.disconnect();
    // The world map waits for this to bring its controls back; a popped scene loses its listeners at once.
    signalOnSceneClosed.emit();
    if (auto scenes = sceneManager()) {
        scenes->closeScene(*this);
    }
}

void LocationVisitScene::onDispose() {
    // Covers a scene that is disposed of without having gone through closeScene.
    _backButtonSC.disconnect();
    gantrel::SceneComponent::onDispose();
}

} // namespace brazemire
