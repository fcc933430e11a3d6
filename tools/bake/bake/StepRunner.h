#pragma once

#include "bake/BakeOptions.h"
#include "bake/Baker.h"
#include "bake/ManifestWriter.h"
#include "bake/Progress.h"
#include "bake/StampDatabase.h"
#include "bake/Step.h"
#include "bake/StepGraph.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <vector>

namespace brazemire::bake {

class ThreadPool;

/// What became of one step in a bake, and the files it left in its pack.
struct StepResult {
    enum class State { Waiting, UpToDate, Baked, Failed, NotStarted };

    State state = State::Waiting;
    std::vector<PackedFile> files;
};

/// Runs the steps of one bake in dependency order on a pool of threads: a step whose stamp is current is passed
/// over, any other runs and is stamped, and a step that reads from a failed one is skipped.
class StepRunner {
public:
    StepRunner(const BakeOptions& options, std::vector<Step>& steps, const StepGraph& graph, StampDatabase& stamps,
               Progress& progress, const std::atomic<bool>& interrupted);

    /// Runs every step, then adds the problems, the baked labels and the count of current steps to `report`.
    void runAll(BakeReport& report);
    const std::vector<StepResult>& results() const { return _results; }

private:
    void runOne(ThreadPool& pool, std::size_t index);
    StepResult::State bake(Step& step, StepResult& result);
    /// The digest of everything that decides the step's result.
    std::optional<Digest> keyOf(const Step& step);
    /// How an input is named in the key: by its place in the content or output folder, so that moving the
    /// project does not make every step run again.
    std::string identityOf(const std::filesystem::path& input) const;
    bool outputsIntact(const Step& step, const StepStamp& stamp, StepResult& result);
    void removeOutputs(const StepStamp& stamp);
    void report(Diagnostic problem);

    const BakeOptions& _options;
    std::vector<Step>& _steps;
    const StepGraph& _graph;
    StampDatabase& _stamps;
    Progress& _progress;
    const std::atomic<bool>& _interrupted;
    std::vector<StepResult> _results;
    std::mutex _mutex;
    std::vector<std::size_t> _waits;
    std::vector<bool> _blocked;
    std::vector<std::string> _baked;
    Diagnostics _problems;
    std::filesystem::path _scratchRoot;
};

} // namespace brazemire::bake
