/*
 * Collects steps and problems while recording in `_claims`, by path, which kind took each source.
 * `take` and `claim` fill that map and `unclaimed` reads it, so it gives a full answer only after
 * the kinds have planned.
 */
#include "bake/Plan.h"

#include <algorithm>

namespace brazemire::bake {

// The catalogue, content and settings are held by reference and must outlive the plan.
Plan::Plan(const Catalogue& catalogue, const ContentTree& content, const FolderSettings& settings,
           std::filesystem::path outputRoot)
    : _catalogue(catalogue), _content(content), _settings(settings), _outputRoot(std::move(outputRoot)) {}

std::vector<PackSource> Plan::take(std::string_view kind, std::initializer_list<std::string_view> extensions) {
    std::vector<PackSource> taken;
    for (const PackSource& source : _content.packSources()) {
        // Files outside a pack are passed over here and stay unclaimed unless `claim` takes them.
        if (source.pack.empty() || _claims.contains(source.path)) {
            continue;
        }
        std::string extension = source.extension();
        if (std::find(extensions.begin(), extensions.end(), extension) != extensions.end()) {
            _claims.emplace(source.path, kind);
            taken.push_back(source);
        }
    }
    return taken;
}

bool Plan::claim(const PackSource& source, std::string_view kind) {
    // The first claim stands. A repeated claim by the same kind also gives false, but adds no
    // problem.
    auto [place, added] = _claims.try_emplace(source.path, kind);
    if (!added && place->second != kind) {
        problem({source.path.string(), 0,
                 "is claimed by the step kinds \"" + place->second + "\" and \"" + std::string(kind) + "\""});
    }
    return added;
}

void Plan::add(Step step) {
    _steps.push_back(std::move(step));
}

void Plan::problem(Diagnostic problem) {
    _problems.push_back(std::move(problem));
}

std::filesystem::path Plan::outputPath(const StepOutput& output) const {
    return _outputRoot / output.pack / output.name;
}

std::vector<PackSource> Plan::unclaimed() const {
    std::vector<PackSource> left;
    for (const PackSource& source : _content.packSources()) {
        if (!_claims.contains(source.path)) {
            left.push_back(source);
        }
    }
    return left;
}

} // namespace brazemire::bake
