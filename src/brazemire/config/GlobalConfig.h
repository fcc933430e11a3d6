#pragma once

#include "engine/Json.h"

#include <string>
#include <string_view>

namespace brazemire {

class TableFiles;

/// Every tuning number of the game rules, by key, from the table "global_config" or a copy that replaces it.
///
/// Each build of the game-data tables sets it up anew; until the first build every key reads as absent.
class GlobalConfig {
public:
    static constexpr const char* kTableName = "global_config";

    /// Takes the offered copy whole (no version test) unless the debug switch "useOfflineGlobalConfig" is on
    /// or the copy is no table; else the packaged one.
    static void setup(const TableFiles& files, const engine::Json& offered);
    /// The value under a key, or absent.
    static engine::Json getConfigFor(std::string_view key);
    /// The value as a whole number (cut toward zero), 0 when absent.
    static int getInt(std::string_view key) { return static_cast<int>(getConfigFor(key).integer()); }
    static double getReal(std::string_view key) { return getConfigFor(key).number(); }
    /// Forgets the table, for a new run in the same process.
    static void reset();
};

} // namespace brazemire
