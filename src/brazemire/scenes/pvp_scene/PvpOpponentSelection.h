#pragma once

#include <memory>
#include <string>
#include <utility>

namespace brazemire {

class PvpCompetition;

/// One opponent the arena offers: whose portrait and name show, the arena fame it is ranked by, and the round
/// prepared for a fight with it (none for the city's top chef, who is only shown).
class PvpOpponentSelection {
public:
    PvpOpponentSelection() = default;
    PvpOpponentSelection(std::string id, std::string name, int fameAmount,
                         std::shared_ptr<PvpCompetition> pvpCompetition)
        : _id(std::move(id)), _name(std::move(name)), _fameAmount(fameAmount),
          _pvpCompetition(std::move(pvpCompetition)) {}

    const std::string& getId() const { return _id; }
    const std::string& getName() const { return _name; }
    int getFameAmount() const { return _fameAmount; }
    const std::shared_ptr<PvpCompetition>& getPvpCompetition() const { return _pvpCompetition; }

private:
    std::string _id;
    std::string _name;
    int _fameAmount = 0;
    std::shared_ptr<PvpCompetition> _pvpCompetition;
};

} // namespace brazemire
