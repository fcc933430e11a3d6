// Plays the real game from a script, without a window: see `brazemire-drive run --help`.

#include "drive/Campaign.h"
#include "drive/DriveScript.h"
#include "drive/Driver.h"
#include "drive/FrameBench.h"
#include "drive/Gallery.h"
#include "drive/KillTest.h"
#include "drive/Monkey.h"
#include "engine/Json.h"
#include "platform/Files.h"
#include "platform/Links.h"

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <fmt/core.h>
#include <iostream>
#include <iterator>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using brazemire::platform::Failure;
using brazemire::platform::Result;
using brazemire::platform::Status;

/// Noon UTC of the day, so that the date reads the same in every time zone.
constexpr int kNoonHour = 12;
constexpr std::int64_t kMillisecondsPerSecond = 1000;

Result<std::int64_t> middayOf(const std::string& date) {
    const std::regex shape(R"((\d{4})-(\d{2})-(\d{2}))");
    std::smatch parts;
    if (!std::regex_match(date, parts, shape)) {
        return Failure{fmt::format("--date takes a day as YYYY-MM-DD, not \"{}\"", date)};
    }
    std::tm day{};
    day.tm_year = std::stoi(parts[1]) - 1900;
    day.tm_mon = std::stoi(parts[2]) - 1;
    day.tm_mday = std::stoi(parts[3]);
    day.tm_hour = kNoonHour;
    const std::tm asked = day;
    const std::time_t seconds = ::timegm(&day);
    if (day.tm_mday != asked.tm_mday || day.tm_mon != asked.tm_mon) {
        return Failure{fmt::format("--date: {} is not a day of the calendar", date)};
    }
    return static_cast<std::int64_t>(seconds) * kMillisecondsPerSecond;
}

Result<brazemire::platform::PixelSize> sizeOf(const std::string& text) {
    const std::regex shape(R"((\d{2,5})x(\d{2,5}))");
    std::smatch parts;
    if (!std::regex_match(text, parts, shape)) {
        return Failure{fmt::format("--size takes WIDTHxHEIGHT in pixels, not \"{}\"", text)};
    }
    return brazemire::platform::PixelSize{std::stoi(parts[1]), std::stoi(parts[2])};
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

/// The play scripts of the source tree, beside the build folder the program lies in.
fs::path defaultRoutesFolder() {
    return defaultAssetsFolder().parent_path().parent_path() / "tests" / "play";
}

/// A save folder of the play's own, so that every run starts from nothing; it goes when the play ends. The name is
/// made new by the system: a folder left by a run that was killed must not hand its saves to a later one.
class FreshFolder {
public:
    FreshFolder() {
        std::string name = (fs::temp_directory_path() / "brazemire-drive-XXXXXX").string();
        if (::mkdtemp(name.data()) == nullptr) {
            throw std::runtime_error(
                fmt::format("cannot make a save folder in {}", fs::temp_directory_path().string()));
        }
        path = name;
    }
    ~FreshFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    FreshFolder(const FreshFolder&) = delete;
    FreshFolder& operator=(const FreshFolder&) = delete;
    fs::path path;
};

struct Arguments {
    std::string script;
    std::uint64_t seed = 1;
    std::string date = "2026-01-15";
    std::string dataFolder;
    std::string size = "1025x771";
    std::string server;
    std::string network = "on";
    std::vector<std::string> debug;
    std::string assets = defaultAssetsFolder().string();
    double minutes = 10;
    double stuckMinutes = 20;
    std::string failureShot;
    int rounds = 500;
    double longestRoundSeconds = 3;
    bool damage = false;
    bool careless = false;
    int days = 0;
    bool trace = false;
    std::string diskFiller;
    double fillEveryMinutes = 6;
    std::string galleryFolder;
    std::string routesFolder = defaultRoutesFolder().string();
    int jobs = 1;
    std::string keptFolder;
    bool startUpOnly = false;
};

/// The options of the game itself, which the subcommands take alike.
enum GameOption : unsigned { kSeed = 1U, kDate = 2U, kSize = 4U, kServer = 8U, kAssets = 16U, kNetwork = 32U };

void addGameOptions(CLI::App& command, Arguments& arguments, unsigned which) {
    if ((which & kSeed) != 0) {
        command.add_option("--seed", arguments.seed, "The seed of all chance")->capture_default_str();
    }
    if ((which & kDate) != 0) {
        command.add_option("--date", arguments.date, "The day the game believes it is, YYYY-MM-DD")
            ->capture_default_str();
    }
    if ((which & kSize) != 0) {
        command.add_option("--size", arguments.size, "The screen, WIDTHxHEIGHT in pixels")->capture_default_str();
    }
    if ((which & kServer) != 0) {
        command.add_option("--server", arguments.server, "The game server to play with, an http(s) address");
    }
    if ((which & kAssets) != 0) {
        command.add_option("--assets", arguments.assets, "The folder of baked packs")->capture_default_str();
    }
    if ((which & kNetwork) != 0) {
        command
            .add_option("--network", arguments.network,
                        "on, or off for a device that reaches no server, not even the game's own backend")
            ->check(CLI::IsMember({"on", "off"}))
            ->capture_default_str();
    }
}

/// Adds a debug switch given as KEY=JSON.
brazemire::platform::Status addDebugSetting(brazemire::drive::Driver::Options& options, const std::string& setting) {
    const std::size_t equals = setting.find('=');
    auto value = equals == std::string::npos ? Result<brazemire::engine::Json>(Failure{"no value"})
                                             : brazemire::engine::Json::parse(setting.substr(equals + 1));
    if (equals == 0 || !value) {
        return Failure{fmt::format("--debug takes KEY=JSON, as enableDebugOverlay=true, not \"{}\"", setting)};
    }
    options.debugOverrides[setting.substr(0, equals)] = *value;
    return {};
}

/// The words of a script's "#! " lines, which name the options it is played with.
std::vector<std::string> scriptOptionWords(const std::string& script) {
    std::vector<std::string> words;
    auto text = brazemire::platform::files::readText(script);
    if (!text) {
        return words;
    }
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("#! ", 0) == 0) {
            std::istringstream options(line.substr(3));
            words.insert(words.end(), std::istream_iterator<std::string>(options), {});
        }
    }
    return words;
}

