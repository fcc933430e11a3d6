/*
 * Gives a running step its output paths and a lazily made scratch folder; it holds the step by
 * reference, so the step must outlive it.
 */
#include "bake/StepRun.h"

#include "bake/Digest.h"

namespace brazemire::bake {

StepRun::StepRun(const Step& step, std::filesystem::path outputRoot, std::filesystem::path scratchRoot)
    : _step(step), _outputRoot(std::move(outputRoot)), _scratchRoot(std::move(scratchRoot)) {}

std::filesystem::path StepRun::output(std::size_t index) const {
    const StepOutput& output = _step.outputs.at(index);
    std::filesystem::path path = _outputRoot / output.pack / output.name;
    std::error_code ignored;
    // An error here is not reported; the step then fails when it tries to write the file.
    std::filesystem::create_directories(path.parent_path(), ignored);
    return path;
}

const std::filesystem::path& StepRun::scratch() {
    if (_scratch.empty()) {
        // Named after the label's digest so that parallel steps never share a folder.
        _scratch = _scratchRoot / Digest::ofText(_step.label).hex();
        std::error_code ignored;
        // Clears what an interrupted run may have left under the same name.
        std::filesystem::remove_all(_scratch, ignored);
        std::filesystem::create_directories(_scratch, ignored);
    }
    return _scratch;
}

void StepRun::removeScratch() {
    if (!_scratch.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(_scratch, ignored);
        // The empty path marks the folder as not made, so a later `scratch` call starts afresh.
        _scratch.clear();
    }
}

} // namespace brazemire::bake
