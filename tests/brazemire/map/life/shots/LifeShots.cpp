// Draws the world map on the baked assets with the life on it: the characters of the characters table round
// Rennes and Paris (a travelling merchant on its way, camps and a black-market tent), two friends camping,
// animals, birds and clouds, and a swaying tree. For looking at, not asserting:
//   brazemire_map_life_shots ASSETS_FOLDER SHOTS_FOLDER [WIDTHxHEIGHT]

#include "../../StageMountedMap.h"
#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/records/NPCData.h"
#include "brazemire/data/records/NPCRecords.h"
#include "brazemire/data/records/TableFiles.h"
#include "brazemire/data/records/TileCostRecords.h"
#include "brazemire/managers/external/SocialProfileManager.h"
#include "brazemire/map/DynamicMapLoader.h"
#include "brazemire/map/MapTile.h"
#include "brazemire/map/PartitionManager.h"
#include "brazemire/map/WorldMapFileCache.h"
#include "brazemire/map/WorldTiledMap.h"
#include "brazemire/map/life/MapLifeHost.h"
#include "brazemire/map/life/campers/CamperManager.h"
#include "brazemire/map/life/decorations/WorldMapPopulator.h"
#include "brazemire/map/life/npc/NPCManager.h"
#include "brazemire/map/travel/LocationLookup.h"
#include "brazemire/map/travel/LocationPopUp.h"
#include "brazemire/map/travel/MapLocationInfo.h"
#include "brazemire/map/travel/MovementDescription.h"
#include "brazemire/map/travel/map_objects/location/LocationObject.h"
#include "brazemire/map/travel/map_objects/player/PlayerMapObject.h"
#include "brazemire/map/travel/pathfinding/PathfindingManager.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/Json.h"
#include "engine/Runtime.h"
#include "engine/Stage.h"
#include "gantrel/font/FontFetcher.h"
#include "platform/Files.h"
#include "platform/Image.h"
#include "platform/Platform.h"
#include "tiled/Tile.h"
#include "tiled/TileData.h"
#include "tiled/TiledMapRenderer.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fmt/format.h>

namespace brazemire {
namespace {

// Lets the record readers take their tables from the asset loader instead of the disk. It keeps a
// reference, so the loader must outlive it, and main loads the packs before ShotScene::build makes
// one.
class PackTables final : public TableFiles {
public:
    explicit PackTables(engine::AssetLoader& assets) : _assets(assets) {}
    std::shared_ptr<const std::string> readFile(const std::string& name) const override {
        return _assets.getFile(name, false);
    }

private:
    engine::AssetLoader& _assets;
};

/// A row of the baked locations table, as the map reads it.
struct ShotLocation final : MapLocationInfo {
    // The parameters id and row have the same names as two fields. Inside the initialiser list the
    // bare names mean the parameters, so row["mapX"] reads the JSON row even though a field called
    // row is being filled beside it.
    ShotLocation(std::string id, const engine::Json& row)
        : id(std::move(id)), name(row["name"].text()), art(row["locationArt"].text()),
          col(static_cast<int>(row["mapX"].number(-1))), row(static_cast<int>(row["mapY"].number(-1))),
          town(row["locationType"].text() == "town" || row["locationType"].text() == "rare_town") {}
    const std::string& get_locationID() const override { return id; }
    int get_col() const override { return col; }
    int get_row() const override { return row; }
    std::optional<std::string> get_name() const override { return name; }
    // A fixed answer, whatever country the location's row belongs to.
    std::optional<std::string> getCountry() const override { return "france"; }
    std::optional<std::string> getLocationArt() const override { return art; }
    bool isATown() const override { return town; }
    bool getIsUnlocked() const override { return true; }
    bool getIsPendingLocked() const override { return false; }
    // With no competitions anywhere, no location earns a battle icon.
    bool hasCompetitionWithType(CompetitionType) const override { return false; }
    void assignLocationObject(const std::shared_ptr<LocationObject>& picture) override { locationObject = picture; }