/// The game every subcommand plays: its packs, seed, day, screen and server, from the command line.
Result<brazemire::drive::Driver::Options> gameOf(const Arguments& arguments) {
    auto wall = middayOf(arguments.date);
    if (!wall) {
        return Failure{wall.error()};
    }
    auto size = sizeOf(arguments.size);
    if (!size) {
        return Failure{size.error()};
    }
    if (!arguments.server.empty() && !brazemire::platform::isWebAddress(arguments.server)) {
        return Failure{fmt::format("--server takes an http or https address, not \"{}\"", arguments.server)};
    }
    brazemire::drive::Driver::Options options;
    options.assetsFolder = arguments.assets;
    options.seed = arguments.seed;
    options.serverAddress = arguments.server;
    options.hasNetwork = arguments.network == "on";
    options.startWallMilliseconds = *wall;
    options.size = *size;
    return options;
}

/// Copies the saves given into the play's own folder, so that they can be played from again and again.
Status copySaves(const std::string& given, const fs::path& into) {
    if (given.empty()) {
        return {};
    }
    std::error_code error;
    fs::copy(given, into, fs::copy_options::recursive, error);
    if (error) {
        return Failure{fmt::format("cannot copy {}: {}", given, error.message())};
    }
    return {};
}

/// The game of the command line, played in `fresh` on a copy of the saves given, or from nothing.
Result<brazemire::drive::Driver::Options> gameOnCopy(const Arguments& arguments, const FreshFolder& fresh) {
    auto game = gameOf(arguments);
    if (!game) {
        return game;
    }
    if (Status copied = copySaves(arguments.dataFolder, fresh.path); !copied) {
        return Failure{copied.error()};
    }
    game->dataFolder = fresh.path;
    return game;
}

