#include "drive/Monkey.h"

#include "drive/DriveCommand.h"
#include "platform/KeyValueStore.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <fmt/format.h>
#include <random>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace brazemire::drive {

namespace {

using platform::Failure;
using platform::Status;
using Verb = DriveCommand::Verb;

constexpr double kSecondsPerMinute = 60;
/// The splash and the loading before the title may take this long after a start.
constexpr double kTitleSeconds = 120;
/// The last actions, told with a failure so that it can be played again by hand.
constexpr std::size_t kRememberedActions = 25;
/// After this long on one stack of scenes the monkey drags more.
constexpr double kRestlessMinutes = 3;
/// The disk stays full for a while between these, in simulated minutes.
constexpr double kShortestFullMinutes = 0.5;
constexpr double kLongestFullMinutes = 5;
/// Once there is room again, what the game gathered must be saved within this.
constexpr double kSavedAfterRoomSeconds = 2;
/// A filler that grows past this is not on a small file system of its own: it stops, rather than fill a real
/// disk that others use.
constexpr std::int64_t kLargestFillerBytes = 256LL * 1024 * 1024;

/// What the game says when its saves, its backend or its secrets meet a full disk.
bool saysTheDiskIsFull(const std::string& text) {
    for (const char* sign : {"disk is full", "No space left", "disk I/O error"}) {
        if (text.find(sign) != std::string::npos) {
            return true;
        }
    }
    return false;
}

DriveCommand command(Verb verb, std::vector<double> numbers = {}, std::string name = {}) {
    DriveCommand made;
    made.verb = verb;
    made.numbers = std::move(numbers);
    made.name = std::move(name);
    made.where = "monkey";
    return made;
}

/// An output that goes nowhere, for what the driver would print.
class Discard : public std::ostream {
public:
    Discard() : std::ostream(nullptr) {}
};

class Monkey {
public:
    Monkey(const MonkeyOptions& options, std::ostream& err)
        : _options(options), _err(err), _driver(options.game, _discard, err), _random(options.game.seed) {}

    Status play() {
        if (Status started = startAndReachTitle(); !started) {
            return started;
        }
        const auto framesToPlay =
            static_cast<std::int64_t>(_options.minutes * kSecondsPerMinute * Driver::kFramesPerSecond);
        note();
        while (_driver.framesRun() < framesToPlay) {
            if (Status turned = turnTheDisk(); !turned) {
                return fail(turned.error());
            }
            if (Status acted = act(); !acted) {
                return fail(acted.error());
            }
            if (Status watched = watchForStuckScreen(); !watched) {
                return fail(watched.error());
            }
        }
        // However the play ended, the save it left must load, with room to do so.
        if (Status freed = makeRoom(); !freed) {
            return fail(freed.error());
        }
        if (Status restarted = restart(); !restarted) {
            return fail(restarted.error());
        }
        return {};
    }

    void report(std::ostream& out) const {
        const std::string disk = _options.diskFiller.empty()
                                     ? std::string()
                                     : fmt::format(R"("disk_filled": {}, "told_full": {}, "started_full": {}, )",
                                                   _fills, _toldFull, _startedFull);
        out << fmt::format(R"({{"seed": {}, "minutes": {}, "actions": {}, "restarts": {}, {}"longest_hold_minutes": )"
                           R"({:.1f}, "longest_hold_on": "{}", "scenes": ["{}"]}})",
                           _options.game.seed, _options.minutes, _actions, _restarts, disk, _longestHold,
                           _longestHeldOn, fmt::join(_seen, "\", \""))
            << '\n';
    }

private:
    Status startAndReachTitle() {
        if (Status started = _driver.start(); !started) {
            return started;
        }
        return reachTitle();
    }

