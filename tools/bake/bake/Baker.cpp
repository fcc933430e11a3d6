#include "bake/Baker.h"

#include "bake/Catalogue.h"
#include "bake/CatalogueCheck.h"
#include "bake/ContactSheets.h"
#include "bake/ContentTree.h"
#include "bake/ManifestWriter.h"
#include "bake/Plan.h"
#include "bake/Progress.h"
#include "bake/StampDatabase.h"
#include "bake/StepGraph.h"
#include "bake/StepKindRegistry.h"
#include "bake/StepRun.h"
#include "bake/ThreadPool.h"

#include <algorithm>
#include <fcntl.h>
#include <fmt/core.h>
#include <mutex>
#include <sys/file.h>
#include <tuple>
#include <unistd.h>

namespace brazemire::bake {

namespace {

// Raised when the core changes how it bakes in a way that alters outputs; every step then runs again.
constexpr std::string_view kCoreVersion = "brazemire-bake 1";

// Set from a signal handler, so it can only be a lock-free flag of the process.
std::atomic<bool> gInterrupted{false};

enum class State { Waiting, UpToDate, Baked, Failed, NotStarted };

struct StepResult {
    State state = State::Waiting;
    std::vector<PackedFile> files;
};

bool isInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    std::filesystem::path relative = file.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

/// Runs the steps of one bake in dependency order on the pool, keeping stamps and reporting progress.
class StepRunner {
public:
    StepRunner(const BakeOptions& options, std::vector<Step>& steps, const StepGraph& graph, StampDatabase& stamps,
               Progress& progress)
        : _options(options), _steps(steps), _graph(graph), _stamps(stamps), _progress(progress), _results(steps.size()),
          _waits(graph.waitsFor()), _blocked(steps.size(), false),
          _scratchRoot(options.output / Baker::kScratchFolder) {}

    void runAll(BakeReport& report) {
        ThreadPool pool(_options.workerCount());
        for (std::size_t i = 0; i < _steps.size(); ++i) {
            if (_waits[i] == 0) {
                pool.submit([this, &pool, i] { runOne(pool, i); });
            }
        }
        pool.waitUntilIdle();
        report.problems.insert(report.problems.end(), _problems.begin(), _problems.end());
        report.baked = _baked;
        for (const StepResult& result : _results) {
            report.upToDate += result.state == State::UpToDate ? 1 : 0;
        }
    }

    const std::vector<StepResult>& results() const { return _results; }

private:
    void runOne(ThreadPool& pool, std::size_t index) {
        Step& step = _steps[index];
        bool blocked;
        {
            std::lock_guard lock(_mutex);
            blocked = _blocked[index];
        }
        State state = State::NotStarted;
        if (!gInterrupted.load()) {
            state = blocked ? State::Failed : bake(step, _results[index]);
        }
        if (blocked && state == State::Failed) {
            report({step.inputs.empty() ? step.label : step.inputs.front().string(), 0,
                    "was not baked, since a step it reads from failed"});
        }
        _results[index].state = state;
        if (state == State::Baked) {
            _progress.baked(step.label);
        } else if (state == State::UpToDate) {
            _progress.upToDate();
        } else if (state == State::Failed) {
            _progress.failed(step.label);
        }
        std::lock_guard lock(_mutex);
        if (state == State::Baked) {
            _baked.push_back(step.label);
        }
        for (std::size_t next : _graph.dependents()[index]) {
            _blocked[next] = _blocked[next] || state == State::Failed || state == State::NotStarted;
            if (--_waits[next] == 0) {
                pool.submit([this, &pool, next] { runOne(pool, next); });
            }
        }
    }

    std::string identityOf(const std::filesystem::path& input) const {
        if (isInside(input, _options.content)) {
            return "content:" + input.lexically_relative(_options.content).generic_string();
        }
        if (isInside(input, _options.output)) {
            return "assets:" + input.lexically_relative(_options.output).generic_string();
        }
        return std::filesystem::absolute(input).lexically_normal().string();
    }

    std::optional<Digest> keyOf(const Step& step) {
        DigestBuilder key;
        key.add(kCoreVersion).add(step.kind).add(std::to_string(step.version)).add(step.settings);
        for (const std::filesystem::path& input : step.inputs) {
            std::optional<FileFacts> facts = _stamps.facts(input);
            if (!facts) {
                report({input.string(), 0, "cannot be read"});
                return std::nullopt;
            }
            key.add(identityOf(input)).add(facts->digest.hex());
        }
        for (const StepOutput& output : step.outputs) {
            key.add(output.pack + "/" + output.name).add(std::to_string(output.density));
        }
        return key.finish();
    }

