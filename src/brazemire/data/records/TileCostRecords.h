#pragma once

#include <vector>

namespace brazemire {

class TableFiles;

/// What moving onto one range of a layer's tiles costs.
struct TileCost {
    int cost = 0;
    int layerNumber = 0;
    int minRange = 0;
    int maxRange = 0;
};

/// A range of a layer's tiles that nobody can walk on.
struct NonWalkableRange {
    int layerNumber = 0;
    int minRange = 0;
    int maxRange = 0;
};

/// The movement cost and walkability of every map tile, by ranges of tile indices per layer.
class TileCostRecords {
public:
    explicit TileCostRecords(const TableFiles& files);

    int getTileCost(int layerNumber, int tileIndex) const;
    bool getIsWalkable(int layerNumber, int tileIndex) const;

private:
    void populateTileCostArray(const TableFiles& files);
    void populateNonWalkableArray(const TableFiles& files);

    /// Rows of a layer number the map cannot have are dropped rather than grow the lists without end.
    static constexpr int kMaxLayerNumber = 64;

    int _defaultTileCost = 0;
    std::vector<std::vector<TileCost>> _tileCostArray;
    std::vector<std::vector<NonWalkableRange>> _nonWalkableArray;
};

} // namespace brazemire
