/*
 * Drives one bake from the content folder to packs and a manifest, gathering trouble in a shared
 * report. run() reads the catalogue and the folder settings, plans the steps, and stops there if
 * anything was reported. It then either checks the steps on a thread pool or runs them while
 * holding the output lock, with a stamp database carried over from the last bake. Leftovers go
 * before the stamps are saved, and the manifest comes last because it depends on an empty problem
 * list. Interrupts arrive through one process-wide flag.
 */
#include "bake/Baker.h"

#include "bake/Catalogue.h"
#include "bake/CatalogueCheck.h"
#include "bake/ContactSheets.h"
#include "bake/ContentTree.h"
#include "bake/Digest.h"
#include "bake/ManifestWriter.h"
#include "bake/OutputLock.h"
#include "bake/Plan.h"
#include "bake/Progress.h"
#include "bake/StampDatabase.h"
#include "bake/StepGraph.h"
#include "bake/StepKindRegistry.h"
#include "bake/StepRun.h"
#include "bake/StepRunner.h"
#include "bake/ThreadPool.h"

#include <algorithm>
#include <chrono>
#include <fmt/core.h>
#include <mutex>
#include <tuple>
#include <unistd.h>

namespace brazemire::bake {

namespace {

// Set from a signal handler, so it can only be a lock-free flag of the process.
std::atomic<bool> gInterrupted{false};

// Collects the folders first and removes them afterwards, so the walk never runs over a tree that
// is changing. The walk lists a parent before its children, which is why the reversed list starts
// with the deepest. The root itself is not listed and so stays even when empty.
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
        // On an error is_empty() gives false, so a folder that cannot be read is left alone.
        if (std::filesystem::is_empty(*folder, error)) {
            std::filesystem::remove(*folder, error);
        }
    }
}

// Gives one entry per output, so a step with two outputs yields two entries with the same source.
// The source is the step's first input, or its label when it has no inputs.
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
    // The size comes first in the pair so that sorting orders by weight; the pack name only breaks
    // ties.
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
    // A budget of 0 means no limit, and packs that weigh exactly the budget still pass.
    if (settings.budgetBytes == 0 || total <= settings.budgetBytes) {
        return {};
    }
    // Sorting through reverse iterators puts the largest first.
    std::sort(weights.rbegin(), weights.rend());
    std::string heaviest;
    // With packs of 31457280 and 13107200 bytes the text becomes "a (30.0 MB), b (12.5 MB)"; fewer
    // than three packs are simply all named.
    for (std::size_t i = 0; i < weights.size() && i < kHeaviestShown; ++i) {
        heaviest +=
            fmt::format("{}{} ({:.1f} MB)", i == 0 ? "" : ", ", weights[i].second, weights[i].first / kMegabyte);
    }
    return {{output.string(), 0,
             fmt::format("the packs weigh {:.1f} MB, over the budget of {:.0f} MB; the heaviest are {}",
                         total / kMegabyte, settings.budgetBytes / kMegabyte, heaviest)}};
}

// Every kind must have planned before the unclaimed sources are asked for, since a later kind may
// still take a file that earlier ones passed over.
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

