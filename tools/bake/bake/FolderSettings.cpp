/*
 * Loads settings files into one `Values` per folder and answers lookups by walking from a file's
 * folder upwards. `read` reports what is wrong and carries on, so one bad file does not hide the
 * problems of the next. `number` and `text` both go through `nearest`, which picks a value without
 * looking at its type. Folders are matched by their path as written, so a lookup must use paths
 * formed the same way as those given to `read`.
 */
#include "bake/FolderSettings.h"

#include "bake/JsonSource.h"

#include <nlohmann/json.hpp>

namespace brazemire::bake {

struct FolderSettings::Values {
    nlohmann::ordered_json own = nlohmann::ordered_json::object();
    std::map<std::string, nlohmann::ordered_json> files;
};

namespace {

constexpr std::string_view kFilesKey = "files";

void checkKeys(const std::filesystem::path& file, const nlohmann::ordered_json& values,
               const std::map<std::string, SettingType>& knownKeys, Diagnostics& problems) {
    for (const auto& [key, value] : values.items()) {
        auto known = knownKeys.find(key);
        if (known == knownKeys.end()) {
            problems.push_back({file.string(), 0, "has the setting \"" + key + "\", which no step kind reads"});
        } else if (known->second == SettingType::Number && !value.is_number()) {
            problems.push_back({file.string(), 0, "the setting \"" + key + "\" must be a number"});
        } else if (known->second == SettingType::Text && !value.is_string()) {
            problems.push_back({file.string(), 0, "the setting \"" + key + "\" must be a text"});
        }
    }
}

} // namespace

// Defaulted here, where `Values` is complete; in the header `std::unique_ptr<Values>` would have
// an incomplete type to delete.
FolderSettings::FolderSettings() = default;
FolderSettings::~FolderSettings() = default;
FolderSettings::FolderSettings(FolderSettings&&) noexcept = default;
FolderSettings& FolderSettings::operator=(FolderSettings&&) noexcept = default;

FolderSettings FolderSettings::read(const std::vector<std::filesystem::path>& files,
                                    const std::map<std::string, SettingType>& knownKeys, Diagnostics& problems) {
    FolderSettings settings;
    for (const std::filesystem::path& file : files) {
        std::optional<nlohmann::ordered_json> json = JsonSource::read(file, problems);
        if (!json) {
            continue;
        }
        if (!json->is_object()) {
            problems.push_back({file.string(), 1, "must hold a JSON object"});
            continue;
        }
        auto values = std::make_unique<Values>();
        for (auto& [key, value] : json->items()) {
            if (key != kFilesKey) {
                values->own[key] = value;
                continue;
            }
            if (!value.is_object()) {
                problems.push_back({file.string(), 0, "\"files\" must map file names to settings"});
                continue;
            }
            for (auto& [name, fileValues] : value.items()) {
                if (!fileValues.is_object()) {
                    problems.push_back({file.string(), 0, "the settings of \"" + name + "\" must be an object"});
                    continue;
                }
                // An entry for an absent file is reported, yet its settings are still checked and
                // kept.
                if (!std::filesystem::exists(file.parent_path() / name)) {
                    problems.push_back({file.string(), 0, "names \"" + name + "\", which is not in this folder"});
                }
                checkKeys(file, fileValues, knownKeys, problems);
                values->files[name] = fileValues;
            }
        }
        // Runs after the loop, once `own` is filled. "files" is never put into `own`, so it need
        // not be among the known keys.
        checkKeys(file, values->own, knownKeys, problems);
        // Replaces whatever an earlier file gave for the same folder; the two are not merged.
        settings._folders[file.parent_path()] = std::move(values);
    }
    return settings;
}

// With {"density": 1, "files": {"a.svg": {"density": 1.5}}} in folder ui, ui/a.svg gets 1.5 and
// ui/b.svg gets 1. The pointer leads into `_folders`, so it must not outlive these settings.
const nlohmann::ordered_json* FolderSettings::nearest(const std::filesystem::path& file, std::string_view key) const {
    std::string wanted(key);
    std::filesystem::path folder = file.parent_path();
    std::string name = file.filename().string();
    bool ownFolder = true;
    while (true) {
        auto found = _folders.find(folder);
        if (found != _folders.end()) {
            const Values& values = *found->second;
            auto own = values.files.find(name);
            if (ownFolder && own != values.files.end() && own->second.contains(wanted)) {
                return &own->second.at(wanted);
            }
            if (values.own.contains(wanted)) {
                return &values.own.at(wanted);
            }
        }
        std::filesystem::path parent = folder.parent_path();
        // An absolute path ends at the root, which is its own parent; a relative one ends when no
        // parent is left.
        if (parent == folder || parent.empty()) {
            return nullptr;
        }
        folder = parent;
        // Further up, a "files" entry of the same name means a different file, so only the
        // folders' own values count.
        ownFolder = false;
    }
}

std::optional<double> FolderSettings::number(const std::filesystem::path& file, std::string_view key) const {
    const nlohmann::ordered_json* value = nearest(file, key);
    // A nearest value of the wrong type gives none; the folders above are not tried instead.
    if (value == nullptr || !value->is_number()) {
        return std::nullopt;
    }
    return value->get<double>();
}

std::optional<std::string> FolderSettings::text(const std::filesystem::path& file, std::string_view key) const {
    const nlohmann::ordered_json* value = nearest(file, key);
    if (value == nullptr || !value->is_string()) {
        return std::nullopt;
    }
    return value->get<std::string>();
}

} // namespace brazemire::bake