    Status reachTitle() {
        _startedOnFullDisk = false;
        const std::vector<std::string> notices =
            _driver.game() != nullptr ? _driver.game()->notices() : std::vector<std::string>{};
        for (const std::string& notice : notices) {
            // On a full disk the game may only say that it cannot save this time.
            if (!_full || !saysTheDiskIsFull(notice)) {
                return Failure{fmt::format("the game started with a notice: {}", notice)};
            }
            // The title shows it in a box of its own, which is read before play goes on.
            if (Status shown = run(command(Verb::Await, {kTitleSeconds}, "NotificationScene")); !shown) {
                return Failure{fmt::format("the title did not show the notice \"{}\": {}", notice, shown.error())};
            }
            if (Status read = run(command(Verb::TapName, {}, "left_button")); !read) {
                return read;
            }
        }
        if (!notices.empty()) {
            _startedOnFullDisk = true;
            ++_startedFull;
        }
        if (Status shown = run(command(Verb::Await, {kTitleSeconds}, "TitleScene")); !shown) {
            return Failure{fmt::format("the game did not reach its title: {}", shown.error())};
        }
        return {};
    }

    /// Fills the disk at its average rate of play time, and makes room again once it has been full a while.
    Status turnTheDisk() {
        if (_options.diskFiller.empty()) {
            return {};
        }
        if (_full) {
            return _driver.framesRun() >= _fullUntilFrame ? makeRoom() : Status{};
        }
        const double sinceLast = static_cast<double>(_driver.framesRun() - _lastDiskFrame) / Driver::kFramesPerSecond;
        _lastDiskFrame = _driver.framesRun();
        if (!chance(sinceLast / (_options.fillEveryMinutes * kSecondsPerMinute))) {
            return {};
        }
        if (Status filled = fillDisk(); !filled) {
            return filled;
        }
        _fullUntilFrame =
            _driver.framesRun() + static_cast<std::int64_t>(uniform(kShortestFullMinutes, kLongestFullMinutes) *
                                                            kSecondsPerMinute * Driver::kFramesPerSecond);
        return {};
    }

    Status fillDisk() {
        remember("fill the disk");
        struct stat folder {};
        struct stat beside {};
        if (::stat(_options.game.dataFolder.c_str(), &folder) != 0 ||
            ::stat(_options.diskFiller.parent_path().c_str(), &beside) != 0 || folder.st_dev != beside.st_dev) {
            return Failure{fmt::format("the disk filler {} is not on the data folder's file system",
                                       _options.diskFiller.string())};
        }
        const int fd = ::open(_options.diskFiller.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0) {
            return Failure{
                fmt::format("cannot make the disk filler {}: {}", _options.diskFiller.string(), std::strerror(errno))};
        }
        const std::string block(64 * 1024, '\0');
        std::int64_t written = 0;
        int error = 0;
        while (written < kLargestFillerBytes) {
            const ssize_t put = ::write(fd, block.data(), block.size());
            if (put <= 0) {
                error = errno;
                break;
            }
            written += put;
        }
        // The last few bytes too, so that not even a small page fits.
        while (error == 0 || error == EINTR) {
            error = ::write(fd, block.data(), 1) == 1 ? 0 : errno;
        }
        ::close(fd);
        if (written >= kLargestFillerBytes) {
            return Failure{fmt::format("the disk of {} did not fill within {} MB: give a small file system of its own",
                                       _options.diskFiller.string(), kLargestFillerBytes / (1024 * 1024))};
        }
        _full = true;
        ++_fills;
        return {};
    }

    /// Removes the filler; a game that started on the full disk is started again, and one that was already
    /// playing must save what it gathered meanwhile.
    Status makeRoom() {
        if (!_full) {
            return {};
        }
        remember("make room");
        std::error_code error;
        std::filesystem::remove(_options.diskFiller, error);
        if (error) {
            return Failure{fmt::format("cannot remove the disk filler: {}", error.message())};
        }
        _full = false;
        _lastDiskFrame = _driver.framesRun();
        if (_startedOnFullDisk) {
            return restart();
        }
        const int frames = static_cast<int>(kSavedAfterRoomSeconds * Driver::kFramesPerSecond);
        for (int frame = 0; frame < frames && _driver.game()->store().hasUncommittedChanges(); ++frame) {
            if (Status waited = run(command(Verb::Wait, {1.0 / Driver::kFramesPerSecond})); !waited) {
                return waited;
            }
        }
        if (_driver.game()->store().hasUncommittedChanges()) {
            return Failure{fmt::format("what the game gathered while the disk was full was not saved within {} s of "
                                       "room returning",
                                       kSavedAfterRoomSeconds)};
        }
        return {};
    }

