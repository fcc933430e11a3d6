#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace brazemire::engine {
class Random;
}

namespace brazemire {

class DebugConfig;
class GameTables;
class GlobalConfig;
class JudgeRecords;

/// What the battle rules consult besides the battle itself: the game-data tables, the judges, the tuning and
/// debug tables, the run's one source of chance and the debug overlay. The battle controller fills one from
/// the run's services for its round and keeps it no longer than the round, since the title replaces them.
struct RulesContext {
    std::shared_ptr<GameTables> tables;
    std::shared_ptr<const JudgeRecords> judges;
    std::shared_ptr<const GlobalConfig> config;
    /// None leaves every debug switch off.
    std::shared_ptr<const DebugConfig> debug;
    engine::Random& random;
    /// The debug overlay's log and its clearing; either may be empty when nobody reads the overlay.
    std::function<void(const std::string&)> log = {};
    std::function<void()> clearLog = {};

    void write(const std::string& line) const;
    void clear() const;
    bool isDebugOn(std::string_view key) const;
    /// A tuning number as a whole number; 0 when the key is missing.
    int configInt(std::string_view key) const;
};

} // namespace brazemire
