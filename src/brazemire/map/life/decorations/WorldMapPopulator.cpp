/*
 * Scatters decorations over cells near the player in timed waves and turns some trees into swaying
 * sprites. A wave picks cells, gives each usable one its own short delay, and then puts either a
 * sky decoration or a ground one there. The wave timer is armed afresh after each wave, so the
 * chain lasts only while its callback finds the map on top. Trees take a separate path, driven by
 * cell views that report they are ready. The host is held weakly and asked again at each step,
 * since the map may be gone by the time a delay ends.
 */
#include "brazemire/map/life/decorations/WorldMapPopulator.h"

#include "animated_sprite/AnimatedSprite.h"
#include "brazemire/map/MapTile.h"
#include "brazemire/map/WorldTiledMap.h"
#include "brazemire/map/life/LifeChance.h"
#include "brazemire/map/life/MapLifeHost.h"
#include "brazemire/map/life/decorations/SheepTileDecoration.h"
#include "brazemire/map/life/decorations/SkyDecoration.h"
#include "brazemire/map/life/decorations/TileDecoration.h"
#include "brazemire/map/travel/map_objects/player/PlayerMapObject.h"
#include "engine/Entity.h"
#include "engine/ScriptRunner.h"
#include "gantrel/utils/MiscUtils.h"
#include "tiled/Tile.h"
#include "tiled/TileData.h"
#include "tiled/TiledLayer.h"
#include "tiled/TiledMapData.h"
#include "tiled/TiledTile.h"

