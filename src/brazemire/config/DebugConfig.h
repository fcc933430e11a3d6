#pragma once

#include "engine/Component.h"
#include "engine/Json.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brazemire::engine {
class Entity;
}

namespace brazemire {

class TableFiles;

/// Switches for development, from debug_config.json of pack "bootstrap", read once at start-up.
///
/// The run owns it, on the root; a new run reads its switches anew.
class DebugConfig final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 117;
    engine::ComponentKind kind() const override { return kKind; }

    static constexpr const char* kFileName = "debug_config";

    /// Builds the table once; a second call only warns.
    void setup(const TableFiles& files);
    /// The value under a key, or absent. Before set-up it is read straight from the file when files are given.
    engine::Json getConfigFor(std::string_view key, const TableFiles* files = nullptr) const;
    /// Whether a switch is on; an absent key is off.
    bool isOn(std::string_view key) const { return getConfigFor(key).boolean(); }
    /// A list switch as texts; empty when absent.
    std::vector<std::string> getTextList(std::string_view key) const;
    /// Values that take the place of the file's for this run, whether set up yet or not.
    void setOverrides(std::map<std::string, engine::Json, std::less<>> overrides);

    /// The run's switch, found through any entity of the run; before set-up it comes from the loaded file.
    /// Absent without an entity or when the run has no debug table.
    static engine::Json getConfigFor(std::string_view key, engine::Entity* anyEntityOfTheRun);
    static bool isOn(std::string_view key, engine::Entity* anyEntityOfTheRun) {
        return getConfigFor(key, anyEntityOfTheRun).boolean();
    }
    static std::vector<std::string> getTextList(std::string_view key, engine::Entity* anyEntityOfTheRun);

    /// Ingredient ids a battle uses as its themes instead of drawing them; nothing in the game fills it.
    std::vector<std::string> BATTLE_TAGS_OVERRIDE;

private:
    std::optional<std::map<std::string, engine::Json, std::less<>>> _debugConfigMap;
    std::map<std::string, engine::Json, std::less<>> _overrides;
};

} // namespace brazemire
