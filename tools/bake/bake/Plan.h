#pragma once

#include "bake/Catalogue.h"
#include "bake/ContentTree.h"
#include "bake/Diagnostic.h"
#include "bake/FolderSettings.h"
#include "bake/Step.h"

#include <filesystem>
#include <initializer_list>
#include <map>
#include <string_view>
#include <vector>

namespace brazemire::bake {

/// The steps of one bake while the step kinds plan them. Each file of the pack tree is taken by exactly one
/// kind; a file that no kind takes is a problem, since the game would never see it.
class Plan {
public:
    Plan(const Catalogue& catalogue, const ContentTree& content, const FolderSettings& settings,
         std::filesystem::path outputRoot);

    /// What the game expects: kinds that place files by name look up their pack here.
    const Catalogue& catalogue() const { return _catalogue; }
    const ContentTree& content() const { return _content; }
    const FolderSettings& settings() const { return _settings; }
    const std::filesystem::path& outputRoot() const { return _outputRoot; }

    /// Claims for `kind` the pack-tree files with one of these extensions that no kind has taken yet.
    std::vector<PackSource> take(std::string_view kind, std::initializer_list<std::string_view> extensions);
    /// Claims one pack-tree file; false, and a problem, when another kind has it already.
    bool claim(const PackSource& source, std::string_view kind);

    void add(Step step);
    void problem(Diagnostic problem);

    /// Where an output lands: <output folder>/<pack>/<name>. Steps that read another step's output name
    /// this path among their inputs.
    std::filesystem::path outputPath(const StepOutput& output) const;

    std::vector<Step>& steps() { return _steps; }
    const Diagnostics& problems() const { return _problems; }
    /// Files of the pack tree that no kind took.
    std::vector<PackSource> unclaimed() const;

private:
    const Catalogue& _catalogue;
    const ContentTree& _content;
    const FolderSettings& _settings;
    std::filesystem::path _outputRoot;
    std::map<std::filesystem::path, std::string> _claims;
    std::vector<Step> _steps;
    Diagnostics _problems;
};

} // namespace brazemire::bake
