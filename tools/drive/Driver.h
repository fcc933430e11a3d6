#pragma once

#include "brazemire/GameLaunch.h"
#include "drive/DriveCommand.h"
#include "engine/Catalogue.h"
#include "engine/Geometry.h"
#include "engine/Json.h"
#include "platform/Geometry.h"
#include "platform/Input.h"
#include "platform/Result.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace brazemire::engine {
class Entity;
class SceneLayout;
class Sprite;
} // namespace brazemire::engine

namespace brazemire::platform {
class HeadlessPlatform;
}

namespace brazemire::drive {

/// Plays the real game on the headless platform, one script command after the other, only as a player can:
/// presses, drags, keys and typing go in as the device's own events. Time is stepped, sixty frames a
/// simulated second, so the same seed, date and script play the same game.
///
/// A command that cannot be done, an expectation that does not hold, an asset or placed object that is
/// missing, or a problem the game reports ends the play with a failure that names the script line.
class Driver {
public:
    struct Options {
        std::filesystem::path assetsFolder;
        /// The catalogue to use; when none, the one in the assets folder.
        std::optional<engine::Catalogue> catalogue;
        /// Where the saves go; the caller makes a fresh one for a run that must repeat.
        std::filesystem::path dataFolder;
        std::uint64_t seed = 1;
        /// The wall clock at the start, milliseconds since 1970.
        std::int64_t startWallMilliseconds = 0;
        platform::PixelSize size{1025, 771};
        /// Measures pictures without decoding them and draws nothing, so no screenshot can be taken: for long
        /// plays that nobody looks at.
        bool drawsNothing = false;
        std::map<std::string, engine::Json, std::less<>> debugOverrides;
        /// The brazemire-server to play with; empty: the backend embedded in the game.
        std::string serverAddress;
        /// Off, the device reaches no server at all, not even the game's own backend, as a phone without a
        /// network.
        bool hasNetwork = true;
        /// Watches the game's commits (see GameLaunch); kept over restarts.
        GameLaunch::Options::CommitWatch commitWatch;
        /// Looks at the game after every frame the driver runs (the gallery photographs screens as they come); a
        /// failure ends the play.
        std::function<platform::Status()> afterEachFrame;
    };

    /// Asks every play of this process to end before its next frame, with a failure that says so, so that a
    /// play stopped from outside still closes the game in order. Safe in a signal handler: it only sets a flag.
    static void interrupt();

    static constexpr int kFramesPerSecond = 60;
    static constexpr double kDefaultAwaitSeconds = 60;
    /// A drag moves the pointer over this many frames between its press and its release.
    static constexpr int kDragFrames = 12;

    Driver(Options options, std::ostream& out, std::ostream& err);
    /// Plays on a device of the caller's instead of a fresh headless one.
    Driver(Options options, std::unique_ptr<platform::HeadlessPlatform> device, std::ostream& out, std::ostream& err);
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    /// Starts the game on the data folder; play() starts it when this has not been called.
    platform::Status start();
    /// Plays the commands; the failure names the line it stopped on.
    platform::Status play(const std::vector<DriveCommand>& commands);
    /// Reads a script given as text, which includes nothing, and plays it.
    platform::Status playText(const std::string& text);
    /// The game being played, or null before the start; a restart replaces it.
    GameLaunch* game() { return _game.get(); }

    /// Frames run so far, over every restart.
    std::int64_t framesRun() const { return _frames; }

    /// The scenes on the stack, bottom first, by their controllers' names.
    std::vector<std::string> sceneStack() const;
    /// What `reachablePoints` gathers: sprites with a press listener of their own, or every sprite that shows a
    /// picture (a card that the screen drags by listening to the whole screen).
    enum class Reach { Listening, Shown };
    /// The view points, in pixels, of the sprites of the kind asked for on the top scene or over all scenes:
    /// the middle of each shown one, where a listening one must also be what a press there reaches first.
    std::vector<engine::Point> reachablePoints(Reach which) const;
    /// Presses and releases at a view point, as a finger would.
    platform::Status pressAt(engine::Point view);
    /// Drags from one view point to another over a few frames.
    platform::Status dragAcross(engine::Point from, engine::Point to);
    /// The layout of the top scene while no scene comes or goes, or empty.
    std::string settledLayout() const;
    /// Draws the screen and writes it as a PNG file.
    platform::Status shot(const std::filesystem::path& file);
    /// Presses the middle of a sprite on the screen; fails when it is hidden, covered or off screen.
    platform::Status pressOn(const engine::Sprite& sprite);
    /// The text a placed object of the top scene's layout shows.
    platform::Result<std::string> textOf(const std::string& name) const;
    /// A stored value as JSON; a value that is not JSON reads as a plain text.
    platform::Result<engine::Json> storedValue(const std::string& key) const;

private:
    platform::Status launch();
    platform::Status run(const DriveCommand& command);
    platform::Status runFrames(int count);
    platform::Status frame();
    platform::Status takeProblems();

    platform::Status await(const DriveCommand& command);
    platform::Status tapName(const std::string& name);
    platform::Status tapDesignPoint(double x, double y, const std::string& what);
    platform::Status tapCell(int column, int row);
    platform::Status drag(const std::vector<double>& numbers);
    platform::Status pressKey(const std::string& name);
    platform::Status printScene();
    platform::Status printText(const std::string& name);
    platform::Status expectText(const std::string& name, const std::string& expected);
    platform::Status printSaved(const std::string& key);
    platform::Status expectSaved(const DriveCommand& command);
    platform::Status store(const std::string& key, const std::string& json);
    platform::Status restart();

    void inject(platform::InputEvent::Type type, engine::Point view);
    std::shared_ptr<engine::SceneLayout> topLayout() const;
    bool isSettledOn(const std::string& scene) const;

    Options _options;
    std::ostream& _out;
    std::ostream& _err;
    std::unique_ptr<platform::HeadlessPlatform> _platform;
    std::unique_ptr<GameLaunch> _game;
    /// What went wrong inside the game since the last check, in order.
    std::shared_ptr<std::vector<std::string>> _problems;
    std::int64_t _frames = 0;
};

} // namespace brazemire::drive
