/*
 * Runs the planned steps on a thread pool, in the order set by the graph's wait counts. A finished
 * step lowers the counts of its dependents and submits those that reach zero, passing on whether
 * it failed. Whether a step has to run is decided by a key digested from what shapes its result,
 * compared with its stamp, and by a check of its outputs on disk. `_mutex` guards the problems,
 * the baked labels and the blocked flags while workers run.
 */
#include "bake/StepRunner.h"

#include "bake/Baker.h"
#include "bake/StepRun.h"
#include "bake/ThreadPool.h"

namespace brazemire::bake {

namespace {

// Raised when the core changes how it bakes in a way that alters outputs; every step then runs again.
constexpr std::string_view kCoreVersion = "brazemire-bake 1";

// Decides by the path text alone: `out/ui/a.png` is `ui/a.png` relative to `out` and so inside,
// while `src/a.svg` becomes `../src/a.svg` and is not. The result is empty when no relative path
// exists, as between an absolute and a relative one.
bool isInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    std::filesystem::path relative = file.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

} // namespace

StepRunner::StepRunner(const BakeOptions& options, std::vector<Step>& steps, const StepGraph& graph,
                       StampDatabase& stamps, Progress& progress, const std::atomic<bool>& interrupted)
    : _options(options), _steps(steps), _graph(graph), _stamps(stamps), _progress(progress), _interrupted(interrupted),
      _results(steps.size()), _waits(graph.waitsFor()), _blocked(steps.size(), false),
      _scratchRoot(options.output / Baker::kScratchFolder) {}

void StepRunner::runAll(BakeReport& report) {
    ThreadPool pool(_options.workerCount());
    for (std::size_t i = 0; i < _steps.size(); ++i) {
        if (_waits[i] == 0) {
            pool.submit([this, &pool, i] { runOne(pool, i); });
        }
    }
    // The tallies below are read without the lock, so no step may still be running.
    pool.waitUntilIdle();
    report.problems.insert(report.problems.end(), _problems.begin(), _problems.end());
    report.baked = _baked;
    for (const StepResult& result : _results) {
        report.upToDate += result.state == StepResult::State::UpToDate ? 1 : 0;
    }
}

void StepRunner::runOne(ThreadPool& pool, std::size_t index) {
    Step& step = _steps[index];
    bool blocked;
    {
        std::lock_guard lock(_mutex);
        blocked = _blocked[index];
    }
    StepResult::State state = StepResult::State::NotStarted;
    // After an interruption the remaining steps still pass through here as `NotStarted`, so that
    // the counts run down and the pool empties. They are neither counted as progress nor reported
    // as problems.
    if (!_interrupted.load()) {
        state = blocked ? StepResult::State::Failed : bake(step, _results[index]);
    }
    if (blocked && state == StepResult::State::Failed) {
        report({step.inputs.empty() ? step.label : step.inputs.front().string(), 0,
                "was not baked, since a step it reads from failed"});
    }
    // Stored before any dependent is released, in a slot that belongs to this step alone.
    _results[index].state = state;
    if (state == StepResult::State::Baked) {
        _progress.baked(step.label);
    } else if (state == StepResult::State::UpToDate) {
        _progress.upToDate();
    } else if (state == StepResult::State::Failed) {
        _progress.failed(step.label);
    }
    std::lock_guard lock(_mutex);
    if (state == StepResult::State::Baked) {
        _baked.push_back(step.label);
    }
    for (std::size_t next : _graph.dependents()[index]) {
        // Set under the same lock as the count and before the submit, so a dependent sees the flag
        // when it starts. Failure travels down the chain: if A fails, B is marked failed without
        // baking, and so is C, which reads from B.
        _blocked[next] = _blocked[next] || state == StepResult::State::Failed || state == StepResult::State::NotStarted;
        if (--_waits[next] == 0) {
            pool.submit([this, &pool, next] { runOne(pool, next); });
        }
    }
}

// Names a file by its place in the content or output folder, so that keys stay the same when the
// whole project is moved: with the content folder `content`, `content/ui/a.svg` becomes
// `content:ui/a.svg`. Other files go by their absolute path.
std::string StepRunner::identityOf(const std::filesystem::path& input) const {
    if (isInside(input, _options.content)) {
        return "content:" + input.lexically_relative(_options.content).generic_string();
    }
    if (isInside(input, _options.output)) {
        return "assets:" + input.lexically_relative(_options.output).generic_string();
    }
    return std::filesystem::absolute(input).lexically_normal().string();
}

// Needs the steps that write its inputs to have finished, since it digests what they wrote. The
// order of inputs and outputs counts: swapping two inputs gives another key and a new bake.
std::optional<Digest> StepRunner::keyOf(const Step& step) {
    DigestBuilder key;
    key.add(kCoreVersion)
        .add(_options.bakerIdentity)
        .add(step.kind)
        .add(std::to_string(step.version))
        .add(step.settings);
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

// Fills `result.files` while it checks, so that a current step needs no second pass. When it gives
// false the list may be half filled, and `bake` clears it.
bool StepRunner::outputsIntact(const Step& step, const StepStamp& stamp, StepResult& result) {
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

StepResult::State StepRunner::bake(Step& step, StepResult& result) {
    std::optional<Digest> key = keyOf(step);
    if (!key) {
        return StepResult::State::Failed;
    }
    std::optional<StepStamp> previous = _stamps.step(step.label);
    if (previous && previous->key == *key && outputsIntact(step, *previous, result)) {
        return StepResult::State::UpToDate;
    }
    // Goes by the old stamp, not the current output list: if the step used to write `a.png` and
    // `b.png` and now only writes `a.png`, both are removed and `b.png` does not linger.
    if (previous) {
        removeOutputs(*previous);
    }
    // Forgotten before the work starts, so that a failed step has no stamp and runs again at the
    // next bake.
    _stamps.forget(step.label);
    StepRun run(step, _options.output, _scratchRoot);
    Diagnostics problems = step.bake(run);
    std::error_code ignored;
    run.removeScratch();
    StepStamp stamp{*key, {}};
    result.files.clear();
    for (const StepOutput& output : step.outputs) {
        // Uses `refresh` because `facts` could still answer with what `outputsIntact` found before
        // the file was rewritten. Once there is a problem, no further output is read.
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
    // A single diagnostic fails the step, even if all its files were written; they are removed so
    // that no half-made result stays in the packs.
    if (!problems.empty()) {
        for (const Diagnostic& problem : problems) {
            report(problem);
        }
        for (const StepOutput& output : step.outputs) {
            std::filesystem::remove(_options.output / output.pack / output.name, ignored);
        }
        result.files.clear();
        return StepResult::State::Failed;
    }
    _stamps.record(step.label, std::move(stamp));
    return StepResult::State::Baked;
}

void StepRunner::removeOutputs(const StepStamp& stamp) {
    std::error_code ignored;
    for (const auto& [name, digest] : stamp.outputs) {
        std::filesystem::remove(_options.output / name, ignored);
    }
}

// Callers must not hold `_mutex`, which is taken here. The message is printed first, because the
// problem is moved into the list afterwards.
void StepRunner::report(Diagnostic problem) {
    _progress.say(problem.text());
    std::lock_guard lock(_mutex);
    _problems.push_back(std::move(problem));
}

} // namespace brazemire::bake
