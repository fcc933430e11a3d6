#pragma once

#include "bake/BakeOptions.h"
#include "bake/Catalogue.h"
#include "bake/CatalogueCheck.h"
#include "bake/Diagnostic.h"
#include "bake/FolderSettings.h"
#include "bake/Step.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace brazemire::bake {

class ContentTree;
class Plan;
class Progress;
class StampDatabase;
class StepGraph;
struct StepResult;

/// What a bake did and found.
struct BakeReport {
    Diagnostics problems;
    /// Labels of the steps that ran, in the order they finished.
    std::vector<std::string> baked;
    std::size_t upToDate = 0;
    /// Filled by a catalogue check: for each pack, the catalogued assets nothing produced.
    std::map<std::string, std::set<std::string>> missing;
    /// Whether the run counts as a success (a strict catalogue check fails on anything missing).
    bool ok = false;
};

/// Turns the content folder into baked packs and their manifest: reads the catalogue, lets every step kind
/// plan, checks the plan, runs the steps whose inputs changed on a pool of threads, removes what earlier
/// bakes left behind, and writes the manifest from what was really baked.
class Baker {
public:
    static constexpr std::string_view kStampFile = ".bake-stamps.json";
    static constexpr std::string_view kScratchFolder = ".bake-work";
    static constexpr std::string_view kCatalogueFolder = "catalogue";
    static constexpr std::string_view kLockFile = ".bake-lock";

    explicit Baker(BakeOptions options);

    /// Bakes. Two bakes of one output folder take turns: the second waits for the first.
    BakeReport run();

    /// Asks a running bake to start no further step; what has finished is kept for the next bake. Safe to call
    /// from a signal handler.
    static void interrupt();

    /// The digest of the running program's own file, read once: it changes whenever the baker is rebuilt from
    /// changed code. When the file cannot be read, a value no earlier bake can have recorded, so everything
    /// bakes again rather than trusting stamps that may be stale.
    static std::string programIdentity();

private:
    BakeReport& stopped(BakeReport& report, Progress& progress) const;
    std::optional<Catalogue> readCatalogue(BakeReport& report) const;
    FolderSettings readFolderSettings(const ContentTree& content, BakeReport& report) const;
    /// Lets every kind plan, then checks the plan: what no kind takes, unsafe or doubled outputs, missing inputs,
    /// files in packs the game never loads, misplaced layouts.
    StepGraph planSteps(Plan& plan, const Catalogue& catalogue, BakeReport& report) const;
    void checkSteps(const std::vector<Step>& steps, BakeReport& report, Progress& progress) const;
    void bakeSteps(const Catalogue& catalogue, std::vector<Step>& steps, const StepGraph& graph, BakeReport& report,
                   Progress& progress) const;
    /// Removes the outputs of steps that are no longer planned, and the stamps of those steps.
    void removeLeftovers(const std::vector<Step>& steps, StampDatabase& stamps) const;
    void writeManifest(const Catalogue& catalogue, const std::vector<Step>& steps,
                       const std::vector<StepResult>& results, BakeReport& report, Progress& progress) const;
    void reportMissing(const Catalogue& catalogue, const std::vector<ProducedFile>& produced, BakeReport& report,
                       Progress& progress) const;

    BakeOptions _options;
};

} // namespace brazemire::bake
