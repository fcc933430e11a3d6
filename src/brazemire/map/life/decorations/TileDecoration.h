#pragma once

#include "brazemire/enums/WorldTileType.h"
#include "brazemire/map/travel/map_objects/MapObject.h"

#include <memory>
#include <string>

namespace brazemire::animated_sprite {
class AnimatedSprite;
}

namespace brazemire {

class MapLifeHost;

/// A short-lived animal on a cell: a whale or sea foam at sea, a bunny or a butterfly on land. It fades in,
/// stays 10 to 15 s and fades out, and counts as the cell's resident only while it exists. Coast and river
/// cells get one that shows nothing, so a wave there passes unseen.
class TileDecoration : public MapObject {
public:
    static constexpr double kNominalSize = 100;
    static constexpr double kFadeSeconds = 2;
    static constexpr double kShortestStaySeconds = 10;
    static constexpr double kStaySpreadSeconds = 5;
    static constexpr double kWhaleChance = 0.2;
    static constexpr double kWhaleSoundChance = 0.2;
    static constexpr double kWhaleVolume = 0.3;
    static constexpr const char* kWhaleSound = "audio/sfx/whale";
    static constexpr const char* kWhaleArt = "world_map/map_decorations/whale";
    static constexpr const char* kSeaFoamArt = "world_map/map_decorations/sea_foam";
    static constexpr const char* kIdleAnimation = "idle";
    /// Neighbours start their loops this far apart at most, after the shortest wait.
    static constexpr double kShortestLoopDelay = 0.25;
    static constexpr double kLoopDelaySpread = 0.75;

    TileDecoration(const std::shared_ptr<tiled::TiledMap>& tiledMap, WorldTileType worldTileType,
                   std::weak_ptr<MapLifeHost> host);

    const std::shared_ptr<animated_sprite::AnimatedSprite>& get_animatedSprite() const { return _animatedSprite; }
    /// The flipbook folder of a land animal: "bunnies/bunny1", "butterflies/butterfly2" and so on.
    static std::string landArtPath(bool butterfly, int variant);

    /// Loops the named animation of its sprite after the delay.
    void startDelayed(const std::string& animationName, double delaySeconds);
    void playEnterAnimation();
    /// Fades out, then disposes itself and leaves its cell.
    void playExitAnimation();

protected:
    void onStart() override;
    void onDispose() override;
    virtual void setupAnimatedSprite();

    /// A flipbook centred on the object's origin, deaf to the pointer, looping "idle" after a short random wait.
    void showFlipbook(const std::string& art);
    /// A uniform draw in [0, 1) of the run's chance; 0 off the tree.
    double roll() const;
    void playSound(const std::string& path, double volume) const;
    std::shared_ptr<MapLifeHost> host() const { return _host.lock(); }

    std::shared_ptr<animated_sprite::AnimatedSprite> _animatedSprite;

private:
    void leaveCell();

    WorldTileType _worldTileType;
    std::weak_ptr<MapLifeHost> _host;
    bool _isWhale = false;
};

} // namespace brazemire
