#pragma once

#include "engine/Json.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace brazemire {

class TableFiles;

/// Switches for development, from debug_config.json of pack "bootstrap", read once at start-up.
class DebugConfig {
public:
    static constexpr const char* kFileName = "debug_config";

    /// Builds the table once; a second call only warns.
    static void setup(const TableFiles& files);
    /// The value under a key, or absent. Before set-up it is read straight from the file when files are given.
    static engine::Json getConfigFor(std::string_view key, const TableFiles* files = nullptr);
    /// Whether a switch is on; an absent key is off.
    static bool isOn(std::string_view key) { return getConfigFor(key).boolean(); }
    /// A list switch as texts; empty when absent.
    static std::vector<std::string> getTextList(std::string_view key);
    /// Forgets the table and the overrides, for a new run in the same process.
    static void reset();
    /// Values that take the place of the file's for this run, whether set up yet or not.
    static void setOverrides(std::map<std::string, engine::Json, std::less<>> overrides);

    /// Ingredient ids a battle uses as its themes instead of drawing them; nothing in the game fills it.
    static std::vector<std::string> BATTLE_TAGS_OVERRIDE;
};

} // namespace brazemire
