#pragma once

#include "bake/Step.h"

#include <filesystem>

namespace brazemire::bake {

/// What a step sees while it runs: where its outputs go and a scratch folder of its own.
class StepRun {
public:
    StepRun(const Step& step, std::filesystem::path outputRoot, std::filesystem::path scratchRoot);

    const Step& step() const { return _step; }
    /// The path of output number `index` under the output folder; its parent folders exist.
    std::filesystem::path output(std::size_t index) const;
    /// An empty folder for intermediate files, made on first use and removed after the step.
    const std::filesystem::path& scratch();
    void removeScratch();

private:
    const Step& _step;
    std::filesystem::path _outputRoot;
    std::filesystem::path _scratchRoot;
    std::filesystem::path _scratch;
};

} // namespace brazemire::bake
