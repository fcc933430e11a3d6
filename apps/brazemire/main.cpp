// The game on a desktop: reads the options, opens the window and plays until the player quits.

#include "brazemire/GameLaunch.h"
#include "brazemire/ProductInfo.h"
#include "brazemire/managers/module_managers/ModuleSwitchManager.h"
#include "brazemire/scenes/front_scene/TitleScene.h"
#include "engine/Entity.h"
#include "engine/Runtime.h"
#include "engine/RuntimeServices.h"
#include "platform/Files.h"
#include "platform/Links.h"
#include "platform/Platform.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <fmt/core.h>
#include <random>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// What the command line chose: main fills it and play reads it. An empty serverAddress means that
// no server was named.
struct Options {
    bool windowed = false;
    fs::path dataFolder;
    fs::path assetsFolder;
    std::string serverAddress;
};

/// An installed game finds its packs in share/brazemire/assets beside its bin folder; a built one in build/assets,
/// two folders above build/<preset>/bin.
fs::path defaultAssetsFolder() {
    std::error_code error;
    // On Linux this link leads to the running program's own file, so the folders found do not
    // depend on the working directory or on the name the game was started by.
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        return fs::path("build") / "assets";
    }
    const fs::path bin = program.parent_path();
    // With the error code passed in, a folder that is absent gives false instead of an exception.
    // A program at /usr/bin/brazemire looks in /usr/share/brazemire/assets.
    if (fs::path installed = bin.parent_path() / "share" / "brazemire" / "assets"; fs::is_directory(installed, error)) {
        return installed;
    }
    // For build/debug/bin/brazemire, bin is build/debug/bin and the result is build/assets.
    // Whether it exists is not tested here; main does that once the options are read.
    return bin.parent_path().parent_path() / "assets";
}

int play(const Options& options) {
    namespace platform = brazemire::platform;
    namespace engine = brazemire::engine;

    platform::DesktopOptions desktop;
    desktop.title = std::string(brazemire::ProductInfo::kName);
    desktop.fullscreen = !options.windowed;
    auto device = platform::createDesktopPlatform(desktop);
    if (!device) {
        fmt::print(stderr, "brazemire: {}\n", device.error());
        return EXIT_FAILURE;
    }
    brazemire::GameLaunch::Options launchOptions;
    launchOptions.dataFolder = options.dataFolder;
    launchOptions.assetsFolder = options.assetsFolder;
    launchOptions.serverAddress = options.serverAddress;
    launchOptions.seed = std::random_device{}();
    launchOptions.titleScreen = [] {
        return std::make_shared<brazemire::TitleScene>(brazemire::ModuleSwitchManager::enterWorldFromTitle);
    };
    launchOptions.tellPlayer = [](const std::string& message) { fmt::print(stderr, "brazemire: {}\n", message); };
    // The launch works on the device by reference. The device is declared first and so destroyed
    // last, an order to keep when moving these lines.
    auto launch = brazemire::GameLaunch::start(**device, std::move(launchOptions));
    if (!launch) {
        fmt::print(stderr, "brazemire: {}\n", launch.error());
        return EXIT_FAILURE;
    }
    fmt::print("{} {}\n", brazemire::ProductInfo::kName, BRAZEMIRE_VERSION);

    engine::Runtime& runtime = (*launch)->runtime();
    runtime.services().signalProblem.connect(
        runtime.services(), [](const std::string& message) { fmt::print(stderr, "brazemire: {}\n", message); });
    // The handler below captures this by reference and sets it while the game runs; it is read
    // only after run returns, to choose the exit status.
    bool failedToStart = false;
    runtime.services().signalFailedToStart.connect(runtime.services(), [&](const std::string& message) {
        failedToStart = true;
        runtime.services().window().showFailure(
            std::string(brazemire::ProductInfo::kName),
            fmt::format("The game cannot start.\n\n{}\n\nIts files may be missing or damaged; installing the game "
                        "again puts them back.",
                        message));
        // Asks the loop to end, so that play gets past run and can return the failure.
        runtime.requestQuit();
    });
    runtime.run();
    return failedToStart ? EXIT_FAILURE : EXIT_SUCCESS;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app{"Brazemire: run a school of chefs, travel the world and cook before three judges."};
    app.set_version_flag("--version", BRAZEMIRE_VERSION);
    app.add_flag("--windowed", options.windowed, "Play in a window instead of full screen (Alt+Enter toggles)");
    // Filled in before the option is added, because capture_default_str takes the text that the
    // variable holds at that moment as the default shown in the help.
    std::string dataFolder = brazemire::platform::files::defaultDataFolder().string();
    app.add_option("--data-dir", dataFolder, "Where saves are kept")->capture_default_str();
    std::string assetsFolder = defaultAssetsFolder().string();
    app.add_option("--assets", assetsFolder, "The folder of baked packs")->capture_default_str();
    app.add_option("--server", options.serverAddress, "The game server to play with, an http(s) address");
    // The macro returns from main by itself for --help, --version and arguments it cannot read, so
    // the lines below see only options that parsed.
    CLI11_PARSE(app, argc, argv);

    options.dataFolder = dataFolder;
    options.assetsFolder = assetsFolder;
    if (!options.serverAddress.empty() && !brazemire::platform::isWebAddress(options.serverAddress)) {
        fmt::print(stderr, "brazemire: --server takes an http or https address, not \"{}\"\n", options.serverAddress);
        return EXIT_FAILURE;
    }
    // Tested before play opens a window, so a wrong folder is explained on the terminal.
    if (!fs::is_directory(options.assetsFolder)) {
        fmt::print(stderr, "brazemire: the assets folder {} does not exist; bake the game's files first.\n",
                   options.assetsFolder.string());
        return EXIT_FAILURE;
    }
    return play(options);
}
