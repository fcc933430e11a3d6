#pragma once

#include "engine/Json.h"
#include "platform/Result.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace brazemire::engine {

/// The build manifest that ships beside the packs: the design size, the packs every layout needs, and every
/// pack's files with their sizes and digests. The file of entry N of pack P lies at P + "/" + N in the assets
/// folder.
class Catalogue {
public:
    /// One file of a pack.
    struct Entry {
        std::string name; ///< path inside the pack, with extension
        std::int64_t bytes = 0;
        std::string md5;    ///< URL-safe Base64 of the file's MD5 digest, without padding
        double density = 1; ///< pixels per design unit, for pictures
    };

    Catalogue() = default;
    /// Reads the manifest's JSON; unsafe pack or file names make the whole manifest fail, naming them.
    static platform::Result<Catalogue> parse(std::string_view text, std::string_view sourceName);
    static platform::Result<Catalogue> load(const std::filesystem::path& file);

    double designWidth() const { return _designWidth; }
    double designHeight() const { return _designHeight; }

    /// The entries of a pack, or null when the catalogue has no pack of that name.
    const std::vector<Entry>* pack(std::string_view name) const;
    /// The packs a layout needs, in load order: a copy, so callers may prune it freely. Empty without a row.
    std::vector<std::string> requiredPacks(std::string_view layoutName) const;
    /// A top-level field of the manifest, or absent.
    Json field(std::string_view name) const { return _document[name]; }

    /// Adds or replaces a pack; tests and tools build catalogues this way.
    void setPack(std::string name, std::vector<Entry> entries);
    void setRequiredPacks(std::string layoutName, std::vector<std::string> packs);

private:
    Json _document;
    double _designWidth = 1025;
    double _designHeight = 771;
    std::map<std::string, std::vector<Entry>, std::less<>> _packs;
    std::map<std::string, std::vector<std::string>, std::less<>> _scenes;
};

} // namespace brazemire::engine
