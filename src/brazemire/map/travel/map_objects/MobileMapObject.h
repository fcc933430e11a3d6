#pragma once

#include "brazemire/map/travel/map_objects/MapObject.h"
#include "engine/Geometry.h"

#include <memory>
#include <string>

namespace brazemire::animated_sprite {
class AnimatedSprite;
}

namespace brazemire {

/// A map object that travels: it shows its land picture, or its sea picture while on a sea cell, and swaps
/// them only as it reaches cells, so placing it anywhere leaves the picture as it was.
class MobileMapObject : public MapObject {
public:
    static constexpr const char* kDefaultLandArt = "world_map/vehicles/travel_car_c";
    static constexpr const char* kDefaultSeaArt = "world_map/vehicles/travel_ship_a";
    static constexpr const char* kIdleAnimation = "idle";
    /// The pictures of layer-0 cells that are open sea.
    static constexpr const char* kSeaPictures[] = {"sea_01", "sea_02"};

    using MapObject::MapObject;

    /// The picture for the cell just reached; a cell without a record or a tile changes nothing.
    virtual void onReachedTile(const MapCoordinate& cell);
    void convertToSeaVehicle();
    void convertToLandVehicle();
    bool isShowingSeaVehicle() const;

    const std::shared_ptr<animated_sprite::AnimatedSprite>& get_animatedSpriteLand() const {
        return _animatedSpriteLand;
    }
    const std::shared_ptr<animated_sprite::AnimatedSprite>& get_animatedSpriteSea() const { return _animatedSpriteSea; }

    static bool isSeaPicture(const std::string& imageName);

protected:
    void onStart() override;
    /// The car on land and the ship at sea, both a half cell up and left so they sit over the cell.
    void setupImageSprite() override;
    /// Connects the object to whatever reports the cells it reaches; mobile objects that never travel have
    /// nothing to connect.
    virtual void setupOnReachedTileListener() {}

    /// Builds both pictures from their flipbook folders at their offsets, the sea one hidden.
    void setupVehiclePictures(const std::string& landArt, engine::Point landAt, const std::string& seaArt,
                              engine::Point seaAt);

    std::shared_ptr<animated_sprite::AnimatedSprite> _animatedSpriteLand;
    std::shared_ptr<animated_sprite::AnimatedSprite> _animatedSpriteSea;
    /// The land picture's folder, for kinds that choose their own.
    std::string _assetPath;

private:
    std::shared_ptr<animated_sprite::AnimatedSprite> makeVehiclePicture(const std::string& art, engine::Point at,
                                                                        const std::string& name);
};

} // namespace brazemire
