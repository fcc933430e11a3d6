#pragma once

#include "brazemire/map/life/npc/NPCMapObject.h"

#include <memory>
#include <string>

namespace brazemire {

/// A character camped on one cell: a merchant's or an informant's camp, or a black-market trader's tent. It is
/// drawn while near the player and leaves the map once the player has gone beyond the overview's reach;
/// black-market traders never leave.
class StationaryNPC final : public NPCMapObject {
public:
    static constexpr const char* kCampAtlas = "world_map/city_art/city_art";
    static constexpr double kCampScale = 1.5;
    static constexpr double kBlackMarketScale = 1;

    StationaryNPC(std::shared_ptr<NPCData> npcData, std::weak_ptr<PlayerMapObject> playerMapObject,
                  const std::shared_ptr<WorldTiledMap>& tiledMap, std::weak_ptr<PathfindingManager> pathfindingManager,
                  std::string assetPath, double tileWidth, double tileHeight, std::string npcCamperName);

    /// Run at the start of each of the player's journeys.
    void onPlayerMoved();

protected:
    void onStart() override;
    void setupImageSprite() override;

private:
    bool isBlackMarket() const;

    std::string _npcCamperName;
};

} // namespace brazemire
