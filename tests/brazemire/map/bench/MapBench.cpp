// Times the world map on the baked assets and draws it at each zoom, for reading rather than asserting:
//   brazemire_map_bench ASSETS_FOLDER SHOTS_FOLDER [WIDTHxHEIGHT ...]
// The bare drawing loop needs a display; SDL_VIDEODRIVER=offscreen gives one without a screen.

#include "../StageMountedMap.h"
#include "brazemire/data/records/TableFiles.h"
#include "brazemire/data/records/TileCostRecords.h"
#include "brazemire/map/DynamicMapLoader.h"
#include "brazemire/map/PartitionManager.h"
#include "brazemire/map/WorldMapFileCache.h"
#include "brazemire/map/WorldMapHost.h"
#include "brazemire/map/WorldTiledMap.h"
#include "brazemire/map/pathfinder_map/PathfinderMap.h"
#include "brazemire/map/pathfinding/Pathfinder.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/Runtime.h"
#include "engine/Stage.h"
#include "platform/Files.h"
#include "platform/Image.h"
#include "platform/Platform.h"
#include "tiled/TiledMapFile.h"
#include "tiled/TiledMapRenderer.h"
#include "tiled/TiledTile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fmt/format.h>
#include <map>
#include <vector>

namespace brazemire {
namespace {

using Clock = std::chrono::steady_clock;

// The figures come from the real steady clock, while the runtime under test is given the headless
// platform's own clock in startRun. Fractions of a millisecond are kept.
double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Takes the vector by value, so sorting leaves the caller's samples in their own order. The index
// is truncated, with no interpolation: for 600 values a share of 0.5 gives 0.5 * 599 = 299.5, so
// index 299, and 0.99 gives index 593. The share must lie between 0 and 1; an empty list gives 0.
double percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[static_cast<std::size_t>(share * (values.size() - 1))];
}

/// Keeps the triangles of the frames it is asked to keep, and draws nothing.
class RecordingRenderer final : public platform::Renderer {
public:
    // One draw call, with vertices and indices copied because the spans belong to the caller and
    // need not outlive the call. The texture pointer serves as an identity only:
    // timeOverviewFrames returns its batches after its runtime is destroyed, so read textureSize
    // instead of following the pointer.
    struct Batch {
        platform::PixelSize textureSize;
        const platform::Texture* texture;
        std::vector<platform::Vertex> vertices;
        std::vector<int> indices;
    };
    // The pixels given to createTexture are dropped and only their size is kept, which is all a
    // recorded batch needs.
    class SizedTexture final : public platform::Texture {
    public:
        explicit SizedTexture(platform::PixelSize size) : _size(size) {}
        platform::PixelSize size() const override { return _size; }

    private:
        platform::PixelSize _size;
    };

    explicit RecordingRenderer(platform::PixelSize output) : _output(output) {}
    platform::PixelSize outputSize() const override { return _output; }
    std::shared_ptr<platform::Texture> createTexture(const platform::Image& image) override {
        return std::make_shared<SizedTexture>(image.size);
    }
    void updateTexture(platform::Texture&, const platform::Image&) override {}
    // Clearing here rather than in present leaves the finished frame's batches readable until the
    // next frame begins.
    void begin(platform::Rgba) override {
        if (recording) {
            batches.clear();
        }
    }
    void setClip(std::optional<platform::PixelRect>) override {}
    void draw(const platform::Texture* texture, platform::BlendMode, std::span<const platform::Vertex> vertices,
              std::span<const int> indices) override {
        // Counted whether or not the frame is recorded, so drawCallsLastFrame also holds for timed
        // frames.
        ++_calls;
        if (recording) {
            batches.push_back({texture ? texture->size() : platform::PixelSize{},
                               texture,
                               {vertices.begin(), vertices.end()},
                               {indices.begin(), indices.end()}});
        }
    }
    // Moves the count to _last and restarts it at zero, so drawCallsLastFrame describes the
    // finished frame and not the one in progress.
    void present() override { _last = std::exchange(_calls, 0); }
    // There are no pixels to hand back, which is why main takes its shots on runs started with
    // record set to false.
    platform::Result<platform::Image> readPixels() override { return platform::Failure{"nothing is drawn here"}; }
    int drawCallsLastFrame() const override { return _last; }

