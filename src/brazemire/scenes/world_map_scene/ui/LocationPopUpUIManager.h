#pragma once

#include "brazemire/map/travel/LocationPopUp.h"
#include "brazemire/scenes/battle_selection_scene/BattleSelectionButton.h"
#include "engine/Component.h"

#include <memory>
#include <string>

namespace brazemire {

class LocationObject;
class LocationPopUpSprite;
class MapLocation;
class WorldMapManager;

/// Owns the world map's one location pop-up and is what the rest of the map talks to: travel and the
/// location registry open it over a cell, show its buttons or padlock, and the scene closes it when a pop-up
/// screen covers the map. The pop-up hangs on the map's UI layer, so it moves with the map but keeps its own
/// size at every zoom.
class LocationPopUpUIManager final : public engine::Component, public LocationPopUp {
public:
    static constexpr engine::ComponentKind kKind = 39;
    engine::ComponentKind kind() const override { return kKind; }

    explicit LocationPopUpUIManager(std::weak_ptr<WorldMapManager> worldMapManager)
        : _worldMapManager(std::move(worldMapManager)) {}

    /// Ignored while what happened away from the map is being applied on it.
    void popUpAt(const tiled::TiledTile& cellView, const std::string& name) override;
    void closePopUp() override;
    void showButtons(const MapLocationInfo& location) override;
    void showButtons(const std::shared_ptr<MapLocation>& location);
    void hideButtons() override;
    void showLockIcon() override;
    void hideLockIcon() override;
    void setupMiniIcons(bool locked, bool boss, bool recruit, bool mission) override;

    /// Handed on to the battle list that the pop-up's battle button opens.
    void setBattleConfirmationMaker(BattleSelectionButton::ConfirmationMaker maker);

    /// Null before the manager has started.
    const std::shared_ptr<LocationPopUpSprite>& getLocationPopUp() const { return _locationPopUp; }

protected:
    void onStart() override;

private:
    /// The place whose map name the pop-up's plate stands in for, if any.
    void coverNameOf(const std::shared_ptr<LocationObject>& place);

    std::weak_ptr<WorldMapManager> _worldMapManager;
    std::weak_ptr<LocationObject> _coveredPlace;
    std::shared_ptr<LocationPopUpSprite> _locationPopUp;
    BattleSelectionButton::ConfirmationMaker _makeConfirmation;
};

} // namespace brazemire
