/*
 * Builds the fast-travel list in two stages: the window at start, then the dimmer, the column and
 * the rows after a delay. The destinations given to the constructor become one row each in
 * setupList, which hands each row the player, the travel manager and the list's busy hold. Those
 * rows live in a vector that the base class reads through rowCount and rowAt until onDispose
 * empties it.
 */
#include "brazemire/scenes/fast_travel_selection_scene/FastTravelSelectionScene.h"

#include "brazemire/scenes/world_map_scene/FastTravelManager.h"
#include "brazemire/scenes/world_map_scene/map/map_objects/location/MapLocation.h"
#include "engine/SceneLayout.h"

namespace brazemire {

FastTravelSelectionScene::FastTravelSelectionScene(std::shared_ptr<Player> player,
                                                   std::weak_ptr<FastTravelManager> fastTravelManager,
                                                   std::vector<FastTravelDestination> locationsWithFastTravel)
    : ListWindowScene("fast travel", kBandBottomMargin), _player(std::move(player)),
      _fastTravelManager(std::move(fastTravelManager)), _locationsWithFastTravel(std::move(locationsWithFastTravel)) {}

std::vector<FastTravelDestination>
FastTravelSelectionScene::destinationsFrom(const std::vector<std::shared_ptr<MapLocation>>& locations) {
    std::vector<FastTravelDestination> destinations;
    for (const auto& location : locations) {
        // Null entries are skipped, so there may be fewer rows than locations given; the order
        // stays.
        if (location) {
            destinations.push_back({location, location->getFastTravelCashAmount(), location->getFastTravelGemAmount()});
        }
    }
    return destinations;
}

void FastTravelSelectionScene::onStart() {
    if (entityPointer() == nullptr || !layout()) {
        return;
    }
    setupWindow();
    callWithDelay(kSetupDelaySeconds, [this] { setupList(); });
}

void FastTravelSelectionScene::setupList() {
    setupDimmer();
    if (!setupColumn()) {
        return;
    }
    fadeInColumn(kListFadeSeconds);
    int index = 1;
    for (const auto& destination : _locationsWithFastTravel) {
        auto button = std::make_shared<FastTravelSelectionButton>(destination, _player, _fastTravelManager);
        // Given before the row is added, because setBusy does nothing while no callback is set.
        button->setBusyCallback(holdWhileBusy());
        _fastTravelSelectionButtons.push_back(button);
        addRow(index++, button);
    }
}

void FastTravelSelectionScene::onDispose() {
    _fastTravelSelectionButtons.clear();
    ListWindowScene::onDispose();
}

} // namespace brazemire
