#include "drive/FrameBench.h"

#include "brazemire/Brazemire.h"
#include "brazemire/GameLaunch.h"
#include "brazemire/managers/module_managers/ModuleSwitchManager.h"
#include "brazemire/map/WorldTiledMap.h"
#include "brazemire/scenes/front_scene/TitleScene.h"
#include "brazemire/scenes/splash_scene/SplashScene.h"
#include "brazemire/scenes/world_map_scene/WorldMapScene.h"
#include "drive/Driver.h"
#include "drive/Measures.h"
#include "engine/Entity.h"
#include "engine/Json.h"
#include "engine/Runtime.h"
#include "engine/SceneDirector.h"
#include "gantrel/scenes/SceneManager.h"
#include "platform/FrameReplay.h"
#include "platform/Links.h"
#include "platform/Platform.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <fmt/format.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace brazemire::drive {

namespace {

using platform::Failure;
using platform::Status;

constexpr double kMilliseconds = 1000;
/// How long the undrawn map is left to run: long enough that a frame's jitter does not count.
constexpr double kPlaySpeedSeconds = 300;
/// A new game onto the world map with its news read, every lesson skipped.
constexpr const char* kOntoTheMap = "await TitleScene 20\nwait 2\ntap new_game_button\nawait WorldMapScene 60\n"
                                    "await NewsModuleScene 10\nwait 0.6\ntap continue_button\nawait WorldMapScene 10\n";
/// From the map into Paris's first ordinary battle, whose arena holds the most the game draws at once.
constexpr const char* kIntoTheArena = "tap-cell 112 116\nwait 1\ntap 440 473\nawait BattleSelectionScene 10\nwait 1\n"
                                      "tap 512 360\nawait BattleConfirmationScene 10\nwait 1\ntap confirm_button\n"
                                      "await KitchenArenaScene 60\nwait 2\n";
/// The arena's opening lines, the recipe choice and the cooking show with both chefs at work, timed throughout.
constexpr const char* kThroughTheCooking =
    "tap 512 690\nwait 1\ntap 512 690\nwait 1\ntap 512 690\nwait 1\ntap 512 690\nwait 1\ntap 512 690\nwait 1\n"
    "tap 512 690\nwait 1\ntap 512 690\nwait 1\ntap 512 690\nwait 1\ntap 512 690\nwait 1\n"
    "await RecipeSelectionScene 10\nwait 1\ntap recipe_card_1\nwait 1\ntap continue_button\n"
    "await KitchenArenaScene 10\nwait 10\n";

/// Where a windowed game is timed: the route there, what is done on arrival, and what is timed.
struct BenchedScene {
    const char* name;
    const char* folder;
    std::string route;
    std::function<Status(Driver&)> arrive;
    std::string timed;
};

/// A headless device whose drawing goes through a recording renderer on its way to the real one.
class RecordingPlatform final : public platform::HeadlessPlatform {
public:
    explicit RecordingPlatform(std::unique_ptr<platform::HeadlessPlatform> inner)
        : _inner(std::move(inner)), _recorder(_inner->renderer()) {}

    platform::Window& window() override { return _inner->window(); }
    platform::Renderer& renderer() override { return _recorder; }
    platform::Audio& audio() override { return _inner->audio(); }
    platform::Clock& clock() override { return _inner->clock(); }
    platform::Background& background() override { return _inner->background(); }
    platform::HttpClient& http() override { return _inner->http(); }
    platform::LinkOpener& links() override { return _inner->links(); }
    const platform::Reachability& reachability() const override { return _inner->reachability(); }
    bool drawsEveryFrame() const override { return _inner->drawsEveryFrame(); }
    void inject(platform::InputEvent event) override { _inner->inject(std::move(event)); }
    platform::SteppedClock& steppedClock() override { return _inner->steppedClock(); }
    platform::RecordingLinkOpener& recordedLinks() override { return _inner->recordedLinks(); }
    platform::SwitchedReachability& switchedReachability() override { return _inner->switchedReachability(); }

