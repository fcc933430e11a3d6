// Times the whole world-map screen in the real game, as the driver plays it, for reading rather than asserting:
//   brazemire_world_map_scene_bench ASSETS_FOLDER [WIDTHxHEIGHT]
// It starts a new game with the tutorials skipped, then reports the game's own work a frame in the overview
// (the driver draws nothing between shots, so this is our CPU without the drawing), the vehicle's path
// searches to cells round it, and the memory a drive from Paris to Port Moresby adds.

#include "brazemire/GameLaunch.h"
#include "brazemire/map/WorldTiledMap.h"
#include "brazemire/map/travel/map_objects/player/PlayerMapObject.h"
#include "brazemire/scenes/world_map_scene/WorldMapScene.h"
#include "drive/Driver.h"
#include "drive/Measures.h"
#include "engine/Entity.h"
#include "engine/Json.h"
#include "engine/Runtime.h"
#include "gantrel/scenes/SceneManager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <iostream>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace brazemire {
namespace {

using drive::Driver;
using drive::percentile;
using drive::residentMegabytes;
using Clock = std::chrono::steady_clock;

constexpr int kOverviewFrames = 600;
constexpr int kSearches = 400;
// Reaching 8 cells each way gives a square of 17 by 17, or 289 cells. The 400 searches cover it
// once and then repeat the first 111.
constexpr int kSearchReach = 8;
constexpr MapCoordinate kParis{112, 116};
constexpr MapCoordinate kPortMoresby{836, 407};
/// Cells the vehicle moves between refreshes on the way, about one journey's worth.
constexpr int kDriveStep = 8;
constexpr int kFramesPerStep = 6;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Finds the map's controller in the scene on top. The result is null when there is no scene
// manager, no top scene, or another kind of scene is showing, so the caller must check it.
std::shared_ptr<WorldMapScene> worldMapOf(Driver& driver) {
    auto& root = *driver.game()->runtime().root();
    auto scenes = root.getComponent<gantrel::SceneManager>();
    auto top = scenes ? scenes->getTopScene() : nullptr;
    if (!top) {
        return nullptr;
    }
    auto controller = top->getComponentFromChildren<gantrel::SceneComponent>();
    return std::dynamic_pointer_cast<WorldMapScene>(controller);
}

// Zooms out, times single frames, and zooms back in so that the drive is measured from the normal
// view. Should a frame fail, the loop stops and the report covers the frames timed until then.
void timeOverview(Driver& driver, WorldMapScene& scene) {
    scene.get_tiledMap()->zoomOut();
    std::vector<double> frames;
    for (int frame = 0; frame < kOverviewFrames; ++frame) {
        const auto start = Clock::now();
        // Each wait lasts exactly one frame of the driver, so each time recorded is the work of
        // one frame.
        if (!driver.playText(fmt::format("wait {}", 1.0 / Driver::kFramesPerSecond))) {
            break;
        }
        frames.push_back(millisecondsSince(start));
    }
    fmt::print("overview, {} frames: our CPU a frame median {:.3f} ms, p99 {:.3f} ms, slowest {:.3f} ms\n",
               frames.size(), percentile(frames, 0.5), percentile(frames, 0.99),
               frames.empty() ? 0.0 : *std::max_element(frames.begin(), frames.end()));
    scene.get_tiledMap()->zoomIn(true);
}

void timeSearches(WorldMapScene& scene) {
    const auto& vehicle = scene.get_playerMapObject();
    // The vehicle may be absent or stand on no cell. Both cases end in the same empty value and
    // skip the measurement.
    const auto from = vehicle ? vehicle->getCurrentCoordinate() : std::nullopt;
    if (!from) {
        fmt::print("path search skipped: the vehicle stands on no cell\n");
        return;
    }
    std::vector<double> times;
    int found = 0;
    for (int search = 0; search < kSearches; ++search) {
        // Walks the square row by row. Search 0 is 8 columns and 8 rows before the vehicle, search
        // 16 is at the far end of that row, and search 17 starts the next one. Search 144 is the
        // vehicle's own cell, and search 289 begins again at the first corner.
        const int col = from->col - kSearchReach + search % (2 * kSearchReach + 1);
        const int row = from->row - kSearchReach + (search / (2 * kSearchReach + 1)) % (2 * kSearchReach + 1);
        const auto start = Clock::now();
        const auto path = vehicle->getPathToTile(col, row);
        // Recorded whether or not a path exists, since a search that finds none costs time too.
        times.push_back(millisecondsSince(start));
        found += path ? 1 : 0;
    }
    fmt::print("path search to cells within {} of ({}, {}): {} searches ({} found), median {:.3f} ms, p99 {:.3f} ms, "
               "slowest {:.3f} ms\n",
               kSearchReach, from->col, from->row, times.size(), found, percentile(times, 0.5), percentile(times, 0.99),
               *std::max_element(times.begin(), times.end()));
}

void measureDrive(Driver& driver, WorldMapScene& scene) {
    const double before = residentMegabytes();
    const int columns = kPortMoresby.col - kParis.col;
    const int rows = kPortMoresby.row - kParis.row;
    // The longer side decides the number of steps. Paris to Port Moresby is 724 columns and 291
    // rows, so 724 / 8 gives 90 steps.
    const int steps = std::max(std::abs(columns), std::abs(rows)) / kDriveStep;
    for (int step = 1; step <= steps; ++step) {
        // Multiplying before dividing keeps integer rounding from adding up. Step 1 is at (120,
        // 119), and step 90 lands exactly on Port Moresby at (836, 407).
        scene.teleportVehicleTo(MapCoordinate{kParis.col + columns * step / steps, kParis.row + rows * step / steps});
        if (!driver.playText(fmt::format("wait {}", static_cast<double>(kFramesPerStep) / Driver::kFramesPerSecond))) {
            break;
        }
    }
    fmt::print("drive from Paris to Port Moresby in {} steps: resident memory {:.1f} MB before, {:.1f} MB after "
               "({:+.1f} MB)\n",
               steps, before, residentMegabytes(), residentMegabytes() - before);
}

} // namespace
} // namespace brazemire

