#include "bake/CatalogueCheck.h"

#include "bake/PackPaths.h"

namespace brazemire::bake {

namespace {

bool endsWith(const std::string& text, std::string_view end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

Diagnostics CatalogueCheck::placement(const Catalogue& catalogue, const std::vector<ProducedFile>& produced) {
    Diagnostics problems;
    std::set<std::string> unknownPacks;
    for (const ProducedFile& file : produced) {
        if (!catalogue.hasPack(file.pack)) {
            problems.push_back(
                {file.source, 0, "goes into the pack \"" + file.pack + "\", which the pack list does not have"});
            continue;
        }
        if (!endsWith(file.name, Catalogue::kLayoutExtension)) {
            continue;
        }
        std::string layout = file.name.substr(0, file.name.size() - Catalogue::kLayoutExtension.size());
        const SceneRow* row = catalogue.row(layout);
        if (row == nullptr) {
            problems.push_back({file.source, 0, "is a layout that no row of the scene table names"});
        } else if (row->packs.front() != file.pack) {
            problems.push_back({file.source, 0,
                                "is the layout of \"" + layout + "\", which belongs at the root of the pack \"" +
                                    row->packs.front() + "\", not in \"" + file.pack + "\""});
        }
    }
    return problems;
}

std::map<std::string, std::set<std::string>> CatalogueCheck::missing(const Catalogue& catalogue,
                                                                     const std::vector<ProducedFile>& produced) {
    std::map<std::string, std::set<std::string>> found;
    for (const ProducedFile& file : produced) {
        found[file.pack].insert(PackPaths::assetNameOf(file.name));
    }
    std::map<std::string, std::set<std::string>> missing;
    for (const auto& [pack, assets] : catalogue.packs()) {
        const std::set<std::string>& present = found[pack];
        for (const std::string& asset : assets) {
            if (present.count(PackPaths::assetNameOf(asset)) == 0) {
                missing[pack].insert(asset);
            }
        }
    }
    return missing;
}

} // namespace brazemire::bake
