#include "drive/Gallery.h"

#include "drive/DriveCommand.h"
#include "drive/DriveScript.h"
#include "engine/Runtime.h"
#include "platform/Files.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fmt/format.h>
#include <fstream>
#include <map>
#include <set>
#include <string_view>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace brazemire::drive {

namespace {

namespace fs = std::filesystem;
using platform::Failure;
using platform::Status;
using Verb = DriveCommand::Verb;

/// A screen that has stayed on top this long has finished coming in and counting up its numbers.
constexpr double kSettleSeconds = 3;
/// Screens that take longer to show what they are about.
const std::map<std::string, double, std::less<>> kLongerSettleSeconds = {
    // The credits rise from below the screen.
    {"GameEndCreditsScene", 9},
};

/// A screen that leaves by itself is photographed again after this long on top.
constexpr int kMomentFrames = 45;

int settleFramesOf(std::string_view layout) {
    auto longer = kLongerSettleSeconds.find(layout);
    const double seconds = longer == kLongerSettleSeconds.end() ? kSettleSeconds : longer->second;
    return static_cast<int>(seconds * Driver::kFramesPerSecond);
}

/// The play scripts, in the order they are played, until every layout has its picture: each reaches at least
/// one layout first. Each starts a new game; most reach their screens through taps alone, a few set a late
/// story up with debug switches or stored values, since the gallery is about looks.
const std::vector<std::string> kRoutes = {
    "startup.play",        "title.play",
    "login.play",          "opening.play",
    "home_base.play",      "inventory.play",
    "recipe_library.play", "gallery/salvage.play",
    "daily_reward.play",   "fast_travel.play",
    "world_map_hud.play",  "world_events.play",
    "map_pop_ups.play",    "map_pop_ups_unlock.play",
    "battle-recruit.play", "trophy_room.play",
    "social.play",         "store.play",
    "black_market.play",   "pvp.play",
    "awards_show.play",    "villain.play",
    "lost_ending.play",
};

/// What a route played in a process of its own leaves in its folder beside its pictures: "ok" or "failed: "
/// and why, then a line for each layout it photographed, with how far that picture came.
constexpr std::string_view kRouteStatesFile = "states.txt";
constexpr std::string_view kRouteFailed = "failed: ";

/// Layouts that no route reaches yet, and why.
const std::map<std::string, std::string, std::less<>> kNotReachedYet = {};

bool isInput(Verb verb) {
    switch (verb) {
    case Verb::TapName:
    case Verb::TapPoint:
    case Verb::Drag:
    case Verb::TapCell:
    case Verb::Back:
    case Verb::Key:
    case Verb::Type:
    case Verb::Restart:
        return true;
    default:
        return false;
    }
}

DriveCommand waitFrames(int frames) {
    DriveCommand wait;
    wait.verb = Verb::Wait;
    wait.numbers = {static_cast<double>(frames) / Driver::kFramesPerSecond};
    wait.where = "gallery";
    wait.source = "a pause for the screen to settle";
    return wait;
}

class Gallery {
public:
    Gallery(const GalleryOptions& options, std::vector<std::string> layouts, std::ostream& err)
        : _options(options), _err(err), _shotsFolder(options.folder) {
        for (std::string& layout : layouts) {
            _pictures.emplace(std::move(layout), Picture{});
        }
    }

    Status play() {
        std::error_code error;
        fs::create_directories(_options.folder, error);
        if (error) {
            return Failure{fmt::format("cannot make {}: {}", _options.folder.string(), error.message())};
        }
        if (_options.jobs > 1) {
            return playAtOnce();
        }
        for (const std::string& route : kRoutes) {
            if (allFinal()) {
                break;
            }
            if (Status played = playRoute(route); !played) {
                _failedRoutes.push_back(fmt::format("{}: {}", route, played.error()));
            }
        }
        return {};
    }

    /// One line a layout, and the verdict.
    Status report(std::ostream& out) const {
        std::vector<std::string> missing;
        for (const auto& [layout, picture] : _pictures) {
            if (picture.state != State::None) {
                // A screen that never stayed still for long was photographed as it came in.
                out << fmt::format("{}: {}{}\n", layout, picture.route,
                                   picture.state == State::Settled ? "" : " (only in passing)");
                continue;
            }
            auto known = kNotReachedYet.find(layout);
            out << fmt::format("{}: not reached{}\n", layout,
                               known == kNotReachedYet.end() ? "" : ": " + known->second);
            if (known == kNotReachedYet.end()) {
                missing.push_back(layout);
            }
        }
        for (const std::string& failed : _failedRoutes) {
            _err << "brazemire-drive: gallery: the route " << failed << '\n';
        }
        if (!missing.empty()) {
            return Failure{fmt::format("the gallery reached no picture of {}", fmt::join(missing, ", "))};
        }
        return {};
    }

private:
    /// How far the best picture so far came, in order.
    enum class State { None, FirstSight, Moment, Settled };
    struct Picture {
        State state = State::None;
        std::string route;
    };