    // Stays off while frames are timed, since copying every vertex would count in the figures.
    // timeOverviewFrames turns it on for one extra frame afterwards.
    bool recording = false;
    std::vector<Batch> batches;

private:
    platform::PixelSize _output;
    int _calls = 0;
    int _last = 0;
};

/// The headless machine, drawing every frame on the recorder.
class RecordingPlatform final : public platform::Platform {
public:
    // Everything but the renderer and drawsEveryFrame is forwarded to the inner platform. It is
    // held by reference and must outlive this object, which the member order of Run ensures.
    RecordingPlatform(platform::HeadlessPlatform& inner, platform::PixelSize output)
        : _inner(inner), _renderer(output) {}
    platform::Window& window() override { return _inner.window(); }
    platform::Renderer& renderer() override { return _renderer; }
    platform::Audio& audio() override { return _inner.audio(); }
    platform::Clock& clock() override { return _inner.clock(); }
    platform::Background& background() override { return _inner.background(); }
    platform::HttpClient& http() override { return _inner.http(); }
    platform::LinkOpener& links() override { return _inner.links(); }
    const platform::Reachability& reachability() const override { return _inner.reachability(); }
    bool drawsEveryFrame() const override { return true; }
    RecordingRenderer& recorder() { return _renderer; }

private:
    platform::HeadlessPlatform& _inner;
    RecordingRenderer _renderer;
};

// Serves the tile cost tables by name from packs the runtime has already loaded, so startRun must
// have finished before it is used.
class PackTables final : public TableFiles {
public:
    explicit PackTables(engine::AssetLoader& assets) : _assets(assets) {}
    std::shared_ptr<const std::string> readFile(const std::string& name) const override {
        return _assets.getFile(name, false);
    }

private:
    engine::AssetLoader& _assets;
};

/// The screen round the map: Paris, a loader, partitions and a renderer, as the world-map scene sets them up.
class BenchHost final : public WorldMapHost, public std::enable_shared_from_this<BenchHost> {
public:
    void updateAndRenderMap(bool forcePartition) override {
        // Loading comes first, so that the partition update and the drawing below work on the
        // tiles round the current cell.
        loader->loadMapAtPlayerPosition(*this);
        // The partition is computed from the zoomed-out tile count whichever zoom is showing,
        // while the update below is passed the counts now visible.
        const auto partition = PartitionManager::getMapPartitionOfPos(
            cell.col, cell.row, map->getNumOfVisibleHorizontalTilesZoomOut(), PartitionManager::kPartitionHalfHeight);
        // The cluster is left alone while the player stays in the same partition, unless the
        // caller forces an update.
        if (forcePartition || partitions->hasChangedPartition(partition)) {
            partitions->updateCurrentClusterPartition(partition, map->getVisibleNumberOfHorizontalTiles(),
                                                      map->getVisibleNumberOfVerticalTiles());
        }
        // The zoom decides how many rows and columns are drawn on each side of the player's cell.
        const MapViewExtent extent = map->getIsZoomedOut() ? map->overviewExtent() : map->zoomedInExtent();
        renderer->renderMap(cell.col, cell.row, extent.rowsAbove, extent.columnsRight, extent.rowsBelow,
                            extent.columnsLeft);
    }
    std::optional<engine::Point> playerMapPosition() const override {
        // A cell is 100 units a side and the row is shifted by one: cell {112, 116} gives the
        // point (11200, 11500).
        return engine::Point{cell.col * 100.0, (cell.row - 1) * 100.0};
    }
    std::optional<MapCoordinate> playerCell() const override { return cell; }
    std::shared_ptr<tiled::TiledMapRenderer> tiledMapRenderer() const override { return renderer; }
    void setPlayerSearchWindow(const tiled::TiledMapPartition& cluster) override { window = cluster; }

