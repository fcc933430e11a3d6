#pragma once

#include <memory>
#include <string>

namespace brazemire::tiled {
class TiledTile;
}

namespace brazemire {

class MapLocationInfo;

/// The pop-up that names a tapped location, with its action buttons, its lock icon and its small icons.
class LocationPopUp {
public:
    virtual ~LocationPopUp() = default;

    /// Opens over the cell's view with the location's name; does nothing while map input is closed.
    virtual void popUpAt(const tiled::TiledTile& cellView, const std::string& name) = 0;
    virtual void closePopUp() = 0;
    virtual void showButtons(const MapLocationInfo& location) = 0;
    virtual void hideButtons() = 0;
    virtual void showLockIcon() = 0;
    virtual void hideLockIcon() = 0;
    virtual void setupMiniIcons(bool locked, bool boss, bool recruit, bool mission) = 0;
};

} // namespace brazemire
