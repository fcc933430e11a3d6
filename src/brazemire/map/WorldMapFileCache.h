#pragma once

#include "engine/Component.h"
#include "platform/Result.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brazemire::tiled {
struct TiledMapFile;
class TiledMapFileReader;
} // namespace brazemire::tiled

namespace brazemire {

/// Keeps the world map file, read once a run, for every visit of the world map. The file is read from the
/// loaded packs a slice a frame, so reading it never holds a frame up; a map file the map cannot be built from
/// is a failure that names it.
class WorldMapFileCache final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 130;
    engine::ComponentKind kind() const override { return kKind; }

    static constexpr const char* kWorldMapFile = "world_map/full_map.json";
    /// Layer cells read a frame: a few milliseconds' work.
    static constexpr std::size_t kCellsAFrame = 60000;

    using MapFile = std::shared_ptr<const tiled::TiledMapFile>;
    using Answer = std::function<void(const platform::Result<MapFile>&)>;

    WorldMapFileCache();
    ~WorldMapFileCache() override;

    /// Answers on a later frame with the map; the first request's path is read and later requests get that
    /// map whatever path they name. The answer is dropped when `owner` is gone by then.
    void readMap(const std::string& path, const engine::Disposable& owner, Answer answer);
    /// The map once read, else null.
    const MapFile& cached() const { return _cached; }

protected:
    void onUpdate(double elapsedSeconds) override;

private:
    struct Waiting {
        std::weak_ptr<engine::LifeToken> owner;
        Answer answer;
    };
    void startReading(const std::string& path);
    void answerAll(const platform::Result<MapFile>& result);

    MapFile _cached;
    std::unique_ptr<tiled::TiledMapFileReader> _reader;
    std::vector<Waiting> _waiting;
    bool _answerNextFrame = false;
    std::string _failure;
};

} // namespace brazemire
