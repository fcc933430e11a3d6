#include "bake/ContentTree.h"

#include <algorithm>

namespace brazemire::bake {

namespace {

bool isHidden(const std::filesystem::path& path) {
    std::string name = path.filename().string();
    return !name.empty() && (name.front() == '.' || name.back() == '~');
}

// Sorted so that planning, and with it every output, comes out the same on every machine. Links are set aside:
// one could point anywhere on the machine, and what it points to would not travel with the project.
std::vector<std::filesystem::path> sortedFiles(const std::filesystem::path& folder,
                                               std::vector<std::filesystem::path>* links = nullptr) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        return files;
    }
    std::filesystem::recursive_directory_iterator walk(folder, error), end;
    for (; !error && walk != end; walk.increment(error)) {
        if (isHidden(walk->path())) {
            if (walk->is_directory(error)) {
                walk.disable_recursion_pending();
            }
            continue;
        }
        if (walk->is_symlink(error)) {
            if (links != nullptr) {
                links->push_back(walk->path());
            }
        } else if (walk->is_regular_file(error)) {
            files.push_back(walk->path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

std::string PackSource::nameWithExtension(std::string_view extension) const {
    std::string bare = name.substr(0, name.size() - this->extension().size());
    return bare + std::string(extension);
}

std::string PackSource::extension() const {
    std::size_t slash = name.rfind('/');
    std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return {};
    }
    return name.substr(dot);
}

ContentTree::ContentTree(std::filesystem::path root) : _root(std::move(root)) {
    std::filesystem::path packs = _root / kPackFolder;
    for (const std::filesystem::path& file : sortedFiles(packs, &_links)) {
        if (file.filename() == kSettingsFile) {
            _settingsFiles.push_back(file);
            continue;
        }
        std::filesystem::path relative = file.lexically_relative(packs);
        auto part = relative.begin();
        std::string pack = part->string();
        if (std::next(part) == relative.end()) {
            // A loose file beside the pack folders belongs to no pack; planning reports it.
            _packSources.push_back({{}, pack, file});
            continue;
        }
        std::filesystem::path inside;
        for (++part; part != relative.end(); ++part) {
            inside /= *part;
        }
        _packSources.push_back({pack, inside.generic_string(), file});
    }
}

std::vector<std::filesystem::path> ContentTree::filesUnder(std::string_view folder) const {
    return sortedFiles(_root / folder, nullptr);
}

} // namespace brazemire::bake