    /// Builds the map on a run whose packs are loaded.
    void build(engine::Runtime& run, const WorldMapFileCache::MapFile& file) {
        // The host must already be owned by a shared_ptr, as weak_from_this would otherwise give
        // the map and the partitions an empty pointer.
        auto& root = *run.root();
        auto tiles = std::make_shared<TileCostRecords>(PackTables(run.assets()));
        map = WorldTiledMap::createFromFile(
            root, weak_from_this(), *file, [] { return std::make_shared<tiled::TiledTile>(); }, tiles);
        // updateAndRenderMap uses the renderer, loader and partitions without checking them, so
        // all three are made before the first frame runs.
        renderer = mountOnStage(run, map);
        loader = std::make_shared<DynamicMapLoader>(map, map->get_tileSpawner());
        partitions = std::make_shared<PartitionManager>(weak_from_this(), map);
        loader->loadMapAtCoordinate(cell);
        run.runFrame();
        // Every measurement and shot starts from this zoomed-in view, reached after one frame has
        // run with the map on the stage.
        map->zoomIn(true);
    }

    MapCoordinate cell{112, 116};
    std::shared_ptr<WorldTiledMap> map;
    std::shared_ptr<tiled::TiledMapRenderer> renderer;
    std::shared_ptr<DynamicMapLoader> loader;
    std::shared_ptr<PartitionManager> partitions;
    // The last window passed to setPlayerSearchWindow. timePathSearches takes its bounds from
    // here.
    tiled::TiledMapPartition window;
};

// The member order matters. Members are destroyed in reverse, so the runtime goes before the
// recording platform, and that before the headless one it refers to. Moving a Run moves only the
// pointers, so the references between the objects stay valid.
struct Run {
    std::unique_ptr<platform::HeadlessPlatform> headless;
    std::unique_ptr<RecordingPlatform> recording;
    std::unique_ptr<engine::Runtime> runtime;
};

// With record set, the runtime draws on the recorder; otherwise it runs on the headless platform
// directly.
Run startRun(const std::filesystem::path& assets, platform::PixelSize size, bool record) {
    Run run;
    run.headless = std::move(platform::createHeadlessPlatform({size, 0}).value());
    engine::Runtime::Options options;
    options.assetsFolder = assets;
    options.steppedClock = &run.headless->steppedClock();
    options.clearColor = platform::Rgba{94, 196, 220, 255};
    platform::Platform* machine = run.headless.get();
    if (record) {
        run.recording = std::make_unique<RecordingPlatform>(*run.headless, size);
        machine = run.recording.get();
    }
    auto made = engine::Runtime::create(*machine, std::move(options));
    // Without a runtime there is nothing to measure, so the whole process ends here.
    if (!made.ok()) {
        std::fprintf(stderr, "%s\n", made.error().c_str());
        std::exit(1);
    }
    run.runtime = std::move(made.value());
    bool loaded = false;
    for (const char* pack : {"a_jsons", "a_world_map_scene"}) {
        // Reset for each pack, so the second wait cannot end on the first one's result. The
        // callback captures this flag by reference, and the loop below keeps running frames until
        // it has fired.
        loaded = false;
        run.runtime->assets().loadPack(pack).then(*run.runtime->root(), [&](const auto&) { loaded = true; });
        while (!loaded) {
            run.runtime->runFrame();
        }
    }
    return run;
}

/// Reads the map file through the cache, a slice a frame, and reports the slowest frame.
WorldMapFileCache::MapFile readMap(engine::Runtime& run) {
    auto cache = std::make_shared<WorldMapFileCache>();
    // As a component of the root, the cache advances with the frames run below.
    run.root()->addComponent(cache);
    WorldMapFileCache::MapFile file;
    cache->readMap(WorldMapFileCache::kWorldMapFile, *run.root(), [&](const auto& result) {
        if (!result.ok()) {
            std::fprintf(stderr, "%s\n", result.error().c_str());
            std::exit(1);
        }
        file = result.value();
    });
    std::vector<double> frames;
    // The file stays empty until the callback above fills it, so each pass times one whole frame
    // of reading.
    while (!file) {
        const auto start = Clock::now();
        run.runFrame();
        frames.push_back(millisecondsSince(start));
    }
    fmt::print("reading the map: {} frames, slowest {:.2f} ms, median {:.2f} ms\n", frames.size(),
               *std::max_element(frames.begin(), frames.end()), percentile(frames, 0.5));
    return file;
}

// A frame runs first, so that the shot shows the zoom just set. A shot that cannot be taken or
// encoded is passed over without a message and the bench goes on.
void shoot(engine::Runtime& run, const std::filesystem::path& file) {
    run.runFrame();
    auto image = run.takeShot();
    if (image.ok()) {
        auto png = platform::encodePng(*image);
        if (png.ok()) {
            (void)platform::files::writeAtomically(file, *png);
            fmt::print("shot {}\n", file.string());
        }
    }
}

void timePathSearches(BenchHost& host) {
    PathfinderMap window(*host.map);
    window.updateMapDimensions(host.window.getFromCol(), host.window.getFromRow(), host.window.getToCol(),
                               host.window.getToRow());
    std::vector<double> times;
    std::size_t found = 0;
    // One search first, so that the figures are of a game that has been running, not of cold memory.
    Pathfinder(window, 1410065407).createPathfinderPath({0, 0}, {1, 0}, pathfinder::EHeuristic::MANHATTAN, false);
    // The search works in coordinates local to the window: column 112 in a window that starts at
    // column 100 becomes 12.
    const int fromCol = host.cell.col - host.window.getFromCol();
    const int fromRow = host.cell.row - host.window.getFromRow();
    // Goals are sampled on every third column and second row, so a 30x20 window would give 10 * 10
    // = 100 searches.
    for (int col = 0; col < window.cols(); col += 3) {
        for (int row = 0; row < window.rows(); row += 2) {
            // Building the Pathfinder is part of the sample; destroying it and the path is not, as
            // that happens at the end of the pass.
            const auto start = Clock::now();
            Pathfinder search(window, 1410065407);
            const auto path = search.createPathfinderPath({fromCol, fromRow}, {col, row},
                                                          pathfinder::EHeuristic::MANHATTAN, false, false, false);
            times.push_back(millisecondsSince(start));
            // A goal without a path still adds its time, so the figures cover failed searches as
            // well.
            found += path ? 1 : 0;
        }
    }
    fmt::print("path search in a {}x{} window: {} searches ({} found), median {:.3f} ms, p99 {:.3f} ms, slowest "
               "{:.3f} ms\n",
               window.cols(), window.rows(), times.size(), found, percentile(times, 0.5), percentile(times, 0.99),
               *std::max_element(times.begin(), times.end()));
}

/// Our own CPU for a frame of the overview: update, walk and batching, with a device that draws nothing.
std::vector<RecordingRenderer::Batch> timeOverviewFrames(const std::filesystem::path& assets,
                                                         platform::PixelSize size) {
    Run run = startRun(assets, size, true);
    const auto file = readMap(*run.runtime);
    auto host = std::make_shared<BenchHost>();
    host->build(*run.runtime, file);
    host->map->zoomOut();
    // These thirty frames are left out of the figures, so the switch to the overview does not
    // weigh on them.
    for (int i = 0; i < 30; ++i) {
        run.runtime->runFrame();
    }
    std::vector<double> frames;
    for (int i = 0; i < 600; ++i) {
        const auto start = Clock::now();
        run.runtime->runFrame();
        frames.push_back(millisecondsSince(start));
    }
    // Recording starts only after the timed frames, and one frame is enough to capture the
    // overview's triangles.
    run.recording->recorder().recording = true;
    run.runtime->runFrame();
    // A copy, because the recorder is destroyed with the run when this function returns.
    auto batches = run.recording->recorder().batches;
    std::size_t quads = 0;
    for (const auto& batch : batches) {
        // A quad is two triangles of three indices, so a batch of 12 indices counts as 2.
        quads += batch.indices.size() / 6;
    }
    fmt::print("overview at {}x{}: {} quads in {} draw calls; our CPU a frame median {:.3f} ms, p99 {:.3f} ms\n",
               size.width, size.height, quads, batches.size(), percentile(frames, 0.5), percentile(frames, 0.99));
    return batches;
}

/// The same triangles drawn by a loop that does nothing else, on the real device.
void timeBareLoop(const std::vector<RecordingRenderer::Batch>& batches, platform::PixelSize size) {
    platform::DesktopOptions options;
    options.windowedSize = size;
    options.fullscreen = false;
    options.silent = true;
    auto made = platform::createDesktopPlatform(options);
    // A machine without a display loses only this figure; the results already printed stand.
    if (!made.ok()) {
        fmt::print("bare loop skipped: {}\n", made.error());
        return;
    }
    auto& device = made.value()->renderer();
    // One device texture for each recorded pointer, so batches that shared a texture still share
    // one and the loop switches textures as the recorded frame did.
    std::map<const platform::Texture*, std::shared_ptr<platform::Texture>> textures;
    for (const auto& batch : batches) {
        if (batch.texture && !textures.contains(batch.texture)) {
            platform::Image image;
            image.size = batch.textureSize;
            // The recorder kept no pixels, so every byte is set to 200. At four bytes a pixel, a
            // 64x64 texture takes 16384 bytes.
            image.rgba.assign(
                static_cast<std::size_t>(image.size.width) * static_cast<std::size_t>(image.size.height) * 4, 200);
            textures[batch.texture] = device.createTexture(image);
        }
    }
    std::vector<double> frames;
    for (int i = 0; i < 330; ++i) {
        // The sample runs from begin to the return of present, so any wait inside present is part
        // of it.
        const auto start = Clock::now();
        device.begin(platform::Rgba{94, 196, 220, 255});
        for (const auto& batch : batches) {
            device.draw(batch.texture ? textures[batch.texture].get() : nullptr, platform::BlendMode::Normal,
                        batch.vertices, batch.indices);
        }
        device.present();
        // The first 30 of the 330 frames are not counted, which leaves 300 samples.
        if (i >= 30) {
            frames.push_back(millisecondsSince(start));
        }
    }
    fmt::print("bare loop drawing the same triangles: median {:.3f} ms, p99 {:.3f} ms\n", percentile(frames, 0.5),
               percentile(frames, 0.99));
}

} // namespace
} // namespace brazemire

