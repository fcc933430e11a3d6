/*
 * Bakes each ABC source into an MP3 through a chain of external programs. Planning claims the
 * sources, looks up the programs once and adds one step per source, whose work runs later through
 * stored callbacks. Baking goes from ABC to MIDI, to a floating point wave, to a shaped wave, to
 * MP3, with the files in between kept in the step's scratch folder; checking stops after the MIDI.
 * Each stage returns diagnostics, where an empty list means success and anything else ends the
 * chain.
 */
#include "bake/ExternalCommand.h"
#include "bake/JsonSource.h"
#include "bake/Plan.h"
#include "bake/StepKindRegistry.h"
#include "bake/StepRun.h"
#include "sound/MidiTiming.h"
#include "sound/SoundShaping.h"
#include "sound/WaveFile.h"

#include <cmath>
#include <fmt/core.h>
#include <regex>
#include <sstream>

namespace brazemire::bake {

namespace {

// Every tune and effect is rendered alike, so that they sound level with each other and come out the same
// bytes on every machine: a fixed rate, no chorus or reverb, one soundfont. The synthesiser writes floating
// point samples, so a loud chord is never clipped before it is levelled.
constexpr int kSampleRate = 44100;
constexpr double kSynthGain = 0.5;
constexpr int kDefaultBitrate = 128;
constexpr std::string_view kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
// These keys are both declared in `settingKeys` and looked up in `plan`, so the two cannot drift
// apart.
constexpr std::string_view kLevelKey = "level";
constexpr std::string_view kLoopKey = "loop";
constexpr std::string_view kBitrateKey = "bitrate";
// Loudness in decibels below full scale that tunes and effects are brought to, and the peak none may pass;
// the encoder's ripple adds a little to the peak, so the ceiling stays clear of full scale.
constexpr double kDefaultLevel = -18;
// As an amplitude this is about 0.84 of full scale.
constexpr double kPeakCeiling = -1.5;

/// The installed programs the tunes go through, found once when planning.
struct Tools {
    std::filesystem::path abc2midi;
    std::filesystem::path fluidsynth;
    std::filesystem::path lame;
};

// Everything one step needs when it runs, held by value so that it does not depend on the plan's
// local variables.
struct Tune {
    PackSource source;
    Tools tools;
    double level;
    bool loops;
    int bitrate;
};

// abc2midi carries on past mistakes and still exits with 0; its "Error in line-char L-C : reason" lines are
// what tell a broken tune.
Diagnostics errorsIn(const PackSource& source, const std::filesystem::path& log) {
    static const std::regex kError("Error in line-char ([0-9]+)-[0-9]+ : (.*)");
    Diagnostics problems;
    std::istringstream lines(JsonSource::readBytes(log).value_or(""));
    std::string line;
    while (std::getline(lines, line)) {
        std::smatch match;
        if (std::regex_search(line, match, kError)) {
            problems.push_back(
                {source.path.string(), std::stoi(match[1].str()), "is not valid ABC: " + match[2].str()});
        }
    }
    return problems;
}

// One tune a file: abc2midi would otherwise write several MIDI files under names of its own.
Diagnostics checkSingleTune(const PackSource& source) {
    std::optional<std::string> text = JsonSource::readBytes(source.path);
    if (!text) {
        return {{source.path.string(), 0, "cannot be read"}};
    }
    std::istringstream lines(*text);
    std::string line;
    int tunes = 0;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        if (line.rfind("X:", 0) == 0 && ++tunes > 1) {
            return {{source.path.string(), lineNumber, "holds a second tune; give each tune a file of its own"}};
        }
    }
    if (tunes == 0) {
        return {{source.path.string(), 0, "holds no tune: it needs an \"X:\" line"}};
    }
    return {};
}

// Goes from the cheapest test to the last resort: the source itself, abc2midi's exit, the errors
// in its log, and then whether a MIDI file exists at all. The log has to be read here, before
// `render` hands the same path to the next program.
Diagnostics toMidi(const Tune& tune, const std::filesystem::path& midi, const std::filesystem::path& log) {
    Diagnostics problems = checkSingleTune(tune.source);
    if (!problems.empty()) {
        return problems;
    }
    if (auto failed =
            ExternalCommand::run(tune.tools.abc2midi, {tune.source.path.string(), "-o", midi.string()}, log)) {
        return {{tune.source.path.string(), 0, *failed}};
    }
    problems = errorsIn(tune.source, log);
    if (problems.empty() && !std::filesystem::exists(midi)) {
        problems.push_back({tune.source.path.string(), 0, "gave abc2midi nothing to write"});
    }
    return problems;
}

// A looping track ends on its last bar line, with the echo of its last notes laid over its start; an effect
// ends where its sound does.
Diagnostics shape(const Tune& tune, const std::filesystem::path& midi, const std::filesystem::path& rendered,
                  const std::filesystem::path& shaped) {
    const std::string file = tune.source.path.string();
    std::string problem;
    std::optional<sound::Wave> wave = sound::WaveFile::read(rendered, problem);
    if (!wave) {
        return {{file, 0, "gave the synthesiser nothing it could use: its wave " + problem}};
    }
    // The MIDI is read only for a looping tune, because the rendered wave runs on into the echo
    // and does not show where the last bar ends.
    if (tune.loops) {
        std::optional<double> seconds =
            sound::MidiTiming::wholeBarSeconds(JsonSource::readBytes(midi).value_or(""), problem);
        if (!seconds) {
            return {{file, 0, "cannot loop: its MIDI " + problem}};
        }
        // Seconds become frames at the wave's own rate: 32 s at 44100 is 1411200 frames. Rounding
        // keeps a product that lands just under a whole frame from losing it.
        sound::SoundShaping::foldTailIntoStart(*wave, static_cast<std::size_t>(std::lround(*seconds * wave->rate)));
    } else {
        sound::SoundShaping::trimSilence(*wave);
        // A sound that stays below the silence threshold throughout is trimmed to nothing, and is
        // reported here rather than encoded as an empty MP3.
        if (wave->frames() == 0) {
            return {{file, 0, "sounds nothing"}};
        }
    }
    // Comes after folding or trimming, because an echo added onto the start can raise the peak and
    // dropped samples no longer count.
    sound::SoundShaping::level(*wave, tune.level, kPeakCeiling);
    if (!sound::WaveFile::write(shaped, *wave)) {
        return {{file, 0, "could not write its levelled wave"}};
    }
    return {};
}

Diagnostics render(const Tune& tune, StepRun& run) {
    const std::filesystem::path& scratch = run.scratch();
    std::filesystem::path midi = scratch / "tune.mid";
    std::filesystem::path rendered = scratch / "rendered.wav";
    std::filesystem::path shaped = scratch / "shaped.wav";
    std::filesystem::path log = scratch / "tool.log";
    Diagnostics problems = toMidi(tune, midi, log);
    if (!problems.empty()) {
        return problems;
    }
    // "-n" and "-i" do without MIDI input and the interactive shell, so the program ends by
    // itself, and "-F" renders to a file instead of playing. "-R 0" and "-C 0" switch off reverb
    // and chorus. The options stand before the soundfont and the MIDI file.
    std::vector<std::string> synth = {"-n",
                                      "-i",
                                      "-q",
                                      "-R",
                                      "0",
                                      "-C",
                                      "0",
                                      "-r",
                                      std::to_string(kSampleRate),
                                      "-g",
                                      fmt::format("{}", kSynthGain),
                                      "-O",
                                      "float",
                                      "-T",
                                      "wav",
                                      "-F",
                                      rendered.string(),
                                      std::string(kSoundFont),
                                      midi.string()};
    if (auto failed = ExternalCommand::run(tune.tools.fluidsynth, synth, log)) {
        return {{tune.source.path.string(), 0, *failed}};
    }
    problems = shape(tune, midi, rendered, shaped);
    if (!problems.empty()) {
        return problems;
    }
    // lame takes the rate in kilohertz, hence 44.1 and not 44100. Naming it stops lame from
    // choosing a lower rate of its own at small bitrates.
    std::vector<std::string> encode = {"--quiet",
                                       "--cbr",
                                       "-b",
                                       std::to_string(tune.bitrate),
                                       "--resample",
                                       std::to_string(kSampleRate / 1000.0),
                                       shaped.string(),
                                       run.output(0).string()};
    // The MP3 goes straight to the step's one declared output; the earlier files stay in scratch.
    if (auto failed = ExternalCommand::run(tune.tools.lame, encode, log)) {
        return {{tune.source.path.string(), 0, *failed}};
    }
    return {};
}

// Goes on after a missing program so that one run names everything to install. The problems are
// placed on the first source, as they belong to no single tune. None is returned unless all three
// programs and the soundfont were found.
std::optional<Tools> findTools(Plan& plan, const PackSource& first) {
    Tools tools;
    // Each entry pairs the field to fill with the program's name and its Debian package, which
    // differ for abc2midi. The pointers refer to the local `tools`, so it must be filled before it
    // is copied out.
    const std::vector<std::pair<std::filesystem::path*, std::pair<const char*, const char*>>> wanted = {
        {&tools.abc2midi, {"abc2midi", "abcmidi"}},
        {&tools.fluidsynth, {"fluidsynth", "fluidsynth"}},
        {&tools.lame, {"lame", "lame"}},
    };
    bool complete = true;
    for (const auto& [path, names] : wanted) {
        std::optional<std::filesystem::path> found = ExternalCommand::find(names.first);
        if (!found) {
            plan.problem({first.path.string(), 0,
                          fmt::format("needs the program {} (Debian package {})", names.first, names.second)});
            complete = false;
        } else {
            *path = *found;
        }
    }
    if (!std::filesystem::exists(kSoundFont)) {
        plan.problem({first.path.string(), 0,
                      fmt::format("needs the soundfont {} (Debian package timgm6mb-soundfont)", kSoundFont)});
        complete = false;
    }
    return complete ? std::optional<Tools>(tools) : std::nullopt;
}

/// Tunes and sound effects written in ABC notation, rendered through a General MIDI soundfont into MP3.
class AbcStepKind final : public StepKind {
public:
    std::string_view name() const override { return "abc"; }

