#pragma once

namespace brazemire {

/// The entry fee of a competition, paid once when the player confirms the battle.
class CompetitionCost {
public:
    CompetitionCost(int cashCost, int gemCost) : _cashCost(cashCost), _gemCost(gemCost) {}
    int get_cashCost() const { return _cashCost; }
    int get_gemCost() const { return _gemCost; }

private:
    int _cashCost;
    int _gemCost;
};

} // namespace brazemire
