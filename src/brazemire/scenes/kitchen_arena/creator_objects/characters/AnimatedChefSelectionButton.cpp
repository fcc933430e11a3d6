/*
 * Makes a chef figure selectable: starting adds a clickable area on a child entity, and a click
 * there emits the chef ID that setup stored.
 */
#include "brazemire/scenes/kitchen_arena/creator_objects/characters/AnimatedChefSelectionButton.h"

#include "engine/Entity.h"
#include "gantrel/utils/ClickableArea.h"

namespace brazemire {

void AnimatedChefSelectionButton::onStart() {
    ChefActor::onStart();
    engine::Entity* owner = entityPointer();
    if (owner == nullptr) {
        return;
    }
    constexpr bool kOnRelease = true;
    _clickableArea = std::make_shared<gantrel::ClickableArea>(kAreaX, kAreaY, kAreaWidth, kAreaHeight, kOnRelease);
    _clickableArea->setOnClickFunction([this] {
        // Before setup there is no ID, so a click emits nothing.
        if (_chefID) {
            signalOnClicked.emit(*_chefID);
        }
    });
    auto area = engine::Entity::create("chef selection area");
    owner->addChild(area);
    area->addComponent(_clickableArea);
}

void AnimatedChefSelectionButton::setup(const ChefID& chefID, engine::AssetLoader& assets,
                                        const std::optional<std::string>& skinName, const ChefFigureRoster& roster) {
    // Kept here as well as passed on, because the click handler reads it later.
    _chefID = chefID;
    ChefActor::setup(chefID, assets, skinName, roster);
}

} // namespace brazemire