std::string Baker::programIdentity() {
    // On Linux this path leads to the running program's own file, however it was started.
    if (std::optional<Digest> digest = Digest::ofFile("/proc/self/exe")) {
        return "program " + digest->hex();
    }
    // The process id and the clock in nanoseconds make the value differ from run to run, so stamps
    // recorded under an earlier one do not match.
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return fmt::format("unknown program {} {}", getpid(),
                       std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

BakeReport Baker::run() {
    // Clears an interrupt left by an earlier run in this process, which would otherwise mark this
    // bake as interrupted too.
    gInterrupted.store(false);
    BakeReport report;
    Progress progress(_options.out, _options.terminal);
    std::optional<Catalogue> catalogue = readCatalogue(report);
    if (!catalogue) {
        return stopped(report, progress);
    }
    ContentTree content(_options.content);
    FolderSettings settings = readFolderSettings(content, report);
    Plan plan(*catalogue, content, settings, _options.output);
    StepGraph graph = planSteps(plan, *catalogue, report);
    // Planning gathers all its problems before this test, so one run shows them together and no
    // step starts from a faulty plan.
    if (!report.problems.empty()) {
        return stopped(report, progress);
    }
    if (_options.checkOnly) {
        checkSteps(plan.steps(), report, progress);
    } else {
        bakeSteps(*catalogue, plan.steps(), graph, report, progress);
    }
    // Set before the catalogue check, which can turn it from true to false but not back.
    report.ok = report.problems.empty();
    // Uses the planned outputs, not the baked ones, so it works after a check-only run and after a
    // failed bake as well.
    if (_options.checkCatalogue) {
        reportMissing(*catalogue, producedFiles(plan.steps()), report, progress);
    }
    return report;
}

// Used only for the exits before any step starts, where the problems have been collected but not
// yet printed.
BakeReport& Baker::stopped(BakeReport& report, Progress& progress) const {
    for (const Diagnostic& problem : report.problems) {
        progress.say(problem.text());
    }
    report.ok = false;
    return report;
}

std::optional<Catalogue> Baker::readCatalogue(BakeReport& report) const {
    for (const std::string& name : StepKindRegistry::duplicateNames()) {
        report.problems.push_back({{}, 0, "two step kinds are named \"" + name + "\""});
    }
    std::optional<Catalogue> catalogue = Catalogue::read(_options.content / kCatalogueFolder, report.problems);
    // Doubled step kind names also end here, even when the catalogue itself was read without
    // trouble.
    if (!report.problems.empty()) {
        return std::nullopt;
    }
    return catalogue;
}

FolderSettings Baker::readFolderSettings(const ContentTree& content, BakeReport& report) const {
    std::map<std::string, SettingType> settingKeys;
    for (const StepKind* kind : StepKindRegistry::kinds()) {
        // merge() keeps the entry already present, so if two kinds declare the same key, the type
        // from the kind listed first stands.
        settingKeys.merge(kind->settingKeys());
    }
    return FolderSettings::read(content.settingsFiles(), settingKeys, report.problems);
}

// Each stage adds to the report and lets the next go on. The graph is built only after all kinds
// have planned, because it is made from the finished list of steps.
StepGraph Baker::planSteps(Plan& plan, const Catalogue& catalogue, BakeReport& report) const {
    for (const std::filesystem::path& link : plan.content().links()) {
        report.problems.push_back({link.string(), 0, "is a link; the pack tree holds real files only"});
    }
    planAll(plan, report.problems);
    StepGraph graph = StepGraph::build(plan.steps(), _options.output, report.problems);
    Diagnostics placement = CatalogueCheck::placement(catalogue, producedFiles(plan.steps()));
    report.problems.insert(report.problems.end(), placement.begin(), placement.end());
    return graph;
}

void Baker::checkSteps(const std::vector<Step>& steps, BakeReport& report, Progress& progress) const {
    ThreadPool pool(_options.workerCount());
    std::mutex mutex;
    // The process id keeps two checks running at once out of each other's scratch files, and the
    // temporary folder keeps them out of the output.
    std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("brazemire-bake-check-" + std::to_string(getpid()));
    for (const Step& step : steps) {
        if (step.check) {
            // Takes the address of the vector's element, because the task may run after the loop
            // has moved on to another step.
            pool.submit([&, stepPointer = &step] {
                StepRun run(*stepPointer, _options.output, scratch);
                Diagnostics found = stepPointer->check(run);
                run.removeScratch();
                // Only the merging is locked; the checks themselves run side by side.
                std::lock_guard lock(mutex);
                report.problems.insert(report.problems.end(), found.begin(), found.end());
            });
        }
    }
    // The tasks refer to the mutex, the scratch path and the report of this call, so they must all
    // finish before any of these is touched or goes away.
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
}

// The order matters. The output folder must exist before the lock file can be made in it, and the
// stamps are loaded under the lock so that they include what a bake we waited for has recorded.
// The lock is held until this method returns, so it covers the manifest too.
void Baker::bakeSteps(const Catalogue& catalogue, std::vector<Step>& steps, const StepGraph& graph, BakeReport& report,
                      Progress& progress) const {
    std::error_code error;
    std::filesystem::create_directories(_options.output, error);
    OutputLock lock(_options.output / kLockFile, progress);
    std::filesystem::path stampFile = _options.output / kStampFile;
    StampDatabase stamps = StampDatabase::load(stampFile);
    progress.begin(steps.size());
    StepRunner runner(_options, steps, graph, stamps, progress, gInterrupted);
    runner.runAll(report);
    progress.end();
    if (gInterrupted.load()) {
        // Being a reported problem, the interruption also makes writeManifest() remove the
        // manifest.
        report.problems.push_back({{}, 0, "the bake was interrupted; what finished is kept for the next bake"});
        progress.say(report.problems.back().text());
    }
    removeLeftovers(steps, stamps);
    // Saved even when steps failed or the bake was interrupted, so that finished work is not
    // repeated.
    if (!stamps.save(stampFile)) {
        report.problems.push_back({stampFile.string(), 0, "cannot be written"});
    }
    writeManifest(catalogue, steps, runner.results(), report, progress);
}

void Baker::removeLeftovers(const std::vector<Step>& steps, StampDatabase& stamps) const {
    std::set<std::string> labels;
    std::set<std::string> current;
    for (const Step& step : steps) {
        labels.insert(step.label);
        for (const StepOutput& output : step.outputs) {
            current.insert(output.pack + "/" + output.name);
        }
    }
    std::error_code error;
    for (const std::string& stale : stamps.outputsNotOf(labels)) {
        // An output can pass from one step to another: if a dropped step made "main/x.png" and a
        // planned one makes it now, the old record is stale but the file must stay.
        if (!current.contains(stale)) {
            std::filesystem::remove(_options.output / stale, error);
        }
    }
    // Comes after the loop above, which needs the records that this call drops.
    stamps.keepOnly(labels);
    std::filesystem::remove_all(_options.output / kScratchFolder, error);
    // Runs last, since the removals above may have emptied folders.
    removeEmptyFolders(_options.output);
}

void Baker::writeManifest(const Catalogue& catalogue, const std::vector<Step>& steps,
                          const std::vector<StepResult>& results, BakeReport& report, Progress& progress) const {
    std::filesystem::path manifestFile = _options.output / ManifestWriter::kFileName;
    std::map<std::string, std::vector<PackedFile>> packs;
    // Results are read only while the report is empty. Result i belongs to step i, and its file o
    // to that step's output o.
    if (report.problems.empty()) {
        for (std::size_t i = 0; i < steps.size(); ++i) {
            for (std::size_t o = 0; o < steps[i].outputs.size(); ++o) {
                packs[steps[i].outputs[o].pack].push_back(results[i].files[o]);
            }
        }
        for (Diagnostic& problem : checkBudget(catalogue.settings(), packs, _options.output)) {
            progress.say(problem.text());
            report.problems.push_back(std::move(problem));
        }
    }
    std::error_code error;
    // Tested again because the budget check may have added a problem, so packs over the budget
    // lose their manifest as well.
    if (!report.problems.empty()) {
        // A bake that failed leaves no manifest, so that nobody plays half-baked packs by mistake.
        std::filesystem::remove(manifestFile, error);
        return;
    }
    if (!ManifestWriter::write(manifestFile, ManifestWriter::text(catalogue, packs))) {
        report.problems.push_back({manifestFile.string(), 0, "cannot be written"});
    }
    // Drawn after the manifest is written: a problem here is reported, but the manifest stays.
    if (_options.contactSheets) {
        Diagnostics sheets = ContactSheets::draw(*_options.contactSheets, _options.output, packs);
        report.problems.insert(report.problems.end(), sheets.begin(), sheets.end());
    }
}

void Baker::reportMissing(const Catalogue& catalogue, const std::vector<ProducedFile>& produced, BakeReport& report,
                          Progress& progress) const {
    report.missing = CatalogueCheck::missing(catalogue, produced, _options.output);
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
    // Without strict, missing assets are only listed. With it, a map holding packs with 3 and 1
    // missing assets gives a total of 4 and fails the run; an earlier failure is never undone.
    report.ok = report.ok && (!_options.strict || total == 0);
}

} // namespace brazemire::bake