/// How a subcommand ends: what went wrong on standard error, or success.
int finish(const Status& done) {
    if (!done) {
        std::cerr << "brazemire-drive: " << done.error() << '\n';
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

int play(const Arguments& arguments) {
    namespace drive = brazemire::drive;
    auto options = gameOf(arguments);
    if (!options) {
        return finish(Failure{options.error()});
    }
    for (const std::string& setting : arguments.debug) {
        if (auto added = addDebugSetting(*options, setting); !added) {
            return finish(added);
        }
    }
    drive::DriveScript reader([](const fs::path& path) { return brazemire::platform::files::readText(path); });
    auto commands = arguments.script == "-" ? reader.readText(std::string(std::istreambuf_iterator<char>(std::cin), {}),
                                                              "-", fs::current_path())
                                            : reader.readFile(arguments.script);
    if (!commands) {
        return finish(Failure{commands.error()});
    }
    FreshFolder fresh;
    options->dataFolder = arguments.dataFolder.empty() ? fresh.path : fs::path(arguments.dataFolder);
    drive::Driver driver(std::move(*options), std::cout, std::cerr);
    return finish(driver.play(*commands));
}

int bench(const Arguments& arguments) {
    auto size = sizeOf(arguments.size);
    if (!size) {
        return finish(Failure{size.error()});
    }
    FreshFolder fresh;
    brazemire::drive::FrameBenchOptions options;
    options.assetsFolder = arguments.assets;
    options.dataFolder = fresh.path;
    options.size = *size;
    options.startUpOnly = arguments.startUpOnly;
    return finish(brazemire::drive::runFrameBench(options, std::cout, std::cerr));
}

int monkey(const Arguments& arguments) {
    FreshFolder fresh;
    auto game = gameOnCopy(arguments, fresh);
    if (!game) {
        return finish(Failure{game.error()});
    }
    brazemire::drive::MonkeyOptions options;
    options.game = std::move(*game);
    options.minutes = arguments.minutes;
    options.stuckMinutes = arguments.stuckMinutes;
    options.failureShot = arguments.failureShot;
    options.trace = arguments.trace;
    options.diskFiller = arguments.diskFiller;
    options.fillEveryMinutes = arguments.fillEveryMinutes;
    return finish(brazemire::drive::runMonkey(options, std::cout, std::cerr));
}

int killTest(const Arguments& arguments) {
    // The kills and the damage go to a copy of the saves given, never to the saves themselves.
    FreshFolder fresh;
    auto game = gameOnCopy(arguments, fresh);
    if (!game) {
        return finish(Failure{game.error()});
    }
    brazemire::drive::KillTestOptions options;
    options.game = std::move(*game);
    options.rounds = arguments.rounds;
    options.longestRoundSeconds = arguments.longestRoundSeconds;
    options.damage = arguments.damage;
    return finish(brazemire::drive::runKillTest(options, std::cout));
}

/// The options a route of the gallery asks for on its "#! " lines: a seed, a day and debug switches.
Result<brazemire::drive::Driver::Options> routeOptions(const fs::path& script,
                                                       const brazemire::drive::Driver::Options& base) {
    brazemire::drive::Driver::Options options = base;
    const std::vector<std::string> words = scriptOptionWords(script.string());
    for (std::size_t i = 0; i + 1 < words.size(); i += 2) {
        const std::string& value = words[i + 1];
        if (words[i] == "--debug") {
            if (auto added = addDebugSetting(options, value); !added) {
                return Failure{added.error()};
            }
        } else if (words[i] == "--seed" && !value.empty() &&
                   value.find_first_not_of("0123456789") == std::string::npos) {
            options.seed = std::stoull(value);
        } else if (words[i] == "--date") {
            auto wall = middayOf(value);
            if (!wall) {
                return Failure{wall.error()};
            }
            options.startWallMilliseconds = *wall;
        } else {
            return Failure{
                fmt::format("{} asks for {} {}, which the gallery cannot play with", script.string(), words[i], value)};
        }
    }
    return options;
}

int gallery(const Arguments& arguments) {
    auto game = gameOf(arguments);
    if (!game) {
        return finish(Failure{game.error()});
    }
    FreshFolder scratch;
    brazemire::drive::GalleryOptions options;
    options.game = std::move(*game);
    options.folder = arguments.galleryFolder;
    options.routesFolder = arguments.routesFolder;
    options.scratchFolder = scratch.path;
    options.optionsOf = routeOptions;
    options.jobs = arguments.jobs;
    return finish(brazemire::drive::runGallery(options, std::cout, std::cerr));
}

int campaign(const Arguments& arguments) {
    // A game given is played on a copy, so that the same saves start every run.
    FreshFolder fresh;
    auto game = gameOnCopy(arguments, fresh);
    if (!game) {
        return finish(Failure{game.error()});
    }
    brazemire::drive::CampaignOptions options;
    options.game = std::move(*game);
    options.careless = arguments.careless;
    options.days = arguments.days;
    options.minutes = arguments.minutes;
    options.shot = arguments.failureShot;
    // Nobody sees a campaign's screens but the last one, when asked for.
    options.game.drawsNothing = options.shot.empty();
    options.trace = arguments.trace;
    const Status played = brazemire::drive::runCampaign(options, std::cout, std::cerr);
    // The game has closed and written its last frame, so the folder is whole and may be played on from.
    if (!arguments.keptFolder.empty()) {
        std::error_code error;
        fs::create_directories(arguments.keptFolder, error);
        fs::copy(fresh.path, arguments.keptFolder, fs::copy_options::recursive | fs::copy_options::overwrite_existing,
                 error);
        if (error) {
            return finish(
                Failure{fmt::format("cannot keep the saves in {}: {}", arguments.keptFolder, error.message())});
        }
    }
    return finish(played);
}

/// A script may name its own options on lines that begin "#! ", such as "#! --debug skipAllTutorials=true", so
/// that it plays the same by hand as under the tests. They come before the command line's, which can add to them.
std::vector<std::string> withScriptOptions(int argc, char** argv) {
    std::vector<std::string> words(argv, argv + argc);
    if (words.size() < 3 || words[1] != "run") {
        return words;
    }
    // Every option of run takes a value, so the script is the first word that is neither an option nor its value.
    std::size_t script = 2;
    while (script < words.size() && words[script].size() > 1 && words[script].front() == '-') {
        script += words[script].find('=') == std::string::npos ? 2 : 1;
    }
    if (script >= words.size() || words[script] == "-") {
        return words;
    }
    const std::vector<std::string> scriptOptions = scriptOptionWords(words[script]);
    // Right after the script, since a repeatable option would take a script that followed it as one more value.
    words.insert(words.begin() + static_cast<std::ptrdiff_t>(script) + 1, scriptOptions.begin(), scriptOptions.end());
    return words;
}

// A second signal ends the program at once, should a play be slow to wind down.
void stopPlaying(int signal) {
    brazemire::drive::Driver::interrupt();
    std::signal(signal, SIG_DFL);
}

} // namespace

int main(int argc, char** argv) {
    // Before the game's libraries start: they leave a handler that is already there alone, and would otherwise
    // take these signals as a quit request that no window here ever reads. A signal ignored from the start (a
    // play started under nohup) stays ignored.
    for (const int signal : {SIGTERM, SIGINT}) {
        if (std::signal(signal, stopPlaying) == SIG_IGN) {
            std::signal(signal, SIG_IGN);
        }
    }
    CLI::App app{"Plays the real game from a script, without a window, sixty frames a simulated second."};
    app.require_subcommand(1);
    Arguments arguments;
    CLI::App* run = app.add_subcommand("run", "Play a script (- reads it from standard input)");
    run->add_option("script", arguments.script, "The script, or - for standard input")->required();
    addGameOptions(*run, arguments, kSeed | kDate | kSize | kServer | kNetwork | kAssets);
    run->add_option("--data-dir", arguments.dataFolder, "Where saves go; a fresh folder of its own when not given");
    run->add_option("--debug", arguments.debug, "A debug switch for this run, KEY=JSON (repeatable)");
    CLI::App* benchmark =
        app.add_subcommand("bench", "Time the game's frames in a real window (a display is needed), as JSON");
    benchmark->add_option("--size", arguments.size, "The window, WIDTHxHEIGHT in pixels")->capture_default_str();
    addGameOptions(*benchmark, arguments, kAssets);
    benchmark->add_flag("--startup-only", arguments.startUpOnly, "Time the start-up alone and print only its figures");
    CLI::App* random =
        app.add_subcommand("monkey", "Play at random for a while, failing on what a player should never meet");
    addGameOptions(*random, arguments, kSeed | kDate | kSize | kServer | kNetwork | kAssets);
    random->add_option("--minutes", arguments.minutes, "Simulated minutes of play")->capture_default_str();
    random->add_option("--data-dir", arguments.dataFolder, "Saves to start from (played on a copy); none: a new game");
    random
        ->add_option("--stuck-minutes", arguments.stuckMinutes,
                     "How long a screen where nothing listens may hold the play")
        ->capture_default_str();
    random->add_option("--shot", arguments.failureShot, "Where to write the screen when the play fails");
    random->add_flag("--trace", arguments.trace, "Tell each action on the error stream");
    random->add_option("--fill-disk", arguments.diskFiller,
                       "A file on the small file system of $TMPDIR, grown now and then until the disk is full");
    random->add_option("--fill-every", arguments.fillEveryMinutes, "How often the disk fills, in simulated minutes")
        ->capture_default_str();
    CLI::App* kills = app.add_subcommand("kill", "Kill the game at random moments of random play and start it again");
    kills->add_option("--seed", arguments.seed, "The seed of the first round")->capture_default_str();
    addGameOptions(*kills, arguments, kAssets);
    kills->add_option("--rounds", arguments.rounds, "How many times to kill it")->capture_default_str();
    kills->add_option("--longest", arguments.longestRoundSeconds, "The longest a round plays, in real seconds")
        ->capture_default_str();
    kills->add_flag("--damage", arguments.damage, "Overwrite a few bytes of the save after each kill");
    kills->add_option("--data-dir", arguments.dataFolder, "The folder all rounds play on; a fresh one when not given");
    CLI::App* pictures =
        app.add_subcommand("gallery", "Reach every layout the game shows in play and write each as <Layout>.png");
    pictures->add_option("folder", arguments.galleryFolder, "Where the pictures go")->required();
    addGameOptions(*pictures, arguments, kSize | kAssets);
    pictures->add_option("--routes", arguments.routesFolder, "The folder of the play scripts it plays")
        ->capture_default_str();
    pictures->add_option("--jobs", arguments.jobs, "How many routes play at once, each in a process of its own")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    CLI::App* whole =
        app.add_subcommand("campaign", "Play a new game to its end as a player would, then print it as JSON");
    addGameOptions(*whole, arguments, kSeed | kDate | kSize | kAssets);
    whole->add_flag("--careless", arguments.careless, "Ignore themes and judges and never improve a recipe");
    whole->add_option("--days", arguments.days, "Stop after this many days of the game's calendar; 0: play to an end")
        ->capture_default_str();
    whole->add_option("--minutes", arguments.minutes, "Stop after this many simulated minutes")
        ->default_val(brazemire::drive::CampaignOptions{}.minutes);
    whole->add_option("--shot", arguments.failureShot, "Where to write the last screen when the play ends");
    whole->add_flag("--trace", arguments.trace, "Tell each action on the error stream");
    whole->add_option("--data-dir", arguments.dataFolder, "Saves to play on from (on a copy); none: a new game");
    whole->add_option("--keep-saves", arguments.keptFolder, "Where to leave a copy of the saves the play ended with");
    std::vector<std::string> words = withScriptOptions(argc, argv);
    std::vector<char*> pointers;
    pointers.reserve(words.size());
    for (std::string& word : words) {
        pointers.push_back(word.data());
    }
    CLI11_PARSE(app, static_cast<int>(pointers.size()), pointers.data());

    try {
        if (benchmark->parsed()) {
            return bench(arguments);
        }
        if (kills->parsed()) {
            return killTest(arguments);
        }
        if (whole->parsed()) {
            return campaign(arguments);
        }
        if (pictures->parsed()) {
            return gallery(arguments);
        }
        return random->parsed() ? monkey(arguments) : play(arguments);
    } catch (const std::exception& error) {
        std::cerr << "brazemire-drive: the game stopped on an uncaught error: " << error.what() << '\n';
    } catch (...) {
        std::cerr << "brazemire-drive: the game stopped on an uncaught error\n";
    }
    return EXIT_FAILURE;
}
