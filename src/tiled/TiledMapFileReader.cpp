/*
 * Turns a parsed map document into shared map data in steps that can stop and resume: the first
 * slice checks the header, the offsets and the tilesets, and the rest of the work copies layer
 * cells under a budget. The layer index, the entry index and the half-filled layer hold the place
 * between calls. Reading ends when the result is set, either by a failure or once the layers run
 * out, and from then on a further slice changes nothing.
 */
#include "tiled/TiledMapFileReader.h"

#include "tiled/utils/TiledMapOrientationUtils.h"

#include <cmath>
#include <fmt/format.h>
#include <limits>

namespace brazemire::tiled {
namespace {

/// A whole, non-negative number within `limit`, or none.
std::optional<std::int64_t> wholeNumber(const engine::Json& value, std::int64_t limit) {
    const auto read = value.asNumber();
    if (!read) {
        return std::nullopt;
    }
    const double number = *read;
    // The range is tested before the cast, since converting a double that does not fit the integer
    // is undefined. NaN passes both comparisons but fails the last one, as it does not equal
    // itself; 3.5 fails there too, its floor being 3.
    if (number < 0 || number > static_cast<double>(limit) || std::floor(number) != number) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(number);
}

} // namespace

TiledMapFileReader::TiledMapFileReader(engine::Json document, std::string fileName)
    : _document(std::move(document)), _fileName(std::move(fileName)) {}

platform::Result<std::shared_ptr<const TiledMapFile>> TiledMapFileReader::readAll(const engine::Json& document,
                                                                                  const std::string& fileName) {
    TiledMapFileReader reader(document, fileName);
    while (!reader.readSlice(std::numeric_limits<std::size_t>::max())) {
    }
    return *reader.result();
}

void TiledMapFileReader::fail(const std::string& reason) {
    // Setting the result is what stops the reader, so each caller returns right after this.
    _result = platform::Failure{fmt::format("The map file \"{}\" cannot be read: {}.", _fileName, reason)};
}

bool TiledMapFileReader::readSlice(std::size_t cells) {
    if (isFinished()) {
        return true;
    }
    if (!_headerRead) {
        readHeader();
        if (isFinished()) {
            return true;
        }
    }
    std::size_t budget = cells;
    // The budget carries over from layer to layer: with 2 by 2 layers and a budget of 6, one pass
    // takes four entries and the next takes two of the following layer. A budget of 0 still reads
    // the header.
    while (!isFinished() && budget > 0) {
        if (!readLayerEntries(budget)) {
            break;
        }
    }
    return isFinished();
}

void TiledMapFileReader::readHeader() {
    _headerRead = true;
    if (!_document.isObject()) {
        fail("it is not a JSON object");
        return;
    }
    _file = std::make_shared<TiledMapFile>();
    // Reports its own failure, so the chain of calls below stops at the first bad key and names
    // that one.
    const auto side = [&](const char* key, int& into) {
        const auto value = wholeNumber(_document[key], kMaxCellsASide);
        if (!value || *value == 0) {
            fail(fmt::format("\"{}\" must be a whole number from 1 to {}", key, kMaxCellsASide));
            return false;
        }
        into = static_cast<int>(*value);
        return true;
    };
    if (!side("width", _file->width) || !side("height", _file->height) || !side("tilewidth", _file->tileWidth) ||
        !side("tileheight", _file->tileHeight)) {
        return;
    }
    for (const auto& [key, into] : {std::pair{"globalX", &_file->globalX}, std::pair{"globalY", &_file->globalY}}) {
        const engine::Json offset = _document[key];
        if (offset.isMissing()) {
            continue;
        }
        // Unlike a side, an offset may be negative or zero, and a missing one stays 0.
        if (!offset.isNumber() || std::floor(offset.number()) != offset.number() ||
            std::abs(offset.number()) > kMaxCellsASide) {
            fail(fmt::format("\"{}\" must be a whole number", key));
            return;
        }
        *into = static_cast<int>(offset.number());
    }
    // An unknown orientation is left empty and does not fail the map.
    _file->orientation = TiledMapOrientationUtils::convertStringToOrientation(_document["orientation"].text());
    _file->backgroundColor = _document["backgroundColor"].text();
    _layers = _document["layers"];
    if (!_layers.isArray() || _layers.size() == 0) {
        fail("\"layers\" must be a list of at least one layer");
        return;
    }
    const engine::Json tilesets = _document["tilesets"];
    if (!tilesets.isArray() || tilesets.size() == 0) {
        fail("\"tilesets\" must be a list of at least one tileset");
        return;
    }
    // Starting at -1 lets the first set begin at 0, while a repeated or falling id fails: 1, 65,
    // 65 stops at tileset 2.
    std::int64_t previous = -1;
    for (std::size_t i = 0; i < tilesets.size(); ++i) {
        const auto firstGid = wholeNumber(tilesets[i]["firstgid"], std::numeric_limits<std::int32_t>::max());
        if (!firstGid || *firstGid <= previous) {
            fail(fmt::format("tileset {} needs a \"firstgid\" above the one before it", i));
            return;
        }
        previous = *firstGid;
    }
    _file->tilesets = tilesets;
    _layerIndex = 0;
    nextLayer();
}

void TiledMapFileReader::nextLayer() {
    while (_layerIndex < _layers.size()) {
        _layerData = _layers[_layerIndex]["data"];
        if (_layerData.isMissing()) {
            // The null keeps positions in this list equal to the layer positions in the file.
            _file->layers.push_back(nullptr);
            ++_layerIndex;
            continue;
        }
        const std::size_t expected = static_cast<std::size_t>(_file->width) * static_cast<std::size_t>(_file->height);
        // Checking the length up front lets the slices index the data without further tests.
        if (!_layerData.isArray() || _layerData.size() != expected) {
            fail(fmt::format("the data of layer {} must list {} cells", _layerIndex, expected));
            return;
        }
        _reading = std::make_shared<TiledLayer::Data>();
        _reading->reserve(expected);
        _entry = 0;
        return;
    }
    _result = platform::Result<std::shared_ptr<const TiledMapFile>>(std::shared_ptr<const TiledMapFile>(_file));
}

bool TiledMapFileReader::readLayerEntries(std::size_t& budget) {
    if (!_reading) {
        return false;
    }
    const std::size_t total = _layerData.size();
    while (_entry < total && budget > 0) {
        const auto gid = wholeNumber(_layerData[_entry], std::numeric_limits<std::int32_t>::max());
        if (!gid) {
            fail(fmt::format("cell {} of layer {} is not a tile id", _entry, _layerIndex));
            return false;
        }
        _reading->push_back(static_cast<std::int32_t>(*gid));
        ++_entry;
        --budget;
    }
    // The budget ran out inside the layer; the next slice goes on from this entry.
    if (_entry < total) {
        return false;
    }
    _file->layers.push_back(std::move(_reading));
    // Cleared before nextLayer, which puts the next layer's buffer into the same field.
    _reading.reset();
    ++_layerIndex;
    nextLayer();
    // True even if the next layer was refused; the caller's loop checks for a result.
    return true;
}

} // namespace brazemire::tiled
