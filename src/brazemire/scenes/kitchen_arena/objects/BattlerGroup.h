#pragma once

#include <memory>
#include <string>
#include <vector>

namespace brazemire {

class Battler;

/// One side of a battle: its battlers, the one cooking now, and the one that cooked each round. The
/// opponent's group holds its battler only as the current one.
class BattlerGroup {
public:
    void addBattler(std::shared_ptr<Battler> battler) { _battlerArray.push_back(std::move(battler)); }
    const std::vector<std::shared_ptr<Battler>>& get_battlerArray() const { return _battlerArray; }

    void setCurrentBattler(std::shared_ptr<Battler> battler) { _currentBattler = std::move(battler); }
    const std::shared_ptr<Battler>& get_currentBattler() const { return _currentBattler; }

    /// Records who cooked a round (from 1), replacing an earlier record of that round.
    void setSelectedBattler(std::shared_ptr<Battler> battler, int roundNumber);
    /// Entry r - 1 is the battler of round r; a chef who cooked twice stands there twice.
    const std::vector<std::shared_ptr<Battler>>& getSelectedBattlers() const { return _selectedBattlers; }
    /// The first battler whose chef has that id, or null.
    std::shared_ptr<Battler> getBattlerByID(const std::string& chefID) const;

private:
    std::vector<std::shared_ptr<Battler>> _battlerArray;
    std::shared_ptr<Battler> _currentBattler;
    std::vector<std::shared_ptr<Battler>> _selectedBattlers;
};

} // namespace brazemire
