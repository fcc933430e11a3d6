/*
 * Turns the terrain into global tile ids, cell by cell. terrainTile, obstacleTile and treeTile
 * look at the neighbours through sidesWhere, which packs the answers into four bits for
 * TileCatalogue to turn into a tile; choose then adds the layer's first global id. The terrain
 * layer gets a tile in each cell, while an obstacle or tree of -1 leaves the 0 the layer was
 * filled with.
 */
#include "map/TileChooser.h"

#include "map/TileCatalogue.h"

namespace brazemire::bake::map {

namespace {

using T = TileCatalogue;

// Cells off the map count as the same as the cell itself, so nothing seems to end at the map's edge.
template <typename Same>
int sidesWhere(Cell cell, Same same) {
    // Bit i belongs to kSteps[i], and the catalogue reads the bits as up, right, down, left, so
    // the steps have to keep that order. Off the map the test is put to the cell itself: a land
    // cell at the edge gets no shore there, while a river cell flows on out.
    int sides = 0;
    for (int i = 0; i < 4; ++i) {
        Cell next{cell.col + kSteps[i].col, cell.row + kSteps[i].row};
        if (onMap(next) ? same(next) : same(cell)) {
            sides |= 1 << i;
        }
    }
    return sides;
}

int cornersWhere(const Terrain& terrain, Cell cell) {
    constexpr Cell kCorners[4] = {{1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
    int corners = 0;
    for (int i = 0; i < 4; ++i) {
        Cell next{cell.col + kCorners[i].col, cell.row + kCorners[i].row};
        if (onMap(next) && terrain.isWater(next)) {
            corners |= 1 << i;
        }
    }
    return corners;
}

int groundTile(Ground ground) {
    switch (ground) {
    case Ground::steppe:
        return T::kSteppe;
    case Ground::desert:
        return T::kDesert;
    case Ground::tundra:
        return T::kTundra;
    case Ground::tropical:
        return T::kTropical;
    case Ground::highland:
        return T::kHighland;
    case Ground::grass:
        break;
    }
    return T::kGrass;
}

int terrainTile(const Terrain& terrain, Cell cell) {
    std::size_t i = indexOf(cell);
    if (terrain.water[i] != 0) {
        return terrain.lake[i] != 0 ? T::kLake : T::kSea;
    }
    // Rivers are settled before shores, so a river cell beside the sea stays a river; water counts
    // as a side it flows to, which opens the mouth.
    if (terrain.river[i] != 0) {
        return T::river(sidesWhere(cell, [&](Cell c) { return terrain.river[indexOf(c)] != 0 || terrain.isWater(c); }));
    }
    int shore = T::shore(sidesWhere(cell, [&](Cell c) { return terrain.isWater(c); }), cornersWhere(terrain, cell));
    return shore >= 0 ? shore : groundTile(terrain.ground[i]);
}

int obstacleTile(const Terrain& terrain, Cell cell) {
    std::size_t i = indexOf(cell);
    // A mountain hides a road on the same cell, though neighbouring road cells still count that
    // cell and lead up to it.
    if (terrain.mountain[i] != 0) {
        return T::mountain(sidesWhere(cell, [&](Cell c) { return terrain.mountain[indexOf(c)] != 0; }));
    }
    if (terrain.road[i] != 0) {
        return T::road(sidesWhere(cell, [&](Cell c) { return terrain.road[indexOf(c)] != 0; }));
    }
    return -1;
}

int treeTile(const Terrain& terrain, Cell cell) {
    Forest forest = terrain.forest[indexOf(cell)];
    if (forest == Forest::none) {
        return -1;
    }
    int tree = forest == Forest::oak ? T::kOakTree : forest == Forest::pine ? T::kPineTree : T::kCoconutTree;
    int wood = forest == Forest::oak ? T::kOakForest : forest == Forest::pine ? T::kPineForest : T::kCoconutForest;
    // A different kind of forest counts as open too, so an oak wood beside pines gets an edge
    // there.
    int open = sidesWhere(cell, [&](Cell c) { return terrain.forest[indexOf(c)] != forest; });
    int part = T::forestPart(open);
    // Lone trees alternate between their two pictures like a chessboard: an oak at column 3, row 4
    // has an odd sum and becomes 45 + 1 = 46.
    return part >= 0 ? wood + part : tree + ((cell.col + cell.row) & 1);
}

} // namespace

TileLayers TileChooser::choose(const Terrain& terrain) {
    TileLayers layers;
    for (std::vector<int>& layer : layers) {
        layer.assign(static_cast<std::size_t>(kColumns) * kRows, 0);
    }
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            Cell cell{col, row};
            std::size_t i = indexOf(cell);
            layers[T::kTerrainLayer][i] = T::firstGid(T::kTerrainLayer) + terrainTile(terrain, cell);
            int obstacle = obstacleTile(terrain, cell);
            // Id 0 is a real tile, the mountain peak, so the test must let it through; with the
            // first id added it becomes 88.
            if (obstacle >= 0) {
                layers[T::kObstacleLayer][i] = T::firstGid(T::kObstacleLayer) + obstacle;
            }
            int tree = treeTile(terrain, cell);
            if (tree >= 0) {
                layers[T::kTreeLayer][i] = T::firstGid(T::kTreeLayer) + tree;
            }
        }
    }
    return layers;
}

} // namespace brazemire::bake::map
