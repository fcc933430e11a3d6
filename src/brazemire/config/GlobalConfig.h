#pragma once

#include "engine/Component.h"
#include "engine/Json.h"

#include <map>
#include <string>
#include <string_view>

namespace brazemire::engine {
class Entity;
}

namespace brazemire {

class DebugConfig;
class TableFiles;

/// Every tuning number of the game rules, by key, from the table "global_config" or a copy that replaces it.
///
/// The run owns it, on the root: each build of the game-data tables sets it up anew, and until the first build
/// every key reads as absent. A new run starts with a new one.
class GlobalConfig final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 116;
    engine::ComponentKind kind() const override { return kKind; }

    static constexpr const char* kTableName = "global_config";

    /// Takes the offered copy whole (no version test) unless the debug switch "useOfflineGlobalConfig" is on
    /// or the copy is no table; else the packaged one.
    void setup(const TableFiles& files, const engine::Json& offered, const DebugConfig* debug);
    /// The value under a key, or absent.
    engine::Json getConfigFor(std::string_view key) const;
    /// The value as a whole number (cut toward zero), 0 when absent.
    int getInt(std::string_view key) const { return static_cast<int>(getConfigFor(key).integer()); }
    double getReal(std::string_view key) const { return getConfigFor(key).number(); }

    /// The run's value, found through any entity of the run. Without one it says so and reads as absent, as
    /// every key does before the run has its table.
    static engine::Json getConfigFor(std::string_view key, engine::Entity* anyEntityOfTheRun);
    static int getInt(std::string_view key, engine::Entity* anyEntityOfTheRun) {
        return static_cast<int>(getConfigFor(key, anyEntityOfTheRun).integer());
    }

private:
    std::map<std::string, engine::Json, std::less<>> _globalConfigMap;
};

} // namespace brazemire
