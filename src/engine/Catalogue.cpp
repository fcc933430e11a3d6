/*
 * Turns the manifest's JSON into lookup tables of packs and of the packs each layout needs. load
 * reads the file and hands its text to parse, which checks names as it goes and returns either a
 * complete catalogue or a failure, never a partial one. The setters write to the same tables
 * without those checks.
 */
#include "engine/Catalogue.h"

#include "engine/AssetName.h"
#include "platform/Files.h"

namespace brazemire::engine {

platform::Result<Catalogue> Catalogue::parse(std::string_view text, std::string_view sourceName) {
    auto document = Json::parse(text, sourceName);
    if (!document.ok()) {
        return platform::Failure{document.error()};
    }
    Catalogue catalogue;
    // The whole document is kept because field answers from it later; root below refers to this
    // member, not to the local parse result.
    catalogue._document = document.value();
    const Json& root = catalogue._document;
    // The member's default doubles as the fallback, so a manifest without a width keeps 1025.
    catalogue._designWidth = root["width"].number(catalogue._designWidth);
    catalogue._designHeight = root["height"].number(catalogue._designHeight);
    for (const auto& [pack, entries] : root["assets"].members()) {
        if (!asset_name::isSafe(pack)) {
            return platform::Failure{std::string(sourceName) + ": pack name \"" + pack + "\" leaves the assets folder"};
        }
        std::vector<Entry> list;
        for (const Json& item : entries.elements()) {
            Entry entry;
            entry.name = item["name"].text();
            // A missing name is refused here too if it reads as empty text, since isSafe rejects
            // an empty name.
            if (!asset_name::isSafe(entry.name)) {
                return platform::Failure{std::string(sourceName) + ": file \"" + entry.name + "\" of pack \"" + pack +
                                         "\" leaves the assets folder"};
            }
            entry.bytes = item["bytes"].integer(0);
            entry.md5 = item["md5"].text();
            entry.density = item["density"].number(1);
            list.push_back(std::move(entry));
        }
        catalogue._packs[pack] = std::move(list);
    }
    // Pack names are stored in the order listed and not matched against the assets table; pack
    // gives null for one that has no entry.
    for (const auto& [layout, packs] : root["scenes"].members()) {
        std::vector<std::string> names;
        for (const Json& pack : packs.elements()) {
            names.push_back(pack.text());
        }
        catalogue._scenes[layout] = std::move(names);
    }
    return catalogue;
}

platform::Result<Catalogue> Catalogue::load(const std::filesystem::path& file) {
    auto text = platform::files::readText(file);
    if (!text.ok()) {
        return platform::Failure{text.error()};
    }
    // The path serves as the source name, so parse errors say which file they come from.
    return parse(text.value(), file.string());
}

// The pointer leads into this catalogue's own map: it must not outlive the catalogue, and setPack
// for the same name changes the list behind it.
const std::vector<Catalogue::Entry>* Catalogue::pack(std::string_view name) const {
    auto found = _packs.find(name);
    return found == _packs.end() ? nullptr : &found->second;
}

std::vector<std::string> Catalogue::requiredPacks(std::string_view layoutName) const {
    auto found = _scenes.find(layoutName);
    return found == _scenes.end() ? std::vector<std::string>{} : found->second;
}

void Catalogue::setPack(std::string name, std::vector<Entry> entries) {
    _packs[std::move(name)] = std::move(entries);
}

void Catalogue::setRequiredPacks(std::string layoutName, std::vector<std::string> packs) {
    _scenes[std::move(layoutName)] = std::move(packs);
}

} // namespace brazemire::engine