    platform::RecordingRenderer& recorder() { return _recorder; }

private:
    std::unique_ptr<platform::HeadlessPlatform> _inner;
    platform::RecordingRenderer _recorder;
};

/// Starts the kernel's count of the most memory held afresh, so that each scene's peak is its own.
void forgetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

/// The most memory the process has held, from the kernel's own count.
double peakMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            std::istringstream fields(line.substr(6));
            double kilobytes = 0;
            fields >> kilobytes;
            return kilobytes / 1024;
        }
    }
    return 0;
}

WorldMapScene* worldMapOnTop(Driver& driver) {
    auto top = driver.game()->runtime().director().topScene();
    return top ? top->getComponentFromChildren<WorldMapScene>().get() : nullptr;
}

engine::Json millisecondsOf(double seconds) {
    return engine::Json(std::round(seconds * kMilliseconds * 1000) / 1000);
}

/// Simulated seconds over real ones while a new game waits on the world map, drawing nothing: how much faster
/// than real time the driver, the monkey and the campaign player can go.
platform::Result<double> playSpeedOnTheMap(const FrameBenchOptions& options, std::ostream& err) {
    Driver::Options driven;
    driven.assetsFolder = options.assetsFolder;
    driven.dataFolder = options.dataFolder / "undrawn";
    driven.size = options.size;
    driven.debugOverrides["skipAllTutorials"] = engine::Json(true);
    std::ostringstream quiet;
    Driver driver(std::move(driven), quiet, err);
    if (Status entered = driver.playText(std::string(kOntoTheMap) + "wait 3"); !entered) {
        return Failure{entered.error()};
    }
    const auto started = std::chrono::steady_clock::now();
    if (Status waited = driver.playText(fmt::format("wait {}", kPlaySpeedSeconds)); !waited) {
        return Failure{waited.error()};
    }
    const std::chrono::duration<double> real = std::chrono::steady_clock::now() - started;
    return real.count() > 0 ? kPlaySpeedSeconds / real.count() : 0.0;
}

