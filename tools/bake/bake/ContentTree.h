#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace brazemire::bake {

/// A source file in the pack tree: content/packs/<pack>/<name>. What it becomes keeps the pack and the path
/// inside it; only the extension may change.
struct PackSource {
    std::string pack;
    /// The path inside the pack, "/"-separated, with the source's own extension.
    std::string name;
    std::filesystem::path path;

    /// `name` with its extension replaced ("ui/arrow.svg" with ".png" gives "ui/arrow.png").
    std::string nameWithExtension(std::string_view extension) const;
    std::string extension() const;
};

/// The content folder as the baker sees it: every file, in a fixed order, with hidden files and folders left
/// out. The pack tree under packs/ maps one folder to one pack; other folders belong to the step kinds that
/// read them.
class ContentTree {
public:
    static constexpr std::string_view kPackFolder = "packs";
    static constexpr std::string_view kSettingsFile = "bake.json";

    explicit ContentTree(std::filesystem::path root);

    const std::filesystem::path& root() const { return _root; }
    /// Every file of the pack tree except folder settings files, sorted by pack and name.
    const std::vector<PackSource>& packSources() const { return _packSources; }
    /// The folder settings files of the pack tree, sorted.
    const std::vector<std::filesystem::path>& settingsFiles() const { return _settingsFiles; }
    /// Symbolic links found in the pack tree; they are not baked.
    const std::vector<std::filesystem::path>& links() const { return _links; }
    /// Every file under content/<folder>, sorted, links left out; empty when there is no such folder.
    std::vector<std::filesystem::path> filesUnder(std::string_view folder) const;

private:
    std::filesystem::path _root;
    std::vector<PackSource> _packSources;
    std::vector<std::filesystem::path> _settingsFiles;
    std::vector<std::filesystem::path> _links;
};

} // namespace brazemire::bake
