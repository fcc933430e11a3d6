#pragma once

#include <memory>
#include <string>

namespace brazemire {

class BattleManager;
class Battler;
class BattlerGroup;

/// Fills the battle's tags in what the arena's characters say: both chefs' names, their recipes' names and
/// descriptive names, and, once a dish is being judged, that dish's name, geography and type. Tags it cannot
/// fill yet, such as a recipe not chosen, stay as they are.
class BattleDialogueParser {
public:
    void setupBattleManager(std::weak_ptr<BattleManager> battleManager) { _battleManager = std::move(battleManager); }
    /// The battler whose dish the current-recipe tags describe from now on.
    void setCurrentBattler(std::shared_ptr<Battler> battler) { _currentBattler = std::move(battler); }

    /// The line with the battle's tags filled; the text-parsing function of the arena's dialogue windows.
    std::string dialogueParser(const std::string& text) const;
    /// As above, from the two sides and the battler being judged (none for no current-recipe tags).
    static std::string fill(std::string text, const BattlerGroup* player, const BattlerGroup* opponent,
                            const Battler* current);

private:
    std::weak_ptr<BattleManager> _battleManager;
    std::shared_ptr<Battler> _currentBattler;
};

} // namespace brazemire
