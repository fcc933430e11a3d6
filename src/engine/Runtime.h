#pragma once

#include "engine/Catalogue.h"
#include "engine/Disposable.h"
#include "engine/DrawBatcher.h"
#include "engine/Random.h"
#include "engine/SettleQueue.h"
#include "engine/TreeWalk.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Result.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace brazemire::platform {
class Platform;
class SteppedClock;
} // namespace brazemire::platform

namespace brazemire::engine {

class AssetLoader;
class Entity;
class InputDispatcher;
class LayoutBuilder;
class RuntimeServices;
class SceneDirector;
class SoundMixer;
class Stage;

/// One run of the game: the root entity with the engine's services on it, and the frame loop.
///
/// A frame delivers finished background work and HTTP answers, dispatches input, settles the promises of the
/// previous frame, updates the root's components and children and then the top scene, commits the key-value
/// store through the commit hook, draws (when the platform draws every frame, or a shot is asked for), frees
/// what was disposed, and sleeps until the next frame is due.
class Runtime {
public:
    struct Options {
        std::filesystem::path assetsFolder;
        /// The catalogue to use; when none, it is read from assetsFolder / kCatalogueFileName.
        std::optional<Catalogue> catalogue;
        std::uint64_t seed = 1;
        /// When set, the run is stepped: exactly kFrameSeconds a frame, this clock moved on by that much after
        /// each one, and background work waited for every frame, so that the same seed and input give the same
        /// run.
        platform::SteppedClock* steppedClock = nullptr;
        platform::Rgba clearColor{0, 0, 0, 255};
    };

    static constexpr double kFrameSeconds = 1.0 / 60.0;
    /// The longest frame time handed to updates; a longer stall is not made up for.
    static constexpr double kMaxFrameSeconds = 0.1;
    static constexpr const char* kCatalogueFileName = "manifest.json";

    /// Makes the run; fails when the catalogue cannot be read.
    static platform::Result<std::unique_ptr<Runtime>> create(platform::Platform& platform, Options options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    const std::shared_ptr<Entity>& root() const { return _root; }
    SceneDirector& director() { return *_director; }
    AssetLoader& assets() { return *_assets; }
    SoundMixer& mixer() { return *_mixer; }
    InputDispatcher& input() { return *_input; }
    Stage& stage() { return *_stage; }
    LayoutBuilder& layouts() { return *_layouts; }
    RuntimeServices& services() { return *_services; }
    Random& random() { return _random; }
    platform::Platform& platform() { return _platform; }

    /// Called once a frame after the update, to commit the writes of that frame together.
    void setCommitHook(std::function<void()> hook) { _commitHook = std::move(hook); }

    /// Runs one frame.
    void runFrame();
    /// Runs frames until the player quits.
    void run();
    bool quitRequested() const { return _quitRequested; }
    /// Ends run() after the frame under way.
    void requestQuit() { _quitRequested = true; }
    /// Draws the current frame now and gives its pixels.
    platform::Result<platform::Image> takeShot();
    /// Seconds of frame time handed out so far.
    double elapsedSeconds() const { return _elapsed; }
    std::int64_t frameNumber() const { return _frameNumber; }
    /// Draw calls of the last drawn frame.
    int drawCallsLastFrame() const { return _batcher.drawCallsLastFrame(); }

    /// Lets only create() make runs, while still allowing make_unique.
    class Passkey {
        friend class Runtime;
        Passkey() = default;
    };
    Runtime(Passkey, platform::Platform& platform, Options options, Catalogue catalogue);

private:
    double frameTime(double frameStart);
    /// Paces the computer's clock to a frame every kFrameSeconds, ending at `frameEnd`, while a scene is shown.
    void waitForTheNextFrame(double frameEnd);
    void handleDeviceEvents();
    void update(double elapsedSeconds);
    void draw();

    platform::Platform& _platform;
    Options _options;
    Random _random;
    SettleQueue _settleQueue;
    std::shared_ptr<LifeToken> _settleQueueAlive;
    std::shared_ptr<Entity> _root;
    std::shared_ptr<RuntimeServices> _services;
    std::shared_ptr<Stage> _stage;
    std::shared_ptr<InputDispatcher> _input;
    std::shared_ptr<AssetLoader> _assets;
    std::shared_ptr<LayoutBuilder> _layouts;
    std::shared_ptr<SoundMixer> _mixer;
    std::shared_ptr<SceneDirector> _director;
    std::function<void()> _commitHook;
    DrawBatcher _batcher;
    TreeWalk _walk;
    std::vector<platform::InputEvent> _events;
    double _lastFrameStart = -1;
    double _elapsed = 0;
    std::int64_t _frameNumber = 0;
    bool _quitRequested = false;
};

} // namespace brazemire::engine
