#pragma once

#include "bake/Diagnostic.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace brazemire::bake {

class StepRun;

/// A file a step writes into a pack: the pack's name and the file's path inside it, with extension.
struct StepOutput {
    std::string pack;
    std::string name;
    /// Pixels per design unit; every picture must say, since the game sizes it by this. 0 for other files.
    double density = 0;

    bool operator==(const StepOutput&) const = default;
};

/// One unit of baking work and everything that decides its result. The baker runs it again only when the
/// content of an input, the settings text, the kind's version or the list of outputs has changed, or when an
/// output has gone missing or been altered.
struct Step {
    /// The step kind that planned it; with `version`, part of what the stamp remembers.
    std::string kind;
    /// Raised by a kind whenever its code starts making different bytes from the same inputs.
    int version = 1;
    /// Unique across the bake; shown in progress lines and used as the stamp's key.
    std::string label;
    /// Every file the step reads: content sources, files of installed packages, tools it runs, or files that
    /// other steps write (a step that reads another's output runs after it).
    std::vector<std::filesystem::path> inputs;
    /// Whatever else shapes the output (a density, a sample rate), written out as text.
    std::string settings;
    std::vector<StepOutput> outputs;
    /// Writes the outputs. Called on a worker thread; must touch nothing but its own outputs and scratch
    /// folder.
    std::function<Diagnostics(StepRun&)> bake;
    /// Finds the problems `bake` would find, writing nothing; used by a check-only run. Steps without one are
    /// passed over by such a run.
    std::function<Diagnostics(StepRun&)> check;
};

} // namespace brazemire::bake
