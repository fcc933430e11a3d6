/*
 * Turns a package name into its folder under node_modules and reports a problem when that folder
 * is absent.
 */
#include "bake/OutsidePackages.h"

#include <string>

namespace brazemire::bake {

// The tools folder lies beside the content root: /work/content leads to
// /work/tools/bake/packages/node_modules.
OutsidePackages::OutsidePackages(const ContentTree& content)
    : _modules(content.root().parent_path() / "tools" / "bake" / "packages" / "node_modules") {}

std::optional<std::filesystem::path> OutsidePackages::folder(std::string_view package, Diagnostics& problems) const {
    std::filesystem::path folder = _modules / std::filesystem::path(std::string(package));
    if (std::filesystem::is_directory(folder)) {
        return folder;
    }
    problems.push_back({folder.string(), 0,
                        "the npm package " + std::string(package) + " is not installed; run tools/setup/install-deps"});
    return std::nullopt;
}

} // namespace brazemire::bake