    std::string id;
    std::string name;
    std::string art;
    int col;
    int row;
    bool town;
    // Weak, so a location does not keep its picture alive. It stays empty for a location that was
    // given no picture, which is why updateAndRenderMap locks it before use.
    std::weak_ptr<LocationObject> locationObject;
};

// Answers every pop-up call with nothing, so that reaching or tapping a place leaves no panel over
// the life in the shots.
struct QuietPopUp final : LocationPopUp {
    void popUpAt(const tiled::TiledTile&, const std::string&) override {}
    void closePopUp() override {}
    void showButtons(const MapLocationInfo&) override {}
    void hideButtons() override {}
    void showLockIcon() override {}
    void hideLockIcon() override {}
    void setupMiniIcons(bool, bool, bool, bool) override {}
};

/// The screen round the map, as the world-map scene sets it up, with every location of the table.
class ShotScene final : public MapLifeHost, public LocationLookup, public std::enable_shared_from_this<ShotScene> {
public:
    // Loads the tiles round the vehicle first, then does the costly partition work, and draws
    // last. The partition work covers the visible cluster, the characters and the location
    // pictures, and it runs on a change of partition or when forced. Loading and drawing happen on
    // each call.
    void updateAndRenderMap(bool forcePartition) override {
        // Until build has made the player there is no cell to centre on, so this fixed one stands
        // in.
        const auto cell = playerCell().value_or(MapCoordinate{112, 116});
        loader->loadMapAtCoordinate(cell);
        const auto partition = PartitionManager::getMapPartitionOfPos(
            cell.col, cell.row, map->getNumOfVisibleHorizontalTilesZoomOut(), PartitionManager::kPartitionHalfHeight);
        if (forcePartition || partitions->hasChangedPartition(partition)) {
            partitions->updateCurrentClusterPartition(partition, map->getVisibleNumberOfHorizontalTiles(),
                                                      map->getVisibleNumberOfVerticalTiles());
            // npcs stays empty until late in build, so a refresh before then skips the characters.
            if (npcs) {
                npcs->spawnNPCsAtPartition(partition);
            }
            // A vector of ShotLocation pointers does not convert to a vector of MapLocationInfo
            // pointers, so the list is copied element by element. Despite its name it holds every
            // location, near or far. Passing them all again on a later refresh is harmless,
            // because setupLocations gives no second picture to a cell that has one.
            std::vector<std::shared_ptr<MapLocationInfo>> near;
            for (const auto& location : locations) {
                near.push_back(location);
            }
            LocationObject::setupLocations(map, shared_from_this(), near);
            for (const auto& location : locations) {
                // City pictures start hidden and need a show() call. Towns are left out because
                // they pop in and out by themselves with the vehicle's distance and the zoom.
                if (auto picture = location->locationObject.lock(); picture && !location->town) {
                    picture->show();
                }
            }
        }
        const MapViewExtent extent = map->getIsZoomedOut() ? map->overviewExtent() : map->zoomedInExtent();
        // The extent goes in clockwise from the top: above, right, below, left.
        renderer->renderMap(cell.col, cell.row, extent.rowsAbove, extent.columnsRight, extent.rowsBelow,
                            extent.columnsLeft);
    }
    // The position is in the map's drawing units, not cells; playerCell gives the cell. Both are
    // empty while there is no player.
    std::optional<engine::Point> playerMapPosition() const override {
        return player ? std::optional<engine::Point>(engine::Point{player->x, player->y}) : std::nullopt;
    }
    std::optional<MapCoordinate> playerCell() const override {
        return player ? player->getCurrentCoordinate() : std::nullopt;
    }
    std::shared_ptr<tiled::TiledMapRenderer> tiledMapRenderer() const override { return renderer; }
    void setPlayerSearchWindow(const tiled::TiledMapPartition& cluster) override {
        if (player) {
            player->setCurrentPartition(cluster);
        }
    }
    std::shared_ptr<WorldTiledMap> worldTiledMap() const override { return map; }
    std::shared_ptr<PlayerMapObject> playerMapObject() const override { return player; }
    bool hasFinishedTriggerSequence() const override { return true; }
    bool hasClearedTutorial(const std::string&) const override { return true; }
    void hideTutorialArrow() override {}
    void logToDebugOverlay(const std::string& line) override { fmt::print("{}\n", line); }
    LocationLookup& locationLookup() override { return *this; }
    LocationPopUp& locationPopUp() override { return popUp; }
    // Every place counts as visited, so cities show their names as soon as their pictures show.
    bool hasAlreadyVisitedLocation(const std::string&) const override { return true; }
    std::vector<std::shared_ptr<Competition>> enterableCompetitionsAt(const std::string&) override { return {}; }
    // A plain search through the list: the first location on the cell wins, and an empty cell
    // gives null.
    std::shared_ptr<MapLocationInfo> getMapLocationAt(int col, int row) const override {
        for (const auto& location : locations) {
            if (location->col == col && location->row == row) {
                return location;
            }
        }
        return nullptr;
    }
    std::vector<std::shared_ptr<MapLocationInfo>> getSurroondingLocations(const MapCoordinate&, int) const override {
        return {};
    }
    void generateNewCompetitionList(MapLocationInfo&) override {}
    void removeCurrentLocation() override {}

