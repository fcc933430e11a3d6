#pragma once

#include "brazemire/map/travel/map_objects/MapObject.h"
#include "engine/Geometry.h"

#include <memory>
#include <string>
#include <vector>

namespace brazemire::engine {
class ImageSprite;
class TextSprite;
} // namespace brazemire::engine

namespace brazemire {

class FireworksAnimatedSprite;
class MapLocationInfo;
class WorldMapTravelHost;
class WorldTiledMap;

/// A city or town drawn on its cell: its picture from the city-art atlas, its name once the player has been
/// there, the small icons of the zoomed-out map (lock, boss, mission) and fireworks while it waits for the
/// visit that unlocks it. Cities are shown and hidden by the nearby display as the player travels; a town
/// pops in when the vehicle comes near and shrinks away when it leaves, and shows at once on the overview.
class LocationObject final : public MapObject {
public:
    /// Half the side, in map units, of the square round a town within which the vehicle makes it pop in.
    static constexpr double POP_IN_DISTANCE = 450;
    static constexpr double POP_IN_ANIMATION_DURATION = 0.5;
    /// A town that shrank away disappears this long after its shrinking started, unless it popped in again.
    static constexpr double kHiddenAfterSeconds = 1;
    static constexpr double kFadeInSeconds = 0.25;

    /// The atlas of every city and town picture.
    static constexpr const char* kCityArtAtlas = "world_map/city_art/city_art";
    static constexpr const char* kMapUiAtlas = "world_map/map_ui/map_ui";
    static constexpr const char* kLockIcon = "ui_map_licon_lock";
    static constexpr const char* kBossIcon = "ui_map_licon_bbattle";
    static constexpr const char* kMissionIcon = "ui_map_licon_mission";
    static constexpr double kIconScale = 3;
    /// How far above the picture's top the icons' middle sits.
    static constexpr double kIconRise = 70;

    static constexpr double kLabelFontSize = 32;
    static constexpr double kLabelStroke = 4;
    static constexpr double kZoomedOutLabelFontSize = 68;
    static constexpr double kZoomedOutLabelStroke = 8;
    /// Space between the picture's top and the label's top.
    static constexpr double kLabelRise = 15;
    static constexpr unsigned kLabelColor = 0xFFFFFF;
    static constexpr unsigned kLabelStrokeColor = 0x000000;

    /// Where the fireworks burst, from the object's origin.
    static constexpr double kFireworksShiftLeft = 60;
    static constexpr double kFireworksRise = 140;

    LocationObject(const std::shared_ptr<tiled::TiledMap>& tiledMap, std::shared_ptr<MapLocationInfo> mapLocation,
                   std::weak_ptr<WorldMapTravelHost> worldMapScene, double tileWidth, double tileHeight,
                   std::string locationArtPath);

    /// Gives every location whose cell has been made, and that has no picture there yet, its picture on the
    /// location layer. Locations off the map, or whose cells are not made yet, wait for a later call.
    static void setupLocations(const std::shared_ptr<WorldTiledMap>& map,
                               const std::shared_ptr<WorldMapTravelHost>& worldMapScene,
                               const std::vector<std::shared_ptr<MapLocationInfo>>& locations);

    /// The picture, fading in when asked, and the name when the player has been there.
    void show(bool animate = false);
    void hide();
    void showLocationNameLabel();
    /// While the location pop-up stands over this place its plate names it, so the map's own name, which
    /// would stand beside the plate over the vehicle, waits until the pop-up has gone.
    void setNameCoveredByPopUp(bool covered);
    bool isATown() const;
    bool isHidden() const { return _isHidden; }
    bool getIsHidden() const { return _isHidden; }

    /// The overview's larger name, and back.
    void increaseUIScale();
    void decreaseUIScale();
    /// The lock icon for a locked location; otherwise the boss and mission icons its competitions call for.
    /// True when an icon shows.
    bool showMiniIconUI();
    void hideMiniIconUI();

    void setupFireworksAnimation();
    void removeFireworksAnimation();
    void playShowAnimation();
    void playHideAnimation();

    const std::shared_ptr<MapLocationInfo>& get_mapLocation() const { return _mapLocation; }
    const std::shared_ptr<engine::TextSprite>& get_locationNameLabel() const { return _locationNameLabel; }
    const std::shared_ptr<engine::ImageSprite>& get_miniLockIcon() const { return _miniLockIcon; }
    const std::shared_ptr<engine::ImageSprite>& get_miniBossIcon() const { return _miniBossIcon; }
    const std::shared_ptr<engine::ImageSprite>& get_miniMissionIcon() const { return _miniMissionIcon; }
    const std::shared_ptr<FireworksAnimatedSprite>& get_fireworksSprite() const { return _fireworksSprite; }

protected:
    void onStart() override;
    void onUpdate(double elapsedSeconds) override;
    void setupImageSprite() override;

private:
    void handleTownVisibility();
    void popIn(bool animate);
    bool hasVisited() const;
    void setupLocationNameLabel();
    void styleLabel(double fontSize, double stroke);
    /// Shows the name, below the picture instead of above it when a neighbour's name already stands there.
    void showLabel();
    /// Whether the name should show; it does unless the pop-up covers it.
    void setLabelShown(bool shown);
    void placeLabelClearOfNeighbours();
    /// The name's box in the map layer, with its top edge at `top` in the object's own units.
    engine::Rect labelBoxAt(double top) const;
    /// Makes the icon the first time, or shows the one made before, centred on the picture's middle plus
    /// `shiftX`.
    void showIcon(std::shared_ptr<engine::ImageSprite>& icon, const char* item, double shiftX);
    double scaledWidthOf(const char* item) const;

    std::shared_ptr<MapLocationInfo> _mapLocation;
    std::weak_ptr<WorldMapTravelHost> _worldMapScene;
    std::string _locationArtPath;
    std::shared_ptr<engine::TextSprite> _locationNameLabel;
    std::shared_ptr<engine::ImageSprite> _miniLockIcon;
    std::shared_ptr<engine::ImageSprite> _miniBossIcon;
    std::shared_ptr<engine::ImageSprite> _miniMissionIcon;
    std::shared_ptr<FireworksAnimatedSprite> _fireworksSprite;
    bool _isHidden = true;
    bool _isLabelWanted = false;
    bool _isNameCovered = false;
};

} // namespace brazemire
