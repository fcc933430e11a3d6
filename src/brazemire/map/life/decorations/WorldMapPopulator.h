#pragma once

#include "brazemire/enums/WorldTileType.h"
#include "engine/Component.h"

#include <memory>
#include <optional>
#include <vector>

namespace brazemire::engine {
class ScriptRunner;
}

namespace brazemire::tiled {
class TileData;
class TiledTile;
} // namespace brazemire::tiled

namespace brazemire {

class MapLifeHost;
class MapTile;

/// Brings the map round the player to life: a wave of animals, birds and clouds at start, then one every 10
/// to 30 s for as long as the map is the screen on top. The first wave that finds another screen on top ends
/// the waves for this visit to the map. It also sets some of the trees swaying as their cells are drawn.
class WorldMapPopulator final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 27;
    engine::ComponentKind kind() const override { return kKind; }

    static constexpr double kShortestWaveGapSeconds = 10;
    static constexpr double kWaveGapSpreadSeconds = 20;
    /// Cells drawn at random in each wave, besides the fixed one.
    static constexpr int kRandomCellsPerWave = 3;
    /// A cell that takes part in every wave wherever the player is: the coast near the first town.
    static constexpr int kFixedCol = 100;
    static constexpr int kFixedRow = 112;
    static constexpr double kDecorationDelaySpread = 3;
    static constexpr double kSkyChance = 0.2;
    static constexpr double kSheepChance = 0.5;
    static constexpr double kSwayingTreeChance = 0.2;
    static constexpr const char* kOakArt = "world_map/map_decorations/trees/oak";
    static constexpr const char* kCoconutArt = "world_map/map_decorations/trees/coconut";
    static constexpr const char* kPineArt = "world_map/map_decorations/trees/pine";

    explicit WorldMapPopulator(std::weak_ptr<MapLifeHost> host);

    /// Arms the next wave.
    void setupTimedSpawner();
    void randomlyGenerateTilesFromPlayerPosition();
    /// The layer-0 records of three random cells within the radius, then the fixed cell's; null where no record
    /// exists.
    std::vector<std::shared_ptr<tiled::TileData>> getRandomTiles(int centreCol, int centreRow, int radius);
    void setupDecoration(const std::vector<std::shared_ptr<tiled::TileData>>& cells);
    void setupTileDecoration(const std::shared_ptr<tiled::TileData>& cell);
    void setupSkyDecoration(const std::shared_ptr<tiled::TileData>& cell);

    /// Connected to every new cell view's finished-setup signal.
    void onMapTileFinishedSetup(const std::shared_ptr<MapTile>& tile);
    void setupTreeDecoration(const std::shared_ptr<tiled::TiledTile>& tile, WorldTileType kind);

    /// Whether a wave is armed.
    bool hasPendingWave() const { return _timer != nullptr; }

protected:
    void onStart() override;

private:
    /// Whether sheep may graze on the cell: nothing blocks it on the obstacle layer and no tree stands on it.
    bool isOpenLand(int col, int row) const;
    void onWaveTimer();

    std::weak_ptr<MapLifeHost> _host;
    std::shared_ptr<engine::ScriptRunner> _timer;
};

} // namespace brazemire