// Returns 2 for a missing argument and 1 when the game can't be brought to the world map.
int main(int argc, char** argv) {
    using namespace brazemire;
    using drive::Driver;
    if (argc < 2) {
        std::fprintf(stderr, "usage: brazemire_world_map_scene_bench ASSETS_FOLDER [WIDTHxHEIGHT]\n");
        return 2;
    }
    Driver::Options options;
    options.assetsFolder = argv[1];
    // The process number keeps runs at the same time apart. Whatever an earlier process with that
    // number left is removed, so the game finds no old save and starts anew.
    options.dataFolder = std::filesystem::temp_directory_path() / fmt::format("brazemire-bench-{}", getpid());
    std::filesystem::remove_all(options.dataFolder);
    options.debugOverrides["skipAllTutorials"] = engine::Json(true);
    if (argc > 2) {
        int width = 0;
        int height = 0;
        // Both numbers must be read; otherwise the driver keeps its default size.
        if (std::sscanf(argv[2], "%dx%d", &width, &height) == 2) {
            options.size = platform::PixelSize{width, height};
        }
    }
    // Takes the driver's own output, so that standard output carries just the measurements.
    std::ostringstream quiet;
    Driver driver(options, quiet, std::cerr);
    // Starts a new game and closes the news screen that comes up over the map, which is why the
    // map is awaited twice.
    if (auto entered =
            driver.playText("await TitleScene 20\nwait 2\ntap new_game_button\nawait WorldMapScene 60\n"
                            "await NewsModuleScene 10\nwait 0.6\ntap continue_button\nawait WorldMapScene 10\nwait 3");
        !entered) {
        std::fprintf(stderr, "%s\n", entered.error().c_str());
        return 1;
    }
    auto scene = worldMapOf(driver);
    if (!scene) {
        std::fprintf(stderr, "the world map is not on top\n");
        return 1;
    }
    // The searches come first, while the vehicle still stands where the new game put it. The drive
    // comes last because it moves the vehicle across the map.
    timeSearches(*scene);
    timeOverview(driver, *scene);
    measureDrive(driver, *scene);
    std::filesystem::remove_all(options.dataFolder);
    return 0;
}