namespace brazemire {
namespace {

constexpr int kObstacleLayer = 1;
constexpr double kShortestSwayDelay = 0.25;
constexpr double kSwayDelaySpread = 0.75;

} // namespace

WorldMapPopulator::WorldMapPopulator(std::weak_ptr<MapLifeHost> host) : _host(std::move(host)) {}

void WorldMapPopulator::onStart() {
    // The first wave needs no timer; the timer armed next brings the second.
    randomlyGenerateTilesFromPlayerPosition();
    setupTimedSpawner();
}

void WorldMapPopulator::setupTimedSpawner() {
    // An earlier timer is stopped before a new one is made. Otherwise two chains of waves would
    // run side by side, each arming its own successor.
    if (_timer) {
        _timer->stopAll();
        _timer->dispose();
        _timer.reset();
    }
    std::weak_ptr<WorldMapPopulator> self = std::static_pointer_cast<WorldMapPopulator>(shared_from_this());
    // The gap is drawn anew for each wave: a draw of 0.5 gives 10 + 20 * 0.5 = 20 s.
    _timer = gantrel::MiscUtils::callWithDelay(
        entityPointer(),
        [self] {
            if (auto populator = self.lock()) {
                populator->onWaveTimer();
            }
        },
        kShortestWaveGapSeconds + kWaveGapSpreadSeconds * life::draw(entityPointer()));
}

void WorldMapPopulator::onWaveTimer() {
    // The timer has just fired, so it is forgotten first. hasPendingWave() is then false if the
    // chain ends below, and setupTimedSpawner() does not stop the runner whose callback is still
    // being carried out.
    _timer.reset();
    const auto host = _host.lock();
    // Returning here arms nothing, so the waves stay off until setupTimedSpawner() is called
    // again.
    if (!host || !host->isWorldMapOnTop()) {
        return;
    }
    randomlyGenerateTilesFromPlayerPosition();
    setupTimedSpawner();
}

void WorldMapPopulator::randomlyGenerateTilesFromPlayerPosition() {
    const auto host = _host.lock();
    const auto map = host ? host->worldTiledMap() : nullptr;
    const auto player = host ? host->playerMapObject() : nullptr;
    const auto centre = player ? player->getCurrentCoordinate() : std::nullopt;
    // Without a map or a known player position the wave is skipped, but onWaveTimer() still arms
    // the next one.
    if (!map || !centre) {
        return;
    }
    // The number of cells visible across serves as the radius for columns and rows alike, so the
    // square reaches past the screen's edges and some decorations may start out of sight.
    setupDecoration(getRandomTiles(centre->col, centre->row, map->getVisibleNumberOfHorizontalTiles()));
}

std::vector<std::shared_ptr<tiled::TileData>> WorldMapPopulator::getRandomTiles(int centreCol, int centreRow,
                                                                                int radius) {
    const auto host = _host.lock();
    const auto map = host ? host->worldTiledMap() : nullptr;
    const auto& cells = map ? map->get_tiledMapData() : nullptr;
    std::vector<std::shared_ptr<tiled::TileData>> picked;
    if (!cells) {
        return picked;
    }
    // Draws are independent, so one cell may be picked twice. With the player at column 50 and a
    // radius of 12, columns are drawn between 38 and 62.
    for (int count = 0; count < kRandomCellsPerWave; ++count) {
        const int col = life::drawBetween(entityPointer(), centreCol - radius, centreCol + radius);
        const int row = life::drawBetween(entityPointer(), centreRow - radius, centreRow + radius);
        picked.push_back(cells->getTileDataAt(0, col, row));
    }
    // Added whatever the radius, so a wave yields four entries, some of which may be null;
    // setupDecoration() passes over those.
    picked.push_back(cells->getTileDataAt(0, kFixedCol, kFixedRow));
    return picked;
}

void WorldMapPopulator::setupDecoration(const std::vector<std::shared_ptr<tiled::TileData>>& cells) {
    std::weak_ptr<WorldMapPopulator> self = std::static_pointer_cast<WorldMapPopulator>(shared_from_this());
    for (const auto& cell : cells) {
        if (!cell || !cell->get_tile()) {
            continue;
        }
        std::weak_ptr<tiled::TileData> target = cell;
        // Each cell waits up to 3 s on its own, so a wave does not appear all at once. Both
        // pointers are weak, because the populator or the cell may be gone by then.
        gantrel::MiscUtils::callWithDelay(
            entityPointer(),
            [self, target] {
                auto populator = self.lock();
                auto chosen = target.lock();
                if (!populator || !chosen) {
                    return;
                }
                // The choice between sky and ground is made when the delay ends, at one in five
                // for the sky.
                if (life::draw(populator->entityPointer()) < kSkyChance) {
                    populator->setupSkyDecoration(chosen);
                } else {
                    populator->setupTileDecoration(chosen);
                }
            },
            kDecorationDelaySpread * life::draw(entityPointer()));
    }
}

bool WorldMapPopulator::isOpenLand(int col, int row) const {
    const auto host = _host.lock();
    const auto map = host ? host->worldTiledMap() : nullptr;
    const auto& cells = map ? map->get_tiledMapData() : nullptr;
    // Without map data the cell counts as closed. A missing obstacle or tree record, by contrast,
    // blocks nothing.
    if (!cells) {
        return false;
    }
    const auto obstacle = cells->getTileDataAt(kObstacleLayer, col, row);
    if (obstacle && obstacle->get_tile() && !obstacle->get_tile()->get_isWalkable()) {
        return false;
    }
    // A tile on the tree layer blocks sheep unless its index is classed as plain land.
    const auto tree = cells->getTileDataAt(WorldTileTypeUtil::kTreeLayer, col, row);
    return !(tree && tree->get_tile() &&
             WorldTiledMap::determineWorldTileType(tree->get_tile()->get_tileIndex(), WorldTileTypeUtil::kTreeLayer) !=
                 WorldTileType::LAND_TILE);
}

void WorldMapPopulator::setupTileDecoration(const std::shared_ptr<tiled::TileData>& cell) {
    const auto host = _host.lock();
    const auto map = host ? host->worldTiledMap() : nullptr;
    // Checked again although setupDecoration() has done so, since up to 3 s have passed.
    if (!map || !cell || !cell->get_tile()) {
        return;
    }
    const int col = cell->get_colIndex();
    const int row = cell->get_rowIndex();
    const auto kind = WorldTiledMap::determineWorldTileType(cell->get_tile()->get_tileIndex(), 0);
    std::shared_ptr<TileDecoration> decoration;
    // Only land makes this draw. Half of the land cells go to sheep, and one that proves closed is
    // left empty instead of getting a bunny or butterfly.
    if (kind == WorldTileType::LAND_TILE && life::draw(entityPointer()) < kSheepChance) {
        // Sheep do not graze among trees or on rock: the wave leaves such a cell empty.
        if (!isOpenLand(col, row)) {
            return;
        }
        decoration = std::make_shared<SheepTileDecoration>(map, _host);
    } else {
        decoration = std::make_shared<TileDecoration>(map, kind, _host);
    }
    // The terrain was read from layer 0, but the decoration is placed on the tree layer.
    map->placeMapObjectAt(decoration, col, row, WorldTileTypeUtil::kTreeLayer);
}

void WorldMapPopulator::setupSkyDecoration(const std::shared_ptr<tiled::TileData>& cell) {
    const auto host = _host.lock();
    const auto map = host ? host->worldTiledMap() : nullptr;
    const auto& layers = map ? map->get_layers() : std::vector<std::shared_ptr<tiled::TiledLayer>>{};
    if (!map || !cell || layers.empty()) {
        return;
    }
    // The last layer in the list holds the sky decorations. They are added straight to its entity
    // rather than through placeMapObjectAt(), with a position in map units: column 3 on tiles 64
    // wide gives x = 192.
    const auto skyLayer = layers.back()->entity();
    if (!skyLayer) {
        return;
    }
    auto decoration = std::make_shared<SkyDecoration>();
    decoration->setXY(cell->get_colIndex() * map->get_tileWidth(), cell->get_rowIndex() * map->get_tileHeight());
    auto holder = engine::Entity::create("sky_decoration");
    holder->addComponent(decoration);
    skyLayer->addChild(holder);
}

void WorldMapPopulator::onMapTileFinishedSetup(const std::shared_ptr<MapTile>& tile) {
    const auto cell = tile ? tile->getTileData() : nullptr;
    // Views of other layers are ignored, so a cell is considered for swaying only through its
    // tree-layer view.
    if (!cell || !cell->get_tile() || tile->get_currentLayerNumber() != WorldTileTypeUtil::kTreeLayer) {
        return;
    }
    const auto kind =
        WorldTiledMap::determineWorldTileType(cell->get_tile()->get_tileIndex(), WorldTileTypeUtil::kTreeLayer);
    const bool sways =
        kind == WorldTileType::OAK_TREE || kind == WorldTileType::COCONUT_TREE || kind == WorldTileType::PINE_TREE;
    // The kind is tested first, so no draw is spent on other tiles; about one tree in five sways.
    if (sways && life::draw(entityPointer()) < kSwayingTreeChance) {
        setupTreeDecoration(tile, kind);
    }
}

void WorldMapPopulator::setupTreeDecoration(const std::shared_ptr<tiled::TiledTile>& tile, WorldTileType kind) {
    const char* art = nullptr;
    switch (kind) {
    case WorldTileType::OAK_TREE:
        art = kOakArt;
        break;
    case WorldTileType::COCONUT_TREE:
        art = kCoconutArt;
        break;
    case WorldTileType::PINE_TREE:
        art = kPineArt;
        break;
    default:
        return;
    }
    // The picture changes at once, but the loop starts 0.25 to 1 s later, so that neighbouring
    // trees do not sway in step.
    tile->changeToAnimatedSprite(art);
    std::weak_ptr<tiled::TiledTile> swaying = tile;
    gantrel::MiscUtils::callWithDelay(
        entityPointer(),
        [swaying] {
            auto view = swaying.lock();
            // The view may have gone or may hold no animated sprite by now; either way there is
            // nothing to start.
            if (const auto& tree = view ? view->getAnimatedSprite() : nullptr) {
                tree->loopAnimation(tiled::TiledTile::kIdleAnimation);
            }
        },
        kShortestSwayDelay + kSwayDelaySpread * life::draw(entityPointer()));
}

} // namespace brazemire
