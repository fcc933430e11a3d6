// Times whole battles in the real game, as the driver plays them, for reading rather than asserting:
//   brazemire_battle_bench ASSETS_FOLDER [BATTLES] [WIDTHxHEIGHT]
// It starts a new game with the tutorials skipped and fights Paris's ordinary battles one after another, each
// from the map through the opening, the recipe choice, the cooking show, the judging, the results and the
// rewards back to the map; when Paris has none left it starts another new game in the same process. It reports
// the game's own work a frame through the first battle (the driver draws nothing between shots, so this is our
// CPU without the drawing), and the resident memory after the 10th and the last battle, also once the allocator
// has handed back its free pages.

#include "drive/Driver.h"
#include "drive/Measures.h"
#include "engine/Json.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <iostream>
#include <malloc.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace brazemire {
namespace {

using drive::Driver;
using drive::percentile;
using drive::residentMegabytes;
using Clock = std::chrono::steady_clock;

constexpr int kDefaultBattles = 100;
constexpr int kMemoryCheckpoint = 10;
/// The ordinary battles Paris offers a new game before only its boss is left.
constexpr int kBattlesPerGame = 4;
constexpr const char* kNewGame =
    "await TitleScene 20\nwait 2\ntap new_game_button\nawait WorldMapScene 90\n"
    "await NewsModuleScene 10\nwait 0.6\ntap continue_button\nawait WorldMapScene 10\nwait 4";

/// One battle from the map at Paris back to the map; a prize card, when the win brings one, is turned. Each wait is
/// timed a frame at a time.
constexpr const char* kBattle = R"(tap-cell 112 116
wait 1
tap 440 473
await BattleSelectionScene 10
wait 1
tap 512 360
await BattleConfirmationScene 10
wait 1
tap confirm_button
await KitchenArenaScene 60
wait 2
tap 512 690
wait 1
tap 512 690
wait 1
tap 512 690
wait 1
tap 512 690
wait 1
tap 512 690
wait 1
tap 512 690
wait 1
tap 512 690
wait 1
tap 512 690
wait 1
tap 512 690
wait 1
await RecipeSelectionScene 10
wait 1
tap recipe_card_1
wait 1
tap continue_button
await KitchenArenaScene 10
wait 12
wait 7.8
tap 512 690
wait 1
tap 512 690
await JudgeReactionScene 15
wait 2.5
tap 512 330
wait 1.8
tap 512 690
await KitchenArenaScene 10
wait 4
tap 512 690
wait 1
tap 512 690
await JudgeReactionScene 15
wait 6.5
tap 512 690
await BattleResultsScene 20
wait 2
tap continue_button
wait 1.5
tap 512 690
await BattleRewardsScene 10
wait 3
tap 820 350
wait 1.5
tap continue_button
wait 1.5
tap 512 690
await WorldMapScene 60
wait 4
)";

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// The resident size once the allocator has handed its free pages back, so that what is compared is what the
/// game still holds.
double trimmedResidentMegabytes() {
    malloc_trim(0);
    return residentMegabytes();
}

/// Plays the battle line by line; a wait goes a frame at a time into `frames`, when given.
platform::Status fight(Driver& driver, std::vector<double>* frames) {
    std::istringstream lines(kBattle);
    std::string line;
    while (std::getline(lines, line)) {
        double seconds = 0;
        if (frames == nullptr || std::sscanf(line.c_str(), "wait %lf", &seconds) != 1) {
            if (auto played = driver.playText(line); !played) {
                return played;
            }
            continue;
        }
        const int count = static_cast<int>(std::lround(seconds * Driver::kFramesPerSecond));
        for (int frame = 0; frame < count; ++frame) {
            const auto start = Clock::now();
            if (auto played = driver.playText(fmt::format("wait {}", 1.0 / Driver::kFramesPerSecond)); !played) {
                return played;
            }
            frames->push_back(millisecondsSince(start));
        }
    }
    return {};
}

} // namespace
} // namespace brazemire

int main(int argc, char** argv) {
    using namespace brazemire;
    if (argc < 2) {
        std::fprintf(stderr, "usage: brazemire_battle_bench ASSETS_FOLDER [BATTLES] [WIDTHxHEIGHT]\n");
        return 2;
    }
    Driver::Options options;
    options.assetsFolder = argv[1];
    options.dataFolder = std::filesystem::temp_directory_path() / fmt::format("brazemire-battle-bench-{}", getpid());
    std::filesystem::remove_all(options.dataFolder);
    options.debugOverrides["skipAllTutorials"] = engine::Json(true);
    // Wins keep the entry fees paid however long the run.
    options.debugOverrides["autoWinBattles"] = engine::Json(true);
    const int battles = argc > 2 ? std::max(1, std::atoi(argv[2])) : kDefaultBattles;
    if (argc > 3) {
        int width = 0;
        int height = 0;
        if (std::sscanf(argv[3], "%dx%d", &width, &height) == 2) {
            options.size = platform::PixelSize{width, height};
        }
    }
    std::ostringstream quiet;
    std::vector<double> frames;
    double atCheckpoint = 0;
    double trimmedAtCheckpoint = 0;
    const auto baseFolder = options.dataFolder;
    for (int battle = 1; battle <= battles;) {
        options.dataFolder = baseFolder / fmt::format("game-{}", battle);
        Driver driver(options, quiet, std::cerr);
        if (auto entered = driver.playText(kNewGame); !entered) {
            std::fprintf(stderr, "%s\n", entered.error().c_str());
            return 1;
        }
        for (int inGame = 0; inGame < kBattlesPerGame && battle <= battles; ++inGame, ++battle) {
            if (auto fought = fight(driver, battle == 1 ? &frames : nullptr); !fought) {
                std::fprintf(stderr, "battle %d: %s\n", battle, fought.error().c_str());
                return 1;
            }
            if (battle == 1) {
                fmt::print("one battle, {} frames: our CPU a frame median {:.3f} ms, p99 {:.3f} ms, slowest {:.3f} "
                           "ms\n",
                           frames.size(), percentile(frames, 0.5), percentile(frames, 0.99),
                           frames.empty() ? 0.0 : *std::max_element(frames.begin(), frames.end()));
            }
            if (battle == kMemoryCheckpoint) {
                atCheckpoint = residentMegabytes();
                trimmedAtCheckpoint = trimmedResidentMegabytes();
            }
        }
    }
    const double last = residentMegabytes();
    const double trimmed = trimmedResidentMegabytes();
    if (battles >= kMemoryCheckpoint) {
        fmt::print("resident memory after {} battles {:.1f} MB, after {} battles {:.1f} MB ({:+.1f}%)\n",
                   kMemoryCheckpoint, atCheckpoint, battles, last, (last - atCheckpoint) / atCheckpoint * 100);
        fmt::print("trimmed resident memory after {} battles {:.1f} MB, after {} battles {:.1f} MB ({:+.1f}%)\n",
                   kMemoryCheckpoint, trimmedAtCheckpoint, battles, trimmed,
                   (trimmed - trimmedAtCheckpoint) / trimmedAtCheckpoint * 100);
    } else {
        fmt::print("resident memory after {} battles {:.1f} MB, trimmed {:.1f} MB\n", battles, last, trimmed);
    }
    std::filesystem::remove_all(baseFolder);
    return 0;
}