    bool isWorldMapOnTop() const override { return true; }
    std::shared_ptr<MapLocationInfo> getMapLocationByID(const std::string& id) const override {
        for (const auto& location : locations) {
            if (location->id == id) {
                return location;
            }
        }
        return nullptr;
    }
    std::vector<std::shared_ptr<MapLocationInfo>>
    getLocationsFromPartition(const tiled::TiledMapPartition& area) const override {
        std::vector<std::shared_ptr<MapLocationInfo>> inside;
        for (const auto& location : locations) {
            // Both ends of the area count as inside. An area from column 90 to 100 takes in
            // locations at 90 and at 100.
            if (location->col >= area.getFromCol() && location->col <= area.getToCol() &&
                location->row >= area.getFromRow() && location->row <= area.getToRow()) {
                inside.push_back(location);
            }
        }
        return inside;
    }
    std::shared_ptr<PathfindingManager> pathfindingManager() const override { return travel; }

    // Sets the whole scene up in dependency order: root components and records, then the map with
    // its renderer and loader, then the player, and last the managers that live on the map. The
    // scene must already be held by a shared_ptr, because weak_from_this would otherwise hand each
    // of them an empty host.
    void build(engine::Runtime& run, const WorldMapFileCache::MapFile& file, MapCoordinate start) {
        auto& root = *run.root();
        root.addComponent(std::make_shared<gantrel::FontFetcher>());
        root.addComponent(std::make_shared<SocialProfileManager>());
        PackTables tables(run.assets());
        auto config = std::make_shared<GlobalConfig>();
        config->setup(tables, {}, nullptr);
        root.addComponent(config);
        for (const auto& [id, row] :
             engine::Json::parse(*tables.readFile("locations.json")).value()["data"].members()) {
            locations.push_back(std::make_shared<ShotLocation>(id, row));
        }
        // The tile factory reads the map member each time it is called, so a tile gets a real map
        // only once this assignment is done. The first tiles are therefore asked for further down,
        // through the loader.
        map = WorldTiledMap::createFromFile(
            root, weak_from_this(), *file,
            [this] {
                auto view = std::make_shared<MapTile>(map);
                view->signalOnFinishedSetup.connect(*view, [this](const std::shared_ptr<MapTile>& tile) {
                    // The populator is made after the first tiles are loaded. Tiles that finish
                    // their setup before that are not reported to it.
                    if (populator) {
                        populator->onMapTileFinishedSetup(tile);
                    }
                });
                return view;
            },
            std::make_shared<TileCostRecords>(tables));
        renderer = mountOnStage(run, map);
        loader = std::make_shared<DynamicMapLoader>(map, map->get_tileSpawner());
        partitions = std::make_shared<PartitionManager>(weak_from_this(), map);
        // The cells round the start are loaded and given a frame before the player is placed on
        // one of them. moveVehicleTo likewise loads before it places.
        loader->loadMapAtCoordinate(start);
        run.runFrame();

        // The two empty weak pointers mean that the vehicle travels here without a music manager
        // and without a calendar.
        player = std::make_shared<PlayerMapObject>(map, renderer, std::weak_ptr<WorldMapBGMManager>(),
                                                   std::weak_ptr<TravelCalendar>(), map->get_tileWidth(),
                                                   map->get_tileHeight(), 0.2);
        // The last argument is the layer's index. The vehicle goes on layer 4 here and in
        // moveVehicleTo, while location pictures stand on layer 3.
        map->placeMapObjectAt(player, start.col, start.row, 4);
        // Made before the other managers, so that pathfindingManager() already has an answer when
        // they are built and added.
        travel = std::make_shared<PathfindingManager>(weak_from_this());
        add(root, travel, "pathfinding");
        populator = std::make_shared<WorldMapPopulator>(weak_from_this());
        add(root, populator, "populator");
        campers = std::make_shared<CamperManager>(weak_from_this());
        add(root, campers, "campers");
        records = std::make_shared<NPCRecords>(tables, engine::Json(), engine::Json());
        npcs = std::make_shared<NPCManager>(weak_from_this(), records, 0.2);
        add(root, npcs, "npcs");
        map->zoomIn(true);
        // Gives the components added above a few frames to run before the vehicle's entrance
        // begins.
        for (int frame = 0; frame < 3; ++frame) {
            run.runFrame();
        }
        player->playEnterAnimation();
    }