/// Seconds since this process began, by the kernel's count of its start, which goes by the clock's tick (a
/// hundredth of a second): the figure may be up to a tick long.
double secondsSinceProcessStart() {
    std::ifstream statFile("/proc/self/stat");
    const std::string stat{std::istreambuf_iterator<char>(statFile), std::istreambuf_iterator<char>()};
    // The program's name, in parentheses, may hold spaces: the fields are counted from after it, the state
    // being the third and the start the twenty-second.
    constexpr int kStateField = 3;
    constexpr int kStartField = 22;
    std::istringstream fields(stat.substr(stat.rfind(')') + 1));
    std::string skipped;
    for (int field = kStateField; field < kStartField; ++field) {
        fields >> skipped;
    }
    unsigned long long startTicks = 0;
    fields >> startTicks;
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    constexpr double kNanoseconds = 1e9;
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / kNanoseconds -
           static_cast<double>(startTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

template <typename Controller>
bool isOnTop(GameLaunch& game) {
    auto top = game.runtime().director().topScene();
    return top && top->getComponentFromChildren<Controller>();
}

/// The waits that the start-up fixes before the splash is first drawn: the pause before the first switch, then
/// the switch's own wait for a pack that is not loaded yet (the splash's).
constexpr double kWaitsBeforeTheSplash =
    Brazemire::kFirstSwitchDelaySeconds + gantrel::SceneManager::kSwitchWaitWhenMissingSeconds;
/// And before the title: the splash's show, then its switch's wait for the title's own pack.
constexpr double kWaitsBeforeTheTitle =
    kWaitsBeforeTheSplash + SplashScene::kShowSeconds + gantrel::SceneManager::kSwitchWaitWhenMissingSeconds;
/// How long the start-up may take before the bench gives up on it.
constexpr double kMostStartUpSeconds = 60;

/// How much longer than the fixed waits the start-up took to the first drawn frame of each screen, in seconds.
struct StartUpTimes {
    double splash = 0;
    double title = 0;
};

/// Starts a new game as the desktop program does, in a window on the computer's clock, and times it from the
/// process's start until the splash, and then the title, was first drawn. It must come first in the process,
/// before anything else has been read or made.
platform::Result<StartUpTimes> timeTheStartUp(const FrameBenchOptions& options, std::ostream& err) {
    platform::DesktopOptions desktop;
    desktop.fullscreen = false;
    desktop.windowedSize = options.size;
    auto device = platform::createDesktopPlatform(desktop);
    if (!device) {
        return Failure{device.error()};
    }
    GameLaunch::Options launch;
    launch.dataFolder = options.dataFolder / "startup";
    launch.assetsFolder = options.assetsFolder;
    launch.titleScreen = [] { return std::make_shared<TitleScene>(ModuleSwitchManager::enterWorldFromTitle); };
    launch.tellPlayer = [&err](const std::string& message) { err << "brazemire-drive: " << message << '\n'; };
    auto game = GameLaunch::start(**device, std::move(launch));
    if (!game) {
        return Failure{game.error()};
    }
    std::optional<double> splash;
    while (!isOnTop<TitleScene>(**game)) {
        (*game)->runtime().runFrame();
        if (!splash && isOnTop<SplashScene>(**game)) {
            splash = secondsSinceProcessStart();
        }
        if (secondsSinceProcessStart() > kMostStartUpSeconds) {
            return Failure{"the start-up did not reach the title"};
        }
    }
    if (!splash) {
        return Failure{"the title came without the splash"};
    }
    return StartUpTimes{*splash - kWaitsBeforeTheSplash, secondsSinceProcessStart() - kWaitsBeforeTheTitle};
}

/// The start-up's two figures, to the millisecond.
void reportStartUp(const StartUpTimes& times, engine::Json& report) {
    report.set("startup_extra_s", engine::Json(std::round(times.splash * kMilliseconds) / kMilliseconds));
    report.set("title_extra_s", engine::Json(std::round(times.title * kMilliseconds) / kMilliseconds));
}

} // namespace

namespace {

/// Times a scene drawn in a window into the report, with the most memory held on the way; the windowed game
/// ends with this call.
Status timeTheWindowedScene(const FrameBenchOptions& options, const BenchedScene& benched, engine::Json& report,
                            std::ostream& err) {
    forgetPeak();
    platform::HeadlessOptions device;
    device.canvasSize = options.size;
    device.drawInWindow = true;
    // A player's machine mixes what it plays, and holds what mixing needs.
    device.mixesSound = true;
    auto windowed = platform::createHeadlessPlatform(device);
    if (!windowed) {
        return Failure{windowed.error()};
    }
    auto owned = std::make_unique<RecordingPlatform>(std::move(*windowed));
    RecordingPlatform& recording = *owned;

    Driver::Options driven;
    driven.assetsFolder = options.assetsFolder;
    // Each game starts new, in a folder of its own.
    driven.dataFolder = options.dataFolder / benched.folder;
    driven.size = options.size;
    driven.debugOverrides["skipAllTutorials"] = engine::Json(true);
    // Wins keep the route the same whatever the dice say.
    driven.debugOverrides["autoWinBattles"] = engine::Json(true);
    std::ostringstream quiet;
    Driver driver(std::move(driven), std::move(owned), quiet, err);
    if (Status entered = driver.playText(benched.route); !entered) {
        return entered;
    }
    if (Status arrived = benched.arrive(driver); !arrived) {
        return arrived;
    }
    recording.recorder().takeTimings();
    if (Status timed = driver.playText(benched.timed); !timed) {
        return timed;
    }
    const auto timings = recording.recorder().takeTimings();
    std::vector<double> whole;
    std::vector<double> ours;
    for (const auto& timing : timings) {
        whole.push_back(timing.seconds);
        ours.push_back(timing.seconds - timing.insideRendererSeconds);
    }
    auto bare =
        platform::timeBareFrames(recording.recorder().inner(), recording.recorder().lastFrame(), options.frames);
    if (!bare) {
        return Failure{bare.error()};
    }
    const double bareMedian = percentile(*bare, 0.5);
    const double bareP99 = percentile(*bare, 0.99);

    report.set("scene", benched.name);
    report.set("size", fmt::format("{}x{}", options.size.width, options.size.height));
    report.set("frames", static_cast<std::int64_t>(whole.size()));
    report.set("draw_calls", static_cast<std::int64_t>(recording.recorder().lastFrame().draws.size()));
    report.set("frame_ms_median", millisecondsOf(percentile(whole, 0.5)));
    report.set("frame_ms_p99", millisecondsOf(percentile(whole, 0.99)));
    report.set("frame_cpu_p99_ms", millisecondsOf(percentile(ours, 0.99)));
    report.set("bare_frame_ms_median", millisecondsOf(bareMedian));
    report.set("bare_frame_ms_p99", millisecondsOf(bareP99));
    report.set("frame_to_bare_ratio",
               engine::Json(bareMedian > 0 ? std::round(percentile(whole, 0.5) / bareMedian * 1000) / 1000 : 0.0));
    report.set("frame_to_bare_ratio_p99",
               engine::Json(bareP99 > 0 ? std::round(percentile(whole, 0.99) / bareP99 * 1000) / 1000 : 0.0));
    report.set("worst_frame_ms", millisecondsOf(whole.empty() ? 0.0 : *std::max_element(whole.begin(), whole.end())));
    report.set("peak_mb", engine::Json(std::round(peakMegabytes() * 10) / 10));
    return {};
}

} // namespace

/// The world map's overview, zoomed out: the most map cells drawn at once.
BenchedScene mapOverview(const FrameBenchOptions& options) {
    return {"WorldMapScene overview", "map", std::string(kOntoTheMap) + "wait 3",
            [](Driver& driver) -> Status {
                WorldMapScene* scene = worldMapOnTop(driver);
                if (scene == nullptr || !scene->get_tiledMap()) {
                    return Failure{"the world map is not on top"};
                }
                scene->get_tiledMap()->zoomOut();
                return driver.playText("wait 1");
            },
            fmt::format("wait {}", static_cast<double>(options.frames) / Driver::kFramesPerSecond)};
}

BenchedScene battle() {
    return {"KitchenArenaScene cooking", "battle", std::string(kOntoTheMap) + "wait 3\n" + kIntoTheArena,
            [](Driver&) -> Status { return {}; }, kThroughTheCooking};
}

Status runFrameBench(const FrameBenchOptions& options, std::ostream& out, std::ostream& err) {
    auto startUp = timeTheStartUp(options, err);
    if (!startUp) {
        return Failure{startUp.error()};
    }
    if (options.startUpOnly) {
        engine::Json report = engine::Json::object();
        reportStartUp(*startUp, report);
        out << report.dump() << '\n';
        return {};
    }
    // The battle is the worst scene, in time and in memory: its figures lead; the map's follow under "map".
    engine::Json report = engine::Json::object();
    if (Status timed = timeTheWindowedScene(options, battle(), report, err); !timed) {
        return timed;
    }
    engine::Json map = engine::Json::object();
    if (Status timed = timeTheWindowedScene(options, mapOverview(options), map, err); !timed) {
        return timed;
    }
    report.set("map", std::move(map));
    auto speed = playSpeedOnTheMap(options, err);
    if (!speed) {
        return Failure{speed.error()};
    }
    report.set("undrawn_map_speed", engine::Json(std::round(*speed)));
    reportStartUp(*startUp, report);
    out << report.dump() << '\n';
    return {};
}

} // namespace brazemire::drive
