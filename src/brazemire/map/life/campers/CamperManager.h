#pragma once

#include "brazemire/map/life/campers/CamperMapObject.h"
#include "engine/Component.h"
#include "engine/Signal.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brazemire::tiled {
class TileData;
}

namespace brazemire {

class MapLifeHost;
class MapLocationInfo;

/// Puts the player's friends on the map as campers, when the player's account is linked to the social
/// network: at most `campersMaxFriends` at each visit to the map, chosen afresh from those not yet consumed.
/// The friend list is asked for again at most once a day of wall-clock time, counted from the last request.
/// A tap on a camper consumes it and hands the player a free market visit at a location near them.
class CamperManager final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 32;
    engine::ComponentKind kind() const override { return kKind; }

    static constexpr std::int64_t kRegenerationMilliseconds = 86'400'000;
    static constexpr double kStartDelaySeconds = 1;
    /// Campers stand within this many cells of the player.
    static constexpr int kCampRadius = 20;
    static constexpr int kMaxCellTries = 100;
    static constexpr const char* kMaxFriendsKey = "campersMaxFriends";

    explicit CamperManager(std::weak_ptr<MapLifeHost> host);

    void loadData(std::function<void()> toCallOnLoaded);
    void saveData();
    void setupCampers();
    void spawnCampers(const std::vector<FriendRecord>& camperUsers);
    /// A free, open land cell with nothing on it within the radius of the cell, or null after 101 tries.
    std::shared_ptr<tiled::TileData> getValidRandomTileFromCoordinate(int col, int row, int radius = 1);

    /// A tap on a cell whose layer-0 record holds a camper, routed by the scene.
    void onTileClicked(const std::shared_ptr<tiled::TileData>& cell);

    const std::vector<FriendRecord>& generateUnconsumedCampers() const { return _unconsumedCampers; }
    /// The last request's time as local "YYYY-MM-DD hh:mm:ss".
    std::string generateLastDateGeneratedString() const;
    const std::vector<std::shared_ptr<CamperMapObject>>& get_campers() const { return _campers; }

    /// A consumed camper's gift: a market visit at this location that costs nothing. The scene opens it.
    engine::Signal<const std::shared_ptr<MapLocationInfo>&> signalOnFreeMarketVisit;

protected:
    void onStart() override;

private:
    void generateNewCampers(std::int64_t now);
    void log(const std::string& line) const;
    std::int64_t nowMilliseconds() const;
    int drawBetween(int low, int high) const;

    std::weak_ptr<MapLifeHost> _host;
    std::int64_t _lastDateGenerated = 0;
    std::vector<FriendRecord> _unconsumedCampers;
    std::vector<std::shared_ptr<CamperMapObject>> _campers;
};

} // namespace brazemire