    bool outputsIntact(const Step& step, const StepStamp& stamp, StepResult& result) {
        result.files.clear();
        for (const StepOutput& output : step.outputs) {
            std::string name = output.pack + "/" + output.name;
            auto recorded = stamp.outputs.find(name);
            std::optional<FileFacts> facts = _stamps.facts(_options.output / output.pack / output.name);
            if (recorded == stamp.outputs.end() || !facts || !(facts->digest == recorded->second)) {
                return false;
            }
            result.files.push_back({output.name, *facts, output.density});
        }
        return true;
    }

    State bake(Step& step, StepResult& result) {
        std::optional<Digest> key = keyOf(step);
        if (!key) {
            return State::Failed;
        }
        std::optional<StepStamp> previous = _stamps.step(step.label);
        if (previous && previous->key == *key && outputsIntact(step, *previous, result)) {
            return State::UpToDate;
        }
        if (previous) {
            removeOutputs(*previous);
        }
        _stamps.forget(step.label);
        StepRun run(step, _options.output, _scratchRoot);
        Diagnostics problems = step.bake(run);
        std::error_code ignored;
        std::filesystem::remove_all(run.scratch(), ignored);
        StepStamp stamp{*key, {}};
        result.files.clear();
        for (const StepOutput& output : step.outputs) {
            std::optional<FileFacts> facts =
                problems.empty() ? _stamps.refresh(_options.output / output.pack / output.name) : std::nullopt;
            if (problems.empty() && !facts) {
                problems.push_back({step.inputs.empty() ? step.label : step.inputs.front().string(), 0,
                                    "the " + step.kind + " step wrote no " + output.pack + "/" + output.name});
            }
            if (facts) {
                stamp.outputs[output.pack + "/" + output.name] = facts->digest;
                result.files.push_back({output.name, *facts, output.density});
            }
        }
        if (!problems.empty()) {
            for (const Diagnostic& problem : problems) {
                report(problem);
            }
            for (const StepOutput& output : step.outputs) {
                std::filesystem::remove(_options.output / output.pack / output.name, ignored);
            }
            result.files.clear();
            return State::Failed;
        }
        _stamps.record(step.label, std::move(stamp));
        return State::Baked;
    }

    void removeOutputs(const StepStamp& stamp) {
        std::error_code ignored;
        for (const auto& [name, digest] : stamp.outputs) {
            std::filesystem::remove(_options.output / name, ignored);
        }
    }

    void report(Diagnostic problem) {
        _progress.say(problem.text());
        std::lock_guard lock(_mutex);
        _problems.push_back(std::move(problem));
    }

    const BakeOptions& _options;
    std::vector<Step>& _steps;
    const StepGraph& _graph;
    StampDatabase& _stamps;
    Progress& _progress;
    std::vector<StepResult> _results;
    std::mutex _mutex;
    std::vector<std::size_t> _waits;
    std::vector<bool> _blocked;
    std::vector<std::string> _baked;
    Diagnostics _problems;
    std::filesystem::path _scratchRoot;
};

/// Holds the output folder for one bake at a time, so that two bakes never write the same stamps.
class OutputLock {
public:
    OutputLock(const std::filesystem::path& file, Progress& progress)
        : _descriptor(open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        if (_descriptor >= 0 && flock(_descriptor, LOCK_EX | LOCK_NB) != 0) {
            progress.say("waiting for another bake of " + file.parent_path().string() + " to finish");
            flock(_descriptor, LOCK_EX);
        }
    }
    ~OutputLock() {
        if (_descriptor >= 0) {
            close(_descriptor);
        }
    }
    OutputLock(const OutputLock&) = delete;
    OutputLock& operator=(const OutputLock&) = delete;

private:
    int _descriptor;
};

void removeEmptyFolders(const std::filesystem::path& root) {
    std::vector<std::filesystem::path> folders;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator walk(root, error), end; !error && walk != end;
         walk.increment(error)) {
        if (walk->is_directory(error)) {
            folders.push_back(walk->path());
        }
    }
    // Deepest first, so that a folder emptied by removing its children goes too.
    for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder) {
        if (std::filesystem::is_empty(*folder, error)) {
            std::filesystem::remove(*folder, error);
        }
    }
}

