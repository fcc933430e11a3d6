#pragma once

#include "brazemire/map/life/decorations/TileDecoration.h"

namespace brazemire {

/// A flock of sheep grazing on an open land cell, now and then bleating.
class SheepTileDecoration final : public TileDecoration {
public:
    static constexpr const char* kSheepArt = "world_map/map_decorations/sheeps/sheeps1";
    static constexpr const char* kSheepSound = "audio/sfx/sheep";
    static constexpr double kSoundChance = 0.2;
    static constexpr double kQuietestVolume = 0.2;
    static constexpr double kVolumeSpread = 0.2;

    SheepTileDecoration(const std::shared_ptr<tiled::TiledMap>& tiledMap, std::weak_ptr<MapLifeHost> host);

protected:
    void onStart() override;
    void setupAnimatedSprite() override;
};

} // namespace brazemire