int main(int argc, char** argv) {
    using namespace brazemire;
    if (argc < 3) {
        std::fprintf(stderr, "usage: brazemire_map_bench ASSETS_FOLDER SHOTS_FOLDER [WIDTHxHEIGHT ...]\n");
        return 2;
    }
    const std::filesystem::path assets = argv[1];
    const std::filesystem::path shots = argv[2];
    std::filesystem::create_directories(shots);
    std::vector<platform::PixelSize> sizes;
    for (int i = 3; i < argc; ++i) {
        int width = 0;
        int height = 0;
        // An argument that does not read as two numbers round an x is ignored, and the default
        // sizes apply only if none is left.
        if (std::sscanf(argv[i], "%dx%d", &width, &height) == 2) {
            sizes.push_back({width, height});
        }
    }
    if (sizes.empty()) {
        sizes = {{1025, 771}, {1920, 1080}};
    }
    for (const auto size : sizes) {
        Run run = startRun(assets, size, false);
        const auto file = readMap(*run.runtime);
        // Declared after the run, so the host is released before the runtime its map was built on.
        auto host = std::make_shared<BenchHost>();
        host->build(*run.runtime, file);
        const std::string tag = fmt::format("{}x{}", size.width, size.height);
        shoot(*run.runtime, shots / fmt::format("map-{}-zoom0.png", tag));
        host->map->setCurrentZoomLevel(1);
        host->map->zoomIn(true);
        shoot(*run.runtime, shots / fmt::format("map-{}-zoom1.png", tag));
        host->map->zoomOut();
        shoot(*run.runtime, shots / fmt::format("map-{}-overview.png", tag));
        // Searches are timed only for sizes as wide as the first; with the defaults that is
        // 1025x771 alone. The map is zoomed in again first, as the overview shot left it zoomed
        // out.
        if (size.width == sizes.front().width) {
            host->map->zoomIn();
            timePathSearches(*host);
        }
    }
    // The last size given is used for the overview timing, by default 1920x1080. Its run has ended
    // by the time the bare loop opens the real device.
    const platform::PixelSize wide = sizes.back();
    timeBareLoop(timeOverviewFrames(assets, wide), wide);
    return 0;
}