    /// Plays each route in a child process of its own, at most `jobs` at a time, into a folder of its own, then
    /// takes their pictures over in the order of the routes, a better picture replacing an earlier one.
    Status playAtOnce() {
        const fs::path parts = _options.folder / ".routes";
        std::error_code ignored;
        fs::remove_all(parts, ignored);
        std::map<pid_t, std::size_t> running;
        std::vector<std::string> endedBadly(kRoutes.size());
        std::size_t next = 0;
        while (next < kRoutes.size() || !running.empty()) {
            while (next < kRoutes.size() && running.size() < static_cast<std::size_t>(_options.jobs)) {
                const fs::path own = parts / std::to_string(next);
                std::error_code error;
                fs::create_directories(own, error);
                if (error) {
                    endedBadly[next++] = fmt::format("cannot make {}: {}", own.string(), error.message());
                    continue;
                }
                // What is buffered would be written again by the child.
                _err.flush();
                std::fflush(nullptr);
                const pid_t child = ::fork();
                if (child < 0) {
                    endedBadly[next++] = "no process could be made for it";
                    continue;
                }
                if (child == 0) {
                    // A gallery stopped half-way stops its routes too.
                    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
                    ::_exit(playOwnRoute(kRoutes[next], own));
                }
                running.emplace(child, next++);
            }
            if (running.empty()) {
                continue;
            }
            int status = 0;
            const pid_t ended = ::waitpid(-1, &status, 0);
            if (ended < 0) {
                if (errno == EINTR) {
                    continue;
                }
                for (const auto& [child, route] : running) {
                    endedBadly[route] = "its process was lost";
                }
                break;
            }
            auto route = running.find(ended);
            if (route == running.end()) {
                continue;
            }
            if (WIFSIGNALED(status)) {
                endedBadly[route->second] = fmt::format("its process ended on signal {}", WTERMSIG(status));
            } else if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
                endedBadly[route->second] = fmt::format("its process ended with status {}", WEXITSTATUS(status));
            }
            running.erase(route);
        }
        for (std::size_t route = 0; route < kRoutes.size(); ++route) {
            takeOver(kRoutes[route], parts / std::to_string(route), endedBadly[route]);
        }
        fs::remove_all(parts, ignored);
        return {};
    }

    /// In the route's own process: plays it with no picture taken yet and writes down how far each came.
    int playOwnRoute(const std::string& route, const fs::path& own) {
        _shotsFolder = own;
        const Status played = playRoute(route);
        std::ofstream states(own / kRouteStatesFile);
        if (played) {
            states << "ok\n";
        } else {
            std::string why = played.error();
            std::replace(why.begin(), why.end(), '\n', ' ');
            states << kRouteFailed << why << '\n';
        }
        for (const auto& [layout, picture] : _pictures) {
            if (picture.state != State::None) {
                states << layout << ' ' << static_cast<int>(picture.state) << '\n';
            }
        }
        states.close();
        return states ? 0 : 1;
    }

    /// Takes over what a route played in its own process reached where it is better than what earlier ones did.
    void takeOver(const std::string& route, const fs::path& own, const std::string& endedBadly) {
        std::ifstream states(own / kRouteStatesFile);
        std::string verdict;
        if (!endedBadly.empty() || !std::getline(states, verdict)) {
            _failedRoutes.push_back(
                fmt::format("{}: {}", route, endedBadly.empty() ? "its process told nothing" : endedBadly));
            return;
        }
        if (verdict != "ok") {
            _failedRoutes.push_back(
                fmt::format("{}: {}", route, verdict.substr(std::min(verdict.size(), kRouteFailed.size()))));
        }
        std::string layout;
        int reached = 0;
        while (states >> layout >> reached) {
            auto picture = _pictures.find(layout);
            if (picture == _pictures.end() || reached <= static_cast<int>(picture->second.state) ||
                reached > static_cast<int>(State::Settled)) {
                continue;
            }
            std::error_code error;
            fs::rename(own / (layout + ".png"), _options.folder / (layout + ".png"), error);
            if (error) {
                _failedRoutes.push_back(
                    fmt::format("{}: its picture of {} was not kept: {}", route, layout, error.message()));
                continue;
            }
            picture->second.state = static_cast<State>(reached);
            picture->second.route = route;
        }
    }