std::vector<ProducedFile> producedFiles(const std::vector<Step>& steps) {
    std::vector<ProducedFile> produced;
    for (const Step& step : steps) {
        std::string source = step.inputs.empty() ? step.label : step.inputs.front().string();
        for (const StepOutput& output : step.outputs) {
            produced.push_back({output.pack, output.name, source});
        }
    }
    return produced;
}

// The packs together must stay within the download budget; the heaviest packs are named so that the author
// knows where to look.
Diagnostics checkBudget(const AppSettings& settings, const std::map<std::string, std::vector<PackedFile>>& packs,
                        const std::filesystem::path& output) {
    constexpr double kMegabyte = 1024.0 * 1024.0;
    constexpr std::size_t kHeaviestShown = 3;
    std::vector<std::pair<std::uintmax_t, std::string>> weights;
    std::uintmax_t total = 0;
    for (const auto& [pack, files] : packs) {
        std::uintmax_t bytes = 0;
        for (const PackedFile& file : files) {
            bytes += file.facts.size;
        }
        weights.emplace_back(bytes, pack);
        total += bytes;
    }
    if (settings.budgetBytes == 0 || total <= settings.budgetBytes) {
        return {};
    }
    std::sort(weights.rbegin(), weights.rend());
    std::string heaviest;
    for (std::size_t i = 0; i < weights.size() && i < kHeaviestShown; ++i) {
        heaviest +=
            fmt::format("{}{} ({:.1f} MB)", i == 0 ? "" : ", ", weights[i].second, weights[i].first / kMegabyte);
    }
    return {{output.string(), 0,
             fmt::format("the packs weigh {:.1f} MB, over the budget of {:.0f} MB; the heaviest are {}",
                         total / kMegabyte, settings.budgetBytes / kMegabyte, heaviest)}};
}

void planAll(Plan& plan, Diagnostics& problems) {
    for (const StepKind* kind : StepKindRegistry::kinds()) {
        kind->plan(plan);
    }
    problems.insert(problems.end(), plan.problems().begin(), plan.problems().end());
    for (const PackSource& source : plan.unclaimed()) {
        if (source.pack.empty()) {
            problems.push_back(
                {source.path.string(), 0, "lies beside the pack folders; files belong inside a pack's folder"});
        } else {
            std::string extension =
                source.extension().empty() ? "without an extension" : "\"" + source.extension() + "\"";
            problems.push_back({source.path.string(), 0, "no step kind bakes files " + extension});
        }
    }
}

} // namespace

Baker::Baker(BakeOptions options) : _options(std::move(options)) {}

void Baker::interrupt() {
    gInterrupted.store(true);
}

