/*
 * Creates the location pop-up on the map's UI layer and passes requests from the map on to it. The
 * pop-up exists only if the manager, scene, map and layer were there at the start, so the public
 * methods check for it and otherwise do nothing. Opening goes through popUpAt, which places the
 * sprite and names it; the button row, padlock and mini icons are separate calls. While the pop-up
 * stands on a place, that place's own map name is marked as covered, and closePopUp or the next
 * opening releases it.
 */
#include "brazemire/scenes/world_map_scene/ui/LocationPopUpUIManager.h"

#include "brazemire/map/WorldTiledMap.h"
#include "brazemire/map/travel/MapLocationInfo.h"
#include "brazemire/map/travel/map_objects/location/LocationObject.h"
#include "brazemire/scenes/world_map_scene/WorldMapManager.h"
#include "brazemire/scenes/world_map_scene/WorldMapScene.h"
#include "brazemire/scenes/world_map_scene/map/map_objects/location/MapLocation.h"
#include "brazemire/scenes/world_map_scene/ui/LocationPopUpSprite.h"
#include "engine/Entity.h"
#include "tiled/TileData.h"
#include "tiled/TiledTile.h"

namespace brazemire {

void LocationPopUpUIManager::onStart() {
    const auto manager = _worldMapManager.lock();
    const auto scene = manager ? manager->get_worldMapScene() : nullptr;
    const auto map = scene ? scene->get_tiledMap() : nullptr;
    const auto& uiLayer = map ? map->getUILayer() : nullptr;
    auto layerEntity = uiLayer ? uiLayer->entity() : nullptr;
    // If any link from the manager to the layer's entity is missing, no pop-up is made and
    // getLocationPopUp stays null.
    if (!layerEntity) {
        return;
    }
    _locationPopUp = std::make_shared<LocationPopUpSprite>(_worldMapManager, scene->getDuzozoStatsManager());
    // A maker may have been set before the start. It was kept in the member then and reaches the
    // new pop-up here.
    _locationPopUp->setBattleConfirmationMaker(_makeConfirmation);
    auto holder = engine::Entity::create("location_pop_up");
    layerEntity->addChild(holder);
    holder->addComponent(_locationPopUp);
    // The pop-up starts hidden and waits for the first popUpAt.
    _locationPopUp->hide();
}

// Works before and after the start: the member keeps the maker for onStart, and an existing pop-up
// receives it at once.
void LocationPopUpUIManager::setBattleConfirmationMaker(BattleSelectionButton::ConfirmationMaker maker) {
    _makeConfirmation = std::move(maker);
    if (_locationPopUp) {
        _locationPopUp->setBattleConfirmationMaker(_makeConfirmation);
    }
}

void LocationPopUpUIManager::popUpAt(const tiled::TiledTile& cellView, const std::string& name) {
    const auto manager = _worldMapManager.lock();
    const auto scene = manager ? manager->get_worldMapScene() : nullptr;
    if (!scene || !_locationPopUp || !scene->hasFinishedTriggerSequence()) {
        return;
    }
    // The pop-up stands in front of the marker on the picked cell, whose frame would cross the name plate.
    if (engine::Entity* holder = _locationPopUp->entityPointer()) {
        holder->moveToFront();
    }
    _locationPopUp->show();
    _locationPopUp->setLocationName(name);
    const auto cell = cellView.getTileData();
    // A cell without data or without a LocationObject passes null, which still uncovers the name
    // of the place the pop-up stood on before.
    coverNameOf(cell ? cell->getResidentOfType<LocationObject>() : nullptr);
    if (const auto map = scene->get_tiledMap()) {
        const engine::Point at = map->coordinateToPos(cellView);
        _locationPopUp->setXY(at.x, at.y);
    }
}

void LocationPopUpUIManager::showButtons(const MapLocationInfo& location) {
    // Travel sees the place through its narrow view; the pop-up reads the prices and the offer as well.
    if (const auto* full = dynamic_cast<const MapLocation*>(&location)) {
        // The interface hands over a const reference, but the pop-up takes a shared pointer to a
        // mutable location. shared_from_this joins the existing ownership, so the location must
        // already be owned by a shared_ptr.
        showButtons(std::const_pointer_cast<MapLocation>(full->shared_from_this()));
    }
}

void LocationPopUpUIManager::showButtons(const std::shared_ptr<MapLocation>& location) {
    if (!_locationPopUp || !location) {
        return;
    }
    _locationPopUp->updateButtonsToShow(location);
    _locationPopUp->showButtons();
}

void LocationPopUpUIManager::hideButtons() {
    if (_locationPopUp) {
        _locationPopUp->hideButtons();
    }
}

void LocationPopUpUIManager::showLockIcon() {
    if (_locationPopUp) {
        _locationPopUp->showLockIcon();
    }
}

void LocationPopUpUIManager::hideLockIcon() {
    if (_locationPopUp) {
        _locationPopUp->hideLockIcon();
    }
}

void LocationPopUpUIManager::setupMiniIcons(bool locked, bool boss, bool recruit, bool mission) {
    if (!_locationPopUp) {
        return;
    }
    // A locked place shows just the lock: with locked and boss both true, the boss icon is off.
    // Unlocked, recruit and mission share one icon, so either flag turns it on.
    _locationPopUp->showMiniLockIcon(locked);
    _locationPopUp->showMiniBossIcon(boss && !locked);
    _locationPopUp->showMiniRecruitIcon((recruit || mission) && !locked);
    _locationPopUp->updateMiniIconPositions();
}

void LocationPopUpUIManager::closePopUp() {
    if (!_locationPopUp) {
        return;
    }
    _locationPopUp->hide();
    _locationPopUp->hideButtons();
    _locationPopUp->hideLockIcon();
    coverNameOf(nullptr);
}

void LocationPopUpUIManager::coverNameOf(const std::shared_ptr<LocationObject>& place) {
    // Reopening over the same place skips the release, so its name stays covered throughout.
    // Moving from one place to another uncovers the first before the second is covered.
    if (auto before = _coveredPlace.lock(); before && before != place) {
        before->setNameCoveredByPopUp(false);
    }
    if (place) {
        place->setNameCoveredByPopUp(true);
    }
    // Held weakly, so a place that has gone with its map is simply not found at the next change.
    _coveredPlace = place;
}

} // namespace brazemire
