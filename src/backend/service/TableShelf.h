#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brazemire::backend {

/// The newer game-data tables that the backend offers: files named after the 26 known tables in one folder,
/// each of the common form {"version": ..., "data": ...} and of bounded size.
class TableShelf {
public:
    TableShelf() = default;
    /// Reads the versions of the tables found; files of other names, too large or malformed, are skipped and
    /// said in `warnings`.
    static TableShelf load(const std::filesystem::path& folder, std::vector<std::string>& warnings);

    /// Table name to version text, for the versions event.
    const std::map<std::string, std::string>& versions() const { return _versions; }
    bool offers(std::string_view name) const;
    /// The file's text as it stands, or none when the table is not offered or can no longer be read.
    std::optional<std::string> fileText(std::string_view name) const;

    static bool isKnownTable(std::string_view name);
    static const std::vector<std::string_view>& knownTables();
    static constexpr std::size_t kMaxTableBytes = 16 * 1024 * 1024;

private:
    std::filesystem::path _folder;
    std::map<std::string, std::string> _versions;
};

/// Reads a whole file of at most `maxBytes`; none when it is missing, unreadable or larger.
std::optional<std::string> readBoundedFile(const std::filesystem::path& path, std::size_t maxBytes);

} // namespace brazemire::backend
