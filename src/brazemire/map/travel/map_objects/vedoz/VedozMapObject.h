#pragma once

#include "brazemire/map/travel/map_objects/MobileMapObject.h"

namespace brazemire {

/// The villain's airship over the hide-out the villain search has found. It hovers where it is placed and
/// never travels, so only its land picture ever shows.
class VedozMapObject final : public MobileMapObject {
public:
    static constexpr const char* kAirshipArt = "world_map/vehicles/travel_vedoz";
    /// How far the airship hangs left of and above the cell's corner, in map units.
    static constexpr double kAirshipShiftLeft = 45;
    static constexpr double kAirshipRise = 40;
    static constexpr double kSeaShiftLeft = 10;

    VedozMapObject(const std::shared_ptr<tiled::TiledMap>& tiledMap, int tileWidth, int tileHeight)
        : MobileMapObject(tiledMap, tileWidth, tileHeight) {}

protected:
    void setupImageSprite() override;
};

} // namespace brazemire
