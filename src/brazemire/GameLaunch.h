#pragma once

#include "engine/Catalogue.h"
#include "engine/Json.h"
#include "platform/KeyValueStore.h"
#include "platform/Result.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::backend {
class BackendService;
struct BackendSettings;
} // namespace brazemire::backend

namespace brazemire::engine {
class Runtime;
}

namespace brazemire::gantrel {
class SceneComponent;
}

namespace brazemire::platform {
class Platform;
class SteppedClock;
} // namespace brazemire::platform

namespace brazemire {

/// One game on a device, as both the desktop program and the driver start it: the saves on the data folder,
/// the run with its once-a-frame commit, and the game's main component on the root.
///
/// A folder that another game holds is refused. A folder that cannot be used at all leaves the game playing
/// on a store that lasts the run, and says so; so is a damaged store that the last good copy replaced, and a
/// damaged embedded backend, set aside and started anew.
class GameLaunch {
public:
    struct Options {
        std::filesystem::path dataFolder;
        std::filesystem::path assetsFolder;
        /// The catalogue to use; when none, the run reads the one in the assets folder.
        std::optional<engine::Catalogue> catalogue;
        std::uint64_t seed = 1;
        /// Set for a stepped run, as the driver plays it.
        platform::SteppedClock* steppedClock = nullptr;
        /// Debug switches that take the place of the shipped configuration's for this run.
        std::map<std::string, engine::Json, std::less<>> debugOverrides;
        /// The brazemire-server to play with; empty: the backend embedded in the game, on the data folder.
        std::string serverAddress;
        /// Extra certificates to trust for that server; empty for the system's.
        std::string serverCaFile;
        /// The title screen the splash leads to; none keeps the game on the splash.
        std::function<std::shared_ptr<gantrel::SceneComponent>()> titleScreen;
        /// Hears each message for the player as the launch finds it, before the game has a screen; the first
        /// title shows them too, once its buttons are up.
        std::function<void(const std::string&)> tellPlayer;
        /// Watches each frame's commit, for a test that kills the game at random: `before` sees the store with
        /// the frame's writes gathered, `after` hears whether they went through. Frames that wrote nothing are
        /// not watched.
        /// `answered` hears each request the embedded backend answered, with its answer, as the game gets it.
        struct CommitWatch {
            std::function<void(const platform::KeyValueStore&)> before;
            std::function<void(bool committed)> after;
            std::function<void(const std::string& request, const std::string& answer)> answered;
        };
        CommitWatch commitWatch;
    };

    /// Opens the stores and starts the run; fails only when another game holds the folder or the run cannot
    /// be made.
    static platform::Result<std::unique_ptr<GameLaunch>> start(platform::Platform& platform, Options options);

    ~GameLaunch();
    GameLaunch(const GameLaunch&) = delete;
    GameLaunch& operator=(const GameLaunch&) = delete;

    engine::Runtime& runtime() { return *_runtime; }
    platform::KeyValueStore& store() { return *_store; }
    /// False when the game plays on a store that lasts only this run.
    bool keepsSaves() const { return _keepsSaves; }
    /// The messages the player was told at start, in order.
    const std::vector<std::string>& notices() const { return _notices; }

    /// Writes what the last frames left gathered, as a frame's commit would.
    platform::Status commitNow();

    /// Lets only start() make launches, while still allowing make_unique.
    class Passkey {
        friend class GameLaunch;
        Passkey() = default;
    };
    explicit GameLaunch(Passkey);

private:
    void openStores(const Options& options);
    void addBackend(platform::Platform& platform, const Options& options);
    /// The embedded backend on its file, started anew when the file is spoilt.
    void openEmbeddedBackend(const Options& options, backend::BackendSettings settings);
    /// Gives the new backend's device account what the save remembers of it; false when there is nothing.
    bool restoreDeviceAccount();
    void tell(const Options& options, std::string message);
    void commitFrame();

    // The stores outlive the run, whose save manager writes to them until it goes.
    std::unique_ptr<platform::KeyValueStore> _store;
    std::unique_ptr<platform::ProtectedStore> _protectedStore;
    // The embedded backend outlives the run, whose sessions send it work until they go.
    std::shared_ptr<backend::BackendService> _embeddedBackend;
    /// The stepped run's time for the embedded backend's workers; none on the computer's clock.
    std::shared_ptr<std::atomic<std::int64_t>> _backendWallClock;
    std::unique_ptr<engine::Runtime> _runtime;
    std::vector<std::string> _notices;
    std::string _lastCommitFailure;
    Options::CommitWatch _commitWatch;
    bool _keepsSaves = false;
};

} // namespace brazemire