    /// Characters whose chance is less than one, placed whatever the draw, so the shot shows them.
    void spawn(const std::vector<std::string>& ids) {
        // Goes through the whole characters table and picks the rows with a wanted ID. A character
        // the partition's own draw has already placed is skipped, so none stands on the map twice.
        // An ID that is not in the table matches nothing and is passed over silently.
        for (const auto& row : records->getNPCArray()) {
            if (std::find(ids.begin(), ids.end(), row->getNPCID()) != ids.end() &&
                !npcs->isNPCActive(row->getNPCID())) {
                npcs->spawnNPC(row);
            }
        }
    }

    /// Puts the vehicle on another cell, as a fast travel does.
    void moveVehicleTo(MapCoordinate cell) {
        // The vehicle leaves its old tile first, or that tile would go on counting it as a
        // resident. The new surroundings are then loaded before it is placed, since it needs a
        // cell to stand on.
        player->get_tileParent()->removeResident(player);
        loader->loadMapAtCoordinate(cell);
        map->placeMapObjectAt(player, cell.col, cell.row, 4);
        // Tells the vehicle that it has arrived before the refresh, which centres on the cell the
        // vehicle reports. The refresh is forced so that characters and pictures are set up even
        // if the partition happens to be the same.
        player->onReachedTile(cell);
        updateAndRenderMap(true);
    }

    // Hangs each manager on an entity of its own under the root, so it runs with the frames. The
    // scene keeps its own pointer as well.
    static void add(engine::Entity& root, const std::shared_ptr<engine::Component>& component, const char* name) {
        auto holder = engine::Entity::create(name);
        holder->addComponent(component);
        root.addChild(holder);
    }

    std::shared_ptr<WorldTiledMap> map;
    std::shared_ptr<tiled::TiledMapRenderer> renderer;
    std::shared_ptr<DynamicMapLoader> loader;
    std::shared_ptr<PartitionManager> partitions;
    std::shared_ptr<PlayerMapObject> player;
    std::shared_ptr<PathfindingManager> travel;
    std::shared_ptr<WorldMapPopulator> populator;
    std::shared_ptr<CamperManager> campers;
    std::shared_ptr<NPCManager> npcs;
    std::shared_ptr<NPCRecords> records;
    std::vector<std::shared_ptr<ShotLocation>> locations;
    QuietPopUp popUp;
};

void frames(engine::Runtime& run, int count) {
    for (int frame = 0; frame < count; ++frame) {
        run.runFrame();
    }
}

// Runs one more frame first, so the picture includes whatever the caller has just changed. If no
// picture can be taken, the error is printed and the run goes on to the next shot. The "shot" line
// appears only after the file has been written.
void shoot(engine::Runtime& run, const std::filesystem::path& file) {
    run.runFrame();
    auto image = run.takeShot();
    if (!image.ok()) {
        std::fprintf(stderr, "%s\n", image.error().c_str());
        return;
    }
    auto png = platform::encodePng(*image);
    if (png.ok() && platform::files::writeAtomically(file, *png).ok()) {
        fmt::print("shot {}\n", file.string());
    }
}

// Hands the tile straight to the pathfinding, as a click on it would, with no pointer event or
// screen position involved. The cell must exist and have a tile loaded.
void tapCell(ShotScene& scene, int col, int row) {
    scene.travel->onTileClicked(std::dynamic_pointer_cast<MapTile>(
        scene.map->get_tiledMapData()->getTileDataAt(0, col, row)->get_tiledMapTile()));
}

/// Sets decorations on the cells round the player, so the shot shows each kind.
void decorate(ShotScene& scene, const std::vector<MapCoordinate>& land, const std::vector<MapCoordinate>& sky) {
    const auto& cells = scene.map->get_tiledMapData();
    for (const auto& cell : land) {
        scene.populator->setupTileDecoration(cells->getTileDataAt(0, cell.col, cell.row));
    }
    for (const auto& cell : sky) {
        scene.populator->setupSkyDecoration(cells->getTileDataAt(0, cell.col, cell.row));
    }
}

} // namespace
} // namespace brazemire

