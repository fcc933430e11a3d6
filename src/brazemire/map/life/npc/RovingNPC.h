#pragma once

#include "brazemire/map/life/npc/NPCMapObject.h"

#include <memory>
#include <string>

namespace brazemire::engine {
class ScriptRunner;
}

namespace brazemire {

class MapLifeHost;
class MapPathfinder;
class NPCAI;
class NPCMover;
class NPCRecords;

/// A trader who drives to and fro between two locations, by road on land and as a cargo ship at sea. It keeps
/// pace with the player: each journey of the player's moves it as many cells along its leg. It waits unseen
/// until the player's first journey, rests 5 to 10 s at each end, and leaves the map at an end it reaches while
/// the player is away.
class RovingNPC final : public NPCMapObject {
public:
    static constexpr const char* kSeaArt = "world_map/vehicles/travel_cargoship_a";
    /// The drawn length of one step, the world map's cell size.
    static constexpr double kStepDistance = 100;
    static constexpr double kShortestRestSeconds = 5;
    static constexpr double kRestSpreadSeconds = 5;

    RovingNPC(std::shared_ptr<NPCData> npcData, std::weak_ptr<PlayerMapObject> playerMapObject,
              const std::shared_ptr<WorldTiledMap>& tiledMap, std::weak_ptr<MapLifeHost> locationManager,
              std::weak_ptr<PathfindingManager> pathfindingManager, std::shared_ptr<const NPCRecords> npcRecords,
              std::string assetPath, double tileWidth, double tileHeight, double movementDuration);

    const std::shared_ptr<NPCMover>& getNPCMover() const { return _npcMover; }
    const std::shared_ptr<NPCAI>& getNPCAI() const { return _npcAI; }
    bool hasNPCPaths() const;
    /// Whether it is resting at an end of its route.
    bool isResting() const { return _restTimer != nullptr; }

    void onReachedTile(const MapCoordinate& cell) override;
    void onStartedMovement();
    void onReachedDestination();

protected:
    void onStart() override;
    void setupImageSprite() override;
    void setupOnReachedTileListener() override;

private:
    void setupNPCMover();
    void setupMapPathfinder();
    void setupNPCAI();
    void onRestOver();

    std::weak_ptr<MapLifeHost> _locationManager;
    std::shared_ptr<const NPCRecords> _npcRecords;
    double _movementDuration;
    std::shared_ptr<NPCMover> _npcMover;
    std::shared_ptr<NPCAI> _npcAI;
    std::shared_ptr<MapPathfinder> _mapPathfinder;
    std::shared_ptr<engine::ScriptRunner> _restTimer;
};

} // namespace brazemire