    Status restart() {
        remember("restart");
        ++_restarts;
        if (Status restarted = run(command(Verb::Restart)); !restarted) {
            return restarted;
        }
        if (Status shown = reachTitle(); !shown) {
            return shown;
        }
        note();
        return {};
    }

    /// One random action and a pause after it.
    Status act() {
        ++_actions;
        // Restarts come at their average rate of play time, whatever the last action took.
        const double sinceLast = static_cast<double>(_driver.framesRun() - _lastActionFrame) / Driver::kFramesPerSecond;
        _lastActionFrame = _driver.framesRun();
        if (chance(sinceLast / (_options.restartEveryMinutes * kSecondsPerMinute))) {
            return restart();
        }
        // A screen that holds the player for long may want a card dragged somewhere: drag more there.
        const double roll = minutesOnThisStack() >= kRestlessMinutes && chance(0.4) ? 0.8 : uniform(0, 1);
        Status done;
        if (roll < 0.45) {
            done = tapSomethingThatListens();
        } else if (roll < 0.72) {
            done = tapAnywhere();
        } else if (roll < 0.82) {
            done = dragAnywhere();
        } else if (roll < 0.92) {
            remember("back");
            done = run(command(Verb::Back));
        } else {
            const double seconds = uniform(1, 6);
            remember(fmt::format("wait {:.1f}", seconds));
            done = run(command(Verb::Wait, {seconds}));
        }
        done = tolerated(std::move(done));
        if (!done) {
            // A game that asked to quit is started again, as a player would.
            return done.error().find("the game quit") != std::string::npos ? restart() : done;
        }
        return run(command(Verb::Wait, {uniform(0.1, 1.0)}));
    }

    Status tapSomethingThatListens() {
        const std::vector<engine::Point> points = _driver.reachablePoints(Driver::Reach::Listening);
        if (points.empty()) {
            return tapAnywhere();
        }
        const engine::Point at = points[index(points.size())];
        remember(fmt::format("press {:.0f} {:.0f} (listening)", at.x, at.y));
        return _driver.pressAt(at);
    }

    Status tapAnywhere() {
        const engine::Point at = anywhere();
        remember(fmt::format("press {:.0f} {:.0f}", at.x, at.y));
        return _driver.pressAt(at);
    }

    /// Half the drags go from one picture on the screen to another, so a card lands in its box now and then.
    Status dragAnywhere() {
        const std::vector<engine::Point> points = _driver.reachablePoints(Driver::Reach::Shown);
        const bool between = !points.empty() && chance(0.5);
        const engine::Point from = between ? points[index(points.size())] : anywhere();
        const engine::Point to = between && chance(0.5) ? points[index(points.size())] : anywhere();
        remember(fmt::format("drag {:.0f} {:.0f} {:.0f} {:.0f}", from.x, from.y, to.x, to.y));
        return _driver.dragAcross(from, to);
    }

    /// A stack of scenes over the bottom one that stayed for long, while nothing on it listened for a press,
    /// is a screen that cannot be left. One that listens may only want something done first (the tutorial's
    /// invention wants its cards in the pot): the longest such hold is told in the report.
    Status watchForStuckScreen() {
        const std::vector<std::string> stack = _driver.sceneStack();
        const std::string shown = fmt::format("{}", fmt::join(stack, " "));
        if (shown != _lastStack) {
            note();
            return {};
        }
        _heldWithControls = _heldWithControls || !_driver.reachablePoints(Driver::Reach::Listening).empty();
        const double minutes = minutesOnThisStack();
        if (minutes > _longestHold) {
            _longestHold = minutes;
            _longestHeldOn = shown;
        }
        if (stack.size() >= 2 && minutes >= _options.stuckMinutes && !_heldWithControls) {
            return Failure{fmt::format("[{}] could not be left in {:.0f} simulated minutes of play", shown, minutes)};
        }
        return {};
    }

