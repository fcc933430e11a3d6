#include "backend/service/TableShelf.h"

#include "backend/protocol/internal/JsonAccess.h"

#include <algorithm>
#include <fmt/format.h>
#include <fstream>

namespace brazemire::backend {

const std::vector<std::string_view>& TableShelf::knownTables() {
    static const std::vector<std::string_view> kNames = {
        "global_config", "traits",           "chefs",       "enemies",       "judges",
        "competition",   "pvp_competitions", "recipes",     "ingredients",   "tips",
        "npcs",          "trainings",        "music",       "awards",        "fame_levels",
        "tutorials",     "vedoz_locations",  "game_scores", "news_articles", "news_corner",
        "store",         "world_events",     "locations",   "npc_paths",     "dialogue",
        "black_market"};
    return kNames;
}

bool TableShelf::isKnownTable(std::string_view name) {
    const auto& names = knownTables();
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::optional<std::string> readBoundedFile(const std::filesystem::path& path, std::size_t maxBytes) {
    std::error_code error;
    auto size = std::filesystem::file_size(path, error);
    if (error || size > maxBytes) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.gcount() != static_cast<std::streamsize>(text.size())) {
        return std::nullopt;
    }
    return text;
}

TableShelf TableShelf::load(const std::filesystem::path& folder, std::vector<std::string>& warnings) {
    TableShelf shelf;
    shelf._folder = folder;
    for (std::string_view name : knownTables()) {
        auto path = folder / fmt::format("{}.json", name);
        if (!std::filesystem::exists(path)) {
            continue;
        }
        auto text = readBoundedFile(path, kMaxTableBytes);
        auto file = text ? json::parse(*text, kMaxTableBytes) : std::nullopt;
        auto version = file ? json::stringMember(*file, "version") : std::nullopt;
        const json::Value* data = file ? json::member(*file, "data") : nullptr;
        if (!version || data == nullptr || !(data->is_object() || data->is_array())) {
            warnings.push_back(fmt::format("the table {} is not offered: it is unreadable, larger than {} bytes "
                                           "or lacks \"version\" and \"data\"",
                                           path.string(), kMaxTableBytes));
            continue;
        }
        shelf._versions.emplace(std::string(name), *version);
    }
    return shelf;
}

bool TableShelf::offers(std::string_view name) const {
    return _versions.find(std::string(name)) != _versions.end();
}

std::optional<std::string> TableShelf::fileText(std::string_view name) const {
    if (!offers(name)) {
        return std::nullopt;
    }
    return readBoundedFile(_folder / fmt::format("{}.json", name), kMaxTableBytes);
}

} // namespace brazemire::backend
