// brazemire-sound-levels: decodes baked MP3s as the game hears them and lists their length, peak and
// loudness, so that tracks and effects can be checked for clipping, levelling and loop length.

#include "bake/ExternalCommand.h"
#include "sound/SoundShaping.h"
#include "sound/WaveFile.h"

#include <algorithm>
#include <cmath>
#include <fmt/core.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using brazemire::bake::ExternalCommand;
namespace sound = brazemire::bake::sound;

// A decoded file whose peak reaches this has clipped somewhere between the synthesiser and the player.
constexpr double kClipDecibels = -0.3;

std::vector<fs::path> mp3sUnder(const std::vector<std::string>& arguments) {
    std::vector<fs::path> files;
    for (const std::string& argument : arguments) {
        if (fs::is_directory(argument)) {
            for (const auto& entry : fs::recursive_directory_iterator(argument)) {
                if (entry.is_regular_file() && entry.path().extension() == ".mp3") {
                    files.push_back(entry.path());
                }
            }
        } else {
            files.emplace_back(argument);
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The largest step between neighbouring samples across the loop point, against the largest inside the last
// half second: a seam that jumps much further than the music itself does would click.
double seamJump(const sound::Wave& wave) {
    const auto channels = static_cast<std::size_t>(wave.channels);
    std::size_t frames = wave.frames();
    if (frames < 2) {
        return 0;
    }
    double jump = 0;
    for (std::size_t c = 0; c < channels; ++c) {
        jump =
            std::max(jump, static_cast<double>(std::fabs(wave.samples[c] - wave.samples[(frames - 1) * channels + c])));
    }
    return jump;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::optional<fs::path> lame = ExternalCommand::find("lame");
    if (arguments.empty() || !lame) {
        fmt::print(stderr, "usage: brazemire-sound-levels FILE-OR-FOLDER... (needs lame to decode)\n");
        return 2;
    }
    fs::path scratch = fs::temp_directory_path() / fmt::format("brazemire-sound-levels-{}", ::getpid());
    fs::create_directories(scratch);
    int clipped = 0;
    fmt::print("{:>8} {:>9} {:>9} {:>6}  file\n", "seconds", "peak dB", "loud dB", "seam");
    for (const fs::path& file : mp3sUnder(arguments)) {
        fs::path wave = scratch / "decoded.wav";
        if (auto failed = ExternalCommand::run(*lame, {"--quiet", "--decode", file.string(), wave.string()},
                                               scratch / "lame.log")) {
            fmt::print(stderr, "{}: cannot be decoded: {}\n", file.string(), *failed);
            ++clipped;
            continue;
        }
        std::string problem;
        std::optional<sound::Wave> decoded = sound::WaveFile::read(wave, problem);
        if (!decoded) {
            fmt::print(stderr, "{}: {}\n", file.string(), problem);
            ++clipped;
            continue;
        }
        sound::SoundLevel level = sound::SoundShaping::measure(*decoded);
        bool clips = level.peakDecibels >= kClipDecibels;
        clipped += clips ? 1 : 0;
        fmt::print("{:8.2f} {:9.2f} {:9.2f} {:6.3f}  {}{}\n", level.seconds, level.peakDecibels, level.loudnessDecibels,
                   seamJump(*decoded), file.string(), clips ? "  CLIPS" : "");
    }
    fs::remove_all(scratch);
    return clipped == 0 ? 0 : 1;
}