// Starts a headless runtime, loads the packs and the map file, then plays short scenes and takes a
// shot of each. It returns 2 for missing arguments and 1 when the runtime or the map cannot be
// had. A shot that fails does not change the final 0.
int main(int argc, char** argv) {
    using namespace brazemire;
    if (argc < 3) {
        std::fprintf(stderr, "usage: brazemire_map_life_shots ASSETS_FOLDER SHOTS_FOLDER [WIDTHxHEIGHT]\n");
        return 2;
    }
    const std::filesystem::path shots = argv[2];
    std::filesystem::create_directories(shots);
    platform::PixelSize size{1025, 771};
    // Numbers that are not read keep their defaults: "800x600" sets both, while "800" alone gives
    // 800x771.
    if (argc > 3) {
        std::sscanf(argv[3], "%dx%d", &size.width, &size.height);
    }
    // Puts the size in each file name, as in life-rennes-1025x771.png, so that runs at different
    // sizes can share a folder.
    const std::string suffix = fmt::format("-{}x{}.png", size.width, size.height);
    auto headless = std::move(platform::createHeadlessPlatform({size, 0}).value());
    engine::Runtime::Options options;
    options.assetsFolder = argv[1];
    // The runtime takes its time from the headless platform's stepped clock, so the waits below
    // are counted in frames.
    options.steppedClock = &headless->steppedClock();
    options.clearColor = platform::Rgba{94, 196, 220, 255};
    auto made = engine::Runtime::create(*headless, std::move(options));
    if (!made.ok()) {
        std::fprintf(stderr, "%s\n", made.error().c_str());
        return 1;
    }
    auto& run = *made.value();
    for (const char* pack : {"a_jsons", "a_world_map_scene", "loading_scene"}) {
        bool loaded = false;
        // The callback writes to a local of this loop's body by reference. Waiting right below
        // keeps that local alive until the callback has run, and has each pack ready before the
        // next is asked for.
        run.assets().loadPack(pack).then(*run.root(), [&](const auto&) { loaded = true; });
        while (!loaded) {
            run.runFrame();
        }
    }
    auto cache = std::make_shared<WorldMapFileCache>();
    run.root()->addComponent(cache);
    WorldMapFileCache::MapFile file;
    // The answer comes through a callback, so file stays empty until then and the loop below runs
    // frames until it is filled. A failed read ends the program inside the callback, so that loop
    // does not wait for a file that will not come.
    cache->readMap(WorldMapFileCache::kWorldMapFile, *run.root(), [&](const auto& result) {
        if (!result.ok()) {
            std::fprintf(stderr, "%s\n", result.error().c_str());
            std::exit(1);
        }
        file = result.value();
    });
    while (!file) {
        run.runFrame();
    }

    // Near Rennes: a merchant sets off for Zurich as the player drives east, with a camp and friends nearby.
    auto scene = std::make_shared<ShotScene>();
    scene->build(run, file, {91, 118});
    // Forced, because this first refresh has to place the characters and location pictures
    // whatever the partition manager has recorded. Spawning comes after it, so a merchant that the
    // draw has already placed is not added again.
    scene->updateAndRenderMap(true);
    scene->spawn({"npc_rennes_sugar"});
    scene->campers->spawnCampers({{"fb_amara", "amara", "Amara"}, {"fb_tomas", "tomas", "Tomas"}});
    frames(run, 90);
    // Three cells east of the start at 91, 118. The ten frames after the tap let the journey begin
    // before the map is refreshed.
    tapCell(*scene, 94, 118);
    frames(run, 10);
    scene->updateAndRenderMap(false);
    frames(run, 60);
    // The cells are picked by hand to stay in view: all of them lie within four columns and four
    // rows of the journey's target at 94, 118.
    decorate(*scene, {{90, 116}, {96, 120}, {97, 115}, {92, 121}}, {{93, 114}});
    frames(run, 150);
    shoot(run, shots / ("life-rennes" + suffix));

    scene->map->zoomOut();
    frames(run, 30);
    shoot(run, shots / ("life-overview" + suffix));
    // Zooms back in before the next stops, because their refreshes choose the drawn extent by the
    // zoom they find.
    scene->map->zoomIn(true);
    frames(run, 10);

    // Lyon and Marseille: the butter van sets off for Geneva, and the olive-oil merchant tows its boat towards
    // Barcelona.
    struct Stop {
        const char* shot;
        MapCoordinate at;
        const char* npcID;
    };
    // The type is written out for each element because a range-for cannot deduce it from bare
    // nested braces.
    for (const auto& stop : {Stop{"life-lyon", {125, 129}, "npc_lyon_butter"},
                             Stop{"life-marseille", {125, 143}, "npc_marseille_olive_oil"}}) {
        scene->moveVehicleTo(stop.at);
        scene->spawn({stop.npcID});
        frames(run, 30);
        // The characters walk as a journey of three cells begins; the vehicle stays, to keep them in view.
        scene->travel->signalOnStartedMovement.emit(3, MovementDescription{});
        frames(run, 60);
        // Not forced: the vehicle has stayed where it was, so this mainly draws the map again
        // after the walk.
        scene->updateAndRenderMap(false);
        frames(run, 30);
        shoot(run, shots / (stop.shot + suffix));
    }
    return 0;
}
