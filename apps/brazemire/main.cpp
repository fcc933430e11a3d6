// The game on a desktop: reads the options, opens the window and plays until the player quits.

#include "brazemire/Brazemire.h"
#include "brazemire/ProductInfo.h"
#include "engine/Entity.h"
#include "engine/Runtime.h"
#include "engine/RuntimeServices.h"
#include "platform/Links.h"
#include "platform/Platform.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <fmt/core.h>
#include <optional>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

struct Options {
    bool windowed = false;
    fs::path dataFolder;
    fs::path assetsFolder;
    std::string serverAddress;
};

/// Saves go under $XDG_DATA_HOME, or ~/.local/share where it is not set.
fs::path defaultDataFolder() {
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome != nullptr && *dataHome != '\0') {
        return fs::path(dataHome) / "brazemire";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return fs::path(home) / ".local" / "share" / "brazemire";
    }
    return fs::current_path() / "brazemire-data";
}

/// The baked packs lie in build/assets, two folders above build/<preset>/bin where the program is.
fs::path defaultAssetsFolder() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        return fs::path("build") / "assets";
    }
    return program.parent_path().parent_path().parent_path() / "assets";
}

/// A message for a data folder that cannot be used, or none.
std::optional<std::string> checkDataFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder)) {
        return fmt::format("The data folder {} cannot be created: {}", folder.string(),
                           error ? error.message() : "a file of that name is in the way");
    }
    const fs::perms permissions = fs::status(folder, error).permissions();
    if (error || (permissions & fs::perms::owner_write) == fs::perms::none) {
        return fmt::format("The data folder {} is not writable.", folder.string());
    }
    return std::nullopt;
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
    engine::Runtime::Options runOptions;
    runOptions.assetsFolder = options.assetsFolder;
    auto runtime = engine::Runtime::create(**device, runOptions);
    if (!runtime) {
        fmt::print(stderr, "brazemire: {}\n", runtime.error());
        return EXIT_FAILURE;
    }
    fmt::print("{} {}\n", brazemire::ProductInfo::kName, BRAZEMIRE_VERSION);

    const auto& root = (*runtime)->root();
    auto game = std::make_shared<brazemire::Brazemire>();
    (*runtime)->services().signalProblem.connect(
        *game, [](const std::string& message) { fmt::print(stderr, "brazemire: {}\n", message); });
    root->addComponent(game);
    (*runtime)->run();
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app{"Brazemire: run a school of chefs, travel the world and cook before three judges."};
    app.set_version_flag("--version", BRAZEMIRE_VERSION);
    app.add_flag("--windowed", options.windowed, "Play in a window instead of full screen (Alt+Enter toggles)");
    std::string dataFolder = defaultDataFolder().string();
    app.add_option("--data-dir", dataFolder, "Where saves are kept")->capture_default_str();
    std::string assetsFolder = defaultAssetsFolder().string();
    app.add_option("--assets", assetsFolder, "The folder of baked packs")->capture_default_str();
    app.add_option("--server", options.serverAddress, "The game server to play with, an http(s) address");
    CLI11_PARSE(app, argc, argv);

    options.dataFolder = dataFolder;
    options.assetsFolder = assetsFolder;
    if (!options.serverAddress.empty() && !brazemire::platform::isWebAddress(options.serverAddress)) {
        fmt::print(stderr, "brazemire: --server takes an http or https address, not \"{}\"\n", options.serverAddress);
        return EXIT_FAILURE;
    }
    if (auto problem = checkDataFolder(options.dataFolder)) {
        fmt::print(stderr, "brazemire: {}\n", *problem);
        return EXIT_FAILURE;
    }
    if (!fs::is_directory(options.assetsFolder)) {
        fmt::print(stderr, "brazemire: the assets folder {} does not exist; bake the game's files first.\n",
                   options.assetsFolder.string());
        return EXIT_FAILURE;
    }
    return play(options);
}
