/*
 * Loads the tile cost and non-walkable ranges into one list per layer, then answers cost and
 * walkability queries by scanning the list of the asked layer. All loading happens in the
 * constructor, and the queries only read. A tile that no range covers costs the default and is
 * walkable.
 */
#include "brazemire/data/records/TileCostRecords.h"

#include "brazemire/data/records/RowReader.h"
#include "brazemire/data/records/TileCostFetcher.h"

namespace brazemire {

namespace {

// Both ends are allowed, so a maximum of 64 admits 65 layers, 0 to 64.
bool isUsableLayer(int layerNumber, int maxLayerNumber) {
    return layerNumber >= 0 && layerNumber <= maxLayerNumber;
}

// The layer number must have passed isUsableLayer first, since a negative one would turn into a
// huge index here. Layers may come in any order: a first range for layer 3 grows the outer list to
// four entries, with 0 to 2 left empty.
template <typename Range>
void appendToLayer(std::vector<std::vector<Range>>& layers, const Range& range) {
    const auto layer = static_cast<std::size_t>(range.layerNumber);
    if (layers.size() <= layer) {
        layers.resize(layer + 1);
    }
    layers[layer].push_back(range);
}

// Gives null for a negative layer, one past the end or one without ranges, so callers need a
// single check. The pointer leads into the given lists and holds only while they are not changed.
template <typename Range>
const std::vector<Range>* rangesOfLayer(const std::vector<std::vector<Range>>& layers, int layerNumber) {
    if (layerNumber < 0 || static_cast<std::size_t>(layerNumber) >= layers.size() ||
        layers[static_cast<std::size_t>(layerNumber)].empty()) {
        return nullptr;
    }
    return &layers[static_cast<std::size_t>(layerNumber)];
}

} // namespace

TileCostRecords::TileCostRecords(const TableFiles& files) : _defaultTileCost(TileCostFetcher::fetchDefaultCost(files)) {
    populateTileCostArray(files);
    populateNonWalkableArray(files);
}

void TileCostRecords::populateTileCostArray(const TableFiles& files) {
    for (const auto& row : TileCostFetcher::fetchTileCostArray(files).elements()) {
        const TileCost cost{RowReader::integer(row["cost"]), RowReader::integer(row["layer_number"]),
                            RowReader::integer(row["min_range"]), RowReader::integer(row["max_range"])};
        if (isUsableLayer(cost.layerNumber, kMaxLayerNumber)) {
            appendToLayer(_tileCostArray, cost);
        }
    }
}

void TileCostRecords::populateNonWalkableArray(const TableFiles& files) {
    for (const auto& row : TileCostFetcher::fetchNonWalkableArray(files).elements()) {
        const NonWalkableRange range{RowReader::integer(row["layer_number"]), RowReader::integer(row["min_range"]),
                                     RowReader::integer(row["max_range"])};
        if (isUsableLayer(range.layerNumber, kMaxLayerNumber)) {
            appendToLayer(_nonWalkableArray, range);
        }
    }
}

int TileCostRecords::getTileCost(int layerNumber, int tileIndex) const {
    if (const auto* ranges = rangesOfLayer(_tileCostArray, layerNumber)) {
        // Ranges are tried in table order and the first match wins. With 10 to 20 costing 2 ahead
        // of 15 to 30 costing 5, tile 20 costs 2 and tile 21 costs 5.
        for (const auto& range : *ranges) {
            if (range.minRange <= tileIndex && tileIndex <= range.maxRange) {
                return range.cost;
            }
        }
    }
    return _defaultTileCost;
}

bool TileCostRecords::getIsWalkable(int layerNumber, int tileIndex) const {
    if (const auto* ranges = rangesOfLayer(_nonWalkableArray, layerNumber)) {
        for (const auto& range : *ranges) {
            // Both ends belong to the range, so a row with equal ends blocks exactly one tile.
            if (range.minRange <= tileIndex && tileIndex <= range.maxRange) {
                return false;
            }
        }
    }
    return true;
}

} // namespace brazemire