    double minutesOnThisStack() const {
        return static_cast<double>(_driver.framesRun() - _stackSince) / (Driver::kFramesPerSecond * kSecondsPerMinute);
    }

    void note() {
        const std::vector<std::string> stack = _driver.sceneStack();
        _lastStack = fmt::format("{}", fmt::join(stack, " "));
        _stackSince = _driver.framesRun();
        _heldWithControls = false;
        _seen.insert(stack.begin(), stack.end());
    }

    Status run(const DriveCommand& step) { return tolerated(_driver.play({step})); }

    /// While the disk is full, the game saying so is what a player would see, not a fault.
    Status tolerated(Status played) {
        constexpr std::string_view kReported = "the game reported: ";
        if (!played && _full && played.error().find(kReported) != std::string::npos &&
            saysTheDiskIsFull(played.error())) {
            ++_toldFull;
            remember(played.error().substr(played.error().find(kReported)));
            return {};
        }
        return played;
    }

    Status fail(const std::string& why) {
        if (!_options.failureShot.empty() && _driver.game() != nullptr) {
            DriveCommand shot = command(Verb::Shot);
            shot.name = _options.failureShot.string();
            (void)run(shot);
        }
        const double minutes =
            static_cast<double>(_driver.framesRun()) / (Driver::kFramesPerSecond * kSecondsPerMinute);
        return Failure{fmt::format("seed {}, after {:.1f} simulated minutes and {} actions, on [{}]: {}\n  last "
                                   "actions: {}",
                                   _options.game.seed, minutes, _actions, _lastStack, why,
                                   fmt::join(_lastActions, "; "))};
    }

    void remember(std::string action) {
        if (_options.trace) {
            _err << fmt::format("{:.2f} [{}] {}\n",
                                static_cast<double>(_driver.framesRun()) /
                                    (Driver::kFramesPerSecond * kSecondsPerMinute),
                                fmt::join(_driver.sceneStack(), " "), action);
        }
        _lastActions.push_back(std::move(action));
        if (_lastActions.size() > kRememberedActions) {
            _lastActions.pop_front();
        }
    }

    engine::Point anywhere() {
        return {uniform(0, _options.game.size.width - 1), uniform(0, _options.game.size.height - 1)};
    }
    double uniform(double from, double to) { return std::uniform_real_distribution<double>(from, to)(_random); }
    bool chance(double probability) { return uniform(0, 1) < probability; }
    std::size_t index(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(_random); }

    const MonkeyOptions& _options;
    std::ostream& _err;
    Discard _discard;
    Driver _driver;
    std::mt19937_64 _random;
    std::string _lastStack;
    std::int64_t _stackSince = 0;
    std::set<std::string> _seen;
    std::deque<std::string> _lastActions;
    std::int64_t _actions = 0;
    int _restarts = 0;
    std::int64_t _lastActionFrame = 0;
    bool _heldWithControls = false;
    bool _full = false;
    bool _startedOnFullDisk = false;
    std::int64_t _fullUntilFrame = 0;
    std::int64_t _lastDiskFrame = 0;
    int _fills = 0;
    int _toldFull = 0;
    int _startedFull = 0;
    double _longestHold = 0;
    std::string _longestHeldOn;
};

} // namespace

Status runMonkey(const MonkeyOptions& options, std::ostream& out, std::ostream& err) {
    Monkey monkey(options, err);
    Status played = monkey.play();
    monkey.report(out);
    return played;
}

} // namespace brazemire::drive
