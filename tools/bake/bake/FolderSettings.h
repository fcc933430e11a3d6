#pragma once

#include "bake/Diagnostic.h"

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brazemire::bake {

/// What a setting's value must be.
enum class SettingType { Number, Text };

/// Settings that a folder's bake.json gives its files and sub-folders, such as the density at which its
/// pictures are drawn. A file takes the nearest value: its own entry under "files", then its folder's, then
/// the parent folders' up to the pack tree's root.
///
///     {"density": 1, "files": {"title_screen_bg.svg": {"density": 1.5}}}
class FolderSettings {
public:
    FolderSettings();
    ~FolderSettings();
    FolderSettings(FolderSettings&&) noexcept;
    FolderSettings& operator=(FolderSettings&&) noexcept;

    /// Reads the settings files; a key that no step kind knows is a problem, so that a misspelt setting
    /// does not pass unnoticed.
    static FolderSettings read(const std::vector<std::filesystem::path>& files,
                               const std::map<std::string, SettingType>& knownKeys, Diagnostics& problems);

    std::optional<double> number(const std::filesystem::path& file, std::string_view key) const;
    std::optional<std::string> text(const std::filesystem::path& file, std::string_view key) const;

private:
    struct Values;
    const nlohmann::ordered_json* nearest(const std::filesystem::path& file, std::string_view key) const;

    // Per folder: its own values, and those of the files it names.
    std::map<std::filesystem::path, std::unique_ptr<Values>> _folders;
};

} // namespace brazemire::bake
