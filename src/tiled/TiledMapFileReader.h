#pragma once

#include "engine/Json.h"
#include "platform/Result.h"
#include "tiled/TiledMapFile.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace brazemire::tiled {

/// Reads a parsed map file into a TiledMapFile a slice at a time, so that a map of millions of cells never
/// holds a frame up. Anything the map cannot be built from is a failure that names the file and the key.
class TiledMapFileReader {
public:
    /// The largest side a map may have: placements clamp cells into this range.
    static constexpr int kMaxCellsASide = 10000;

    TiledMapFileReader(engine::Json document, std::string fileName);

    /// Reads up to `cells` more layer entries; true once the file is read or has failed.
    bool readSlice(std::size_t cells);
    bool isFinished() const { return _result.has_value(); }
    /// The map, or why there is none; only once finished.
    const std::optional<platform::Result<std::shared_ptr<const TiledMapFile>>>& result() const { return _result; }

    /// Reads a whole document at once.
    static platform::Result<std::shared_ptr<const TiledMapFile>> readAll(const engine::Json& document,
                                                                         const std::string& fileName);

private:
    void readHeader();
    void fail(const std::string& reason);
    bool readLayerEntries(std::size_t& budget);
    void nextLayer();

    engine::Json _document;
    std::string _fileName;
    std::shared_ptr<TiledMapFile> _file;
    std::optional<platform::Result<std::shared_ptr<const TiledMapFile>>> _result;
    engine::Json _layers;
    std::size_t _layerIndex = 0;
    engine::Json _layerData;
    std::shared_ptr<TiledLayer::Data> _reading;
    std::size_t _entry = 0;
    bool _headerRead = false;
};

} // namespace brazemire::tiled
