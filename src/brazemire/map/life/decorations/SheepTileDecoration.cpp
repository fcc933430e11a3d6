/*
 * Shows the sheep flipbook on a land cell and rolls at the start for a sound.
 */
#include "brazemire/map/life/decorations/SheepTileDecoration.h"

namespace brazemire {

SheepTileDecoration::SheepTileDecoration(const std::shared_ptr<tiled::TiledMap>& tiledMap,
                                         std::weak_ptr<MapLifeHost> host)
    : TileDecoration(tiledMap, WorldTileType::LAND_TILE, std::move(host)) {}

void SheepTileDecoration::onStart() {
    TileDecoration::onStart();
    if (roll() < kSoundChance) {
        // A second roll sets the volume: 0.5 gives 0.2 + 0.2 × 0.5 = 0.3.
        playSound(kSheepSound, kQuietestVolume + kVolumeSpread * roll());
    }
}

void SheepTileDecoration::setupAnimatedSprite() {
    showFlipbook(kSheepArt);
}

} // namespace brazemire