    std::map<std::string, SettingType> settingKeys() const override {
        return {{std::string(kLevelKey), SettingType::Number},
                {std::string(kLoopKey), SettingType::Number},
                {std::string(kBitrateKey), SettingType::Number}};
    }

    // Without ABC sources it returns before looking for programs, so a pack with no tunes does not
    // need them installed. If anything is missing, no step is added at all.
    void plan(Plan& plan) const override {
        std::vector<PackSource> sources = plan.take(name(), {".abc"});
        if (sources.empty()) {
            return;
        }
        std::optional<Tools> tools = findTools(plan, sources.front());
        if (!tools) {
            return;
        }
        for (const PackSource& source : sources) {
            // Loop is a number used as a switch: absent or 0 means no, any other value yes. A
            // fractional bitrate is cut to its whole part, so 127.9 gives 127.
            const FolderSettings& settings = plan.settings();
            Tune tune{source, *tools, settings.number(source.path, kLevelKey).value_or(kDefaultLevel),
                      settings.number(source.path, kLoopKey).value_or(0) != 0,
                      static_cast<int>(settings.number(source.path, kBitrateKey).value_or(kDefaultBitrate))};
            Step step;
            step.kind = name();
            step.version = 3;
            step.label = source.pack + "/" + source.nameWithExtension(".mp3");
            // The programs and the soundfont are listed beside the source because the MP3 depends
            // on them as well.
            step.inputs = {source.path, tools->abc2midi, tools->fluidsynth, tools->lame, kSoundFont};
            // Records the values that shape the sound but appear in no input file, constants
            // included. The loop flag is written as true or false, so settings of 1 and 2 give the
            // same text.
            step.settings = fmt::format("rate={} gain={} level={} ceiling={} loop={} bitrate={}", kSampleRate,
                                        kSynthGain, tune.level, kPeakCeiling, tune.loops, tune.bitrate);
            step.outputs = {{source.pack, source.nameWithExtension(".mp3")}};
            // Captures by copy: `tune` ends with this pass of the loop, while the callback is kept
            // in the step.
            step.bake = [tune](StepRun& run) { return render(tune, run); };
            // Finds mistakes in the notation without rendering or encoding, and writes only to
            // scratch.
            step.check = [tune](StepRun& run) {
                return toMidi(tune, run.scratch() / "tune.mid", run.scratch() / "tool.log");
            };
            plan.add(std::move(step));
        }
    }
};

// The class is local to this file, so this object is the one thing that ties it to the registry.
const RegisterStepKind<AbcStepKind> kRegistered;

} // namespace

} // namespace brazemire::bake
