#pragma once

#include "bake/Diagnostic.h"
#include "bake/Step.h"

#include <filesystem>
#include <vector>

namespace brazemire::bake {

/// The planned steps with the order they must keep: a step that reads another's output waits for it. Building
/// the graph also checks the plan: labels are unique, outputs are safe names that one step alone writes, and
/// every input exists or is made by some step.
class StepGraph {
public:
    static StepGraph build(const std::vector<Step>& steps, const std::filesystem::path& outputRoot,
                           Diagnostics& problems);

    /// For each step, the steps that read its outputs.
    const std::vector<std::vector<std::size_t>>& dependents() const { return _dependents; }
    /// For each step, how many steps it waits for.
    const std::vector<std::size_t>& waitsFor() const { return _waitsFor; }

private:
    std::vector<std::vector<std::size_t>> _dependents;
    std::vector<std::size_t> _waitsFor;
};

} // namespace brazemire::bake
