#include "food/EmojiSet.h"

#include "bake/JsonSource.h"

#include <nlohmann/json.hpp>

namespace brazemire::bake::food {

// Aliases may point at aliases; a short chain is all the set uses, and a loop must not hang the bake.
constexpr int kMaxAliasHops = 8;
// The set's pictures are drawn on a 32 x 32 grid; a body drawn on another grid would not fit its slot.
constexpr int kGrid = 32;

std::optional<EmojiSet> EmojiSet::load(const std::filesystem::path& iconsFile, Diagnostics& problems) {
    std::optional<nlohmann::ordered_json> json = JsonSource::read(iconsFile, problems);
    if (!json) {
        return std::nullopt;
    }
    if (!json->contains("icons") || !(*json)["icons"].is_object() || json->value("width", kGrid) != kGrid) {
        problems.push_back({iconsFile.string(), 0, "is not the emoji set's icon list of 32 x 32 pictures"});
        return std::nullopt;
    }
    EmojiSet set;
    for (const auto& [name, icon] : (*json)["icons"].items()) {
        if (icon.contains("body") && icon["body"].is_string()) {
            set._bodies.emplace(name, icon["body"].get<std::string>());
        }
    }
    if (json->contains("aliases") && (*json)["aliases"].is_object()) {
        for (const auto& [name, alias] : (*json)["aliases"].items()) {
            if (alias.contains("parent") && alias["parent"].is_string()) {
                set._aliases.emplace(name, alias["parent"].get<std::string>());
            }
        }
    }
    return set;
}

std::optional<std::string> EmojiSet::body(const std::string& name) const {
    std::string current = name;
    for (int hop = 0; hop <= kMaxAliasHops; ++hop) {
        if (auto found = _bodies.find(current); found != _bodies.end()) {
            return found->second;
        }
        auto alias = _aliases.find(current);
        if (alias == _aliases.end()) {
            return std::nullopt;
        }
        current = alias->second;
    }
    return std::nullopt;
}

} // namespace brazemire::bake::food