    Status playRoute(const std::string& route) {
        const fs::path script = _options.routesFolder / route;
        DriveScript reader([](const fs::path& path) { return platform::files::readText(path); });
        auto commands = reader.readFile(script);
        if (!commands) {
            return Failure{commands.error()};
        }
        auto game = _options.optionsOf(script, _options.game);
        if (!game) {
            return Failure{game.error()};
        }
        const fs::path saves = _options.scratchFolder / fs::path(route).stem();
        std::error_code ignored;
        fs::remove_all(saves, ignored);
        fs::create_directories(saves, ignored);
        game->dataFolder = saves;
        _route = route;
        _onTop.clear();
        Driver* driver = nullptr;
        game->afterEachFrame = [this, &driver] { return look(*driver); };
        Driver playing(std::move(*game), _discard, _err);
        driver = &playing;
        Status played = playCommands(playing, *commands);
        fs::remove_all(saves, ignored);
        return played;
    }

    Status playCommands(Driver& driver, const std::vector<DriveCommand>& commands) {
        if (Status started = driver.start(); !started) {
            return started;
        }
        for (const DriveCommand& command : commands) {
            Status done = isInput(command.verb) ? letSettle(driver) : Status{};
            if (done) {
                done = driver.play({command});
            }
            if (!done) {
                return done;
            }
        }
        // A route may end on the screen it came for.
        return letSettle(driver);
    }

    /// Photographs a layout the first time it is on top, again after a moment (for a screen that leaves by
    /// itself before it settles, such as a splash), and once more when it has stayed long enough to have
    /// finished coming in.
    Status look(Driver& driver) {
        const std::string layout = driver.settledLayout();
        if (layout != _onTop) {
            _onTop = layout;
            _onTopSince = driver.framesRun();
        }
        auto picture = _pictures.find(layout);
        if (picture == _pictures.end() || picture->second.state == State::Settled) {
            return {};
        }
        const auto onTop = driver.framesRun() - _onTopSince;
        State reached = State::FirstSight;
        if (onTop >= settleFramesOf(layout)) {
            reached = State::Settled;
        } else if (onTop >= kMomentFrames) {
            reached = State::Moment;
        }
        if (reached <= picture->second.state) {
            return {};
        }
        if (Status shot = driver.shot(_shotsFolder / (layout + ".png")); !shot) {
            return shot;
        }
        picture->second.state = reached;
        picture->second.route = _route;
        return {};
    }

    /// Before the route acts on a screen that has no settled picture yet, it waits for the screen to settle.
    Status letSettle(Driver& driver) {
        auto picture = _pictures.find(_onTop);
        if (picture == _pictures.end() || picture->second.state == State::Settled) {
            return {};
        }
        const auto waited = driver.framesRun() - _onTopSince;
        const int frames = settleFramesOf(_onTop);
        return waited >= frames ? Status{} : driver.play({waitFrames(static_cast<int>(frames - waited))});
    }

    bool allFinal() const {
        return std::all_of(_pictures.begin(), _pictures.end(),
                           [](const auto& entry) { return entry.second.state == State::Settled; });
    }

    /// An output that goes nowhere, for what the routes print.
    class Discard : public std::ostream {
    public:
        Discard() : std::ostream(nullptr) {}
    };

    const GalleryOptions& _options;
    std::ostream& _err;
    /// Where the pictures are taken: the gallery's folder, or a route's own when it plays in a process of its own.
    fs::path _shotsFolder;
    Discard _discard;
    std::map<std::string, Picture, std::less<>> _pictures;
    std::vector<std::string> _failedRoutes;
    std::string _route;
    std::string _onTop;
    std::int64_t _onTopSince = 0;
};

} // namespace

std::vector<std::string> shownLayouts(const engine::Catalogue& catalogue) {
    std::vector<std::string> layouts;
    for (const auto& [layout, packs] : catalogue.field("scenes").members()) {
        const std::string file = layout + ".scene";
        for (const std::string& pack : catalogue.requiredPacks(layout)) {
            const auto* entries = catalogue.pack(pack);
            if (entries != nullptr &&
                std::any_of(entries->begin(), entries->end(), [&](const auto& entry) { return entry.name == file; })) {
                layouts.push_back(layout);
                break;
            }
        }
    }
    return layouts;
}

Status runGallery(const GalleryOptions& options, std::ostream& out, std::ostream& err) {
    auto catalogue = options.game.catalogue
                         ? platform::Result<engine::Catalogue>(*options.game.catalogue)
                         : engine::Catalogue::load(options.game.assetsFolder / engine::Runtime::kCatalogueFileName);
    if (!catalogue) {
        return Failure{catalogue.error()};
    }
    Gallery gallery(options, shownLayouts(*catalogue), err);
    if (Status played = gallery.play(); !played) {
        return played;
    }
    return gallery.report(out);
}

} // namespace brazemire::drive