BakeReport Baker::run() {
    gInterrupted.store(false);
    BakeReport report;
    Progress progress(_options.out, _options.terminal);
    auto stop = [&]() -> BakeReport {
        for (const Diagnostic& problem : report.problems) {
            progress.say(problem.text());
        }
        report.ok = false;
        return report;
    };

    for (const std::string& name : StepKindRegistry::duplicateNames()) {
        report.problems.push_back({{}, 0, "two step kinds are named \"" + name + "\""});
    }
    std::optional<Catalogue> catalogue = Catalogue::read(_options.content / kCatalogueFolder, report.problems);
    if (!catalogue || !report.problems.empty()) {
        return stop();
    }

    ContentTree content(_options.content);
    std::map<std::string, SettingType> settingKeys;
    for (const StepKind* kind : StepKindRegistry::kinds()) {
        settingKeys.merge(kind->settingKeys());
    }
    FolderSettings settings = FolderSettings::read(content.settingsFiles(), settingKeys, report.problems);
    Plan plan(*catalogue, content, settings, _options.output);
    planAll(plan, report.problems);
    std::vector<Step>& steps = plan.steps();
    StepGraph graph = StepGraph::build(steps, _options.output, report.problems);
    std::vector<ProducedFile> produced = producedFiles(steps);
    Diagnostics placement = CatalogueCheck::placement(*catalogue, produced);
    report.problems.insert(report.problems.end(), placement.begin(), placement.end());
    if (!report.problems.empty()) {
        return stop();
    }

    if (_options.checkOnly) {
        ThreadPool pool(_options.workerCount());
        std::mutex mutex;
        std::filesystem::path scratch =
            std::filesystem::temp_directory_path() / ("brazemire-bake-check-" + std::to_string(getpid()));
        for (const Step& step : steps) {
            if (step.check) {
                pool.submit([&, stepPointer = &step] {
                    StepRun run(*stepPointer, _options.output, scratch);
                    Diagnostics found = stepPointer->check(run);
                    std::lock_guard lock(mutex);
                    report.problems.insert(report.problems.end(), found.begin(), found.end());
                });
            }
        }
        pool.waitUntilIdle();
        std::error_code ignored;
        std::filesystem::remove_all(scratch, ignored);
        // Checks finish in any order; the report lists them as the files are sorted.
        std::sort(report.problems.begin(), report.problems.end(), [](const Diagnostic& a, const Diagnostic& b) {
            return std::tie(a.file, a.line, a.reason) < std::tie(b.file, b.line, b.reason);
        });
        for (const Diagnostic& problem : report.problems) {
            progress.say(problem.text());
        }
    } else {
        std::error_code error;
        std::filesystem::create_directories(_options.output, error);
        OutputLock lock(_options.output / kLockFile, progress);
        std::filesystem::path stampFile = _options.output / kStampFile;
        StampDatabase stamps = StampDatabase::load(stampFile);
        progress.begin(steps.size());
        StepRunner runner(_options, steps, graph, stamps, progress);
        runner.runAll(report);
        progress.end();
        if (gInterrupted.load()) {
            report.problems.push_back({{}, 0, "the bake was interrupted; what finished is kept for the next bake"});
            progress.say(report.problems.back().text());
        }

        std::set<std::string> labels;
        std::set<std::string> current;
        for (const Step& step : steps) {
            labels.insert(step.label);
            for (const StepOutput& output : step.outputs) {
                current.insert(output.pack + "/" + output.name);
            }
        }
        for (const std::string& stale : stamps.outputsNotOf(labels)) {
            if (current.count(stale) == 0) {
                std::filesystem::remove(_options.output / stale, error);
            }
        }
        stamps.keepOnly(labels);
        std::filesystem::remove_all(_options.output / kScratchFolder, error);
        removeEmptyFolders(_options.output);
        if (!stamps.save(stampFile)) {
            report.problems.push_back({stampFile.string(), 0, "cannot be written"});
        }

        std::filesystem::path manifestFile = _options.output / ManifestWriter::kFileName;
        std::map<std::string, std::vector<PackedFile>> packs;
        if (report.problems.empty()) {
            const std::vector<StepResult>& results = runner.results();
            for (std::size_t i = 0; i < steps.size(); ++i) {
                for (std::size_t o = 0; o < steps[i].outputs.size(); ++o) {
                    packs[steps[i].outputs[o].pack].push_back(results[i].files[o]);
                }
            }
            for (Diagnostic& problem : checkBudget(catalogue->settings(), packs, _options.output)) {
                progress.say(problem.text());
                report.problems.push_back(std::move(problem));
            }
        }
        if (report.problems.empty()) {
            if (!ManifestWriter::write(manifestFile, ManifestWriter::text(*catalogue, packs))) {
                report.problems.push_back({manifestFile.string(), 0, "cannot be written"});
            }
            if (_options.contactSheets) {
                Diagnostics sheets = ContactSheets::draw(*_options.contactSheets, _options.output, packs);
                report.problems.insert(report.problems.end(), sheets.begin(), sheets.end());
            }
        } else {
            // A bake that failed leaves no manifest, so that nobody plays half-baked packs by mistake.
            std::filesystem::remove(manifestFile, error);
        }
    }

    report.ok = report.problems.empty();
    if (_options.checkCatalogue) {
        report.missing = CatalogueCheck::missing(*catalogue, produced);
        std::size_t total = 0;
        for (const auto& [pack, assets] : report.missing) {
            progress.say(
                fmt::format("{}: {} catalogued asset{} missing", pack, assets.size(), assets.size() == 1 ? "" : "s"));
            for (const std::string& asset : assets) {
                progress.say("    " + asset);
            }
            total += assets.size();
        }
        progress.say(fmt::format("{} catalogued assets missing in {} packs", total, report.missing.size()));
        report.ok = report.ok && (!_options.strict || total == 0);
    }
    return report;
}

} // namespace brazemire::bake
