#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace brazemire {

class Competition;
class Player;

/// The arithmetic of the location pop-up, apart from its pictures: the market's price, the plate a name
/// needs, where the buttons of a row stand and whether the battle button takes the boss's look.
class LocationPopUpRules {
public:
    static constexpr std::size_t kLongNameLength = 14;
    static constexpr int kMiserDiscount = 10;

    /// The market's price: the location's cost, 10 less with the "miser" trait, never below 0.
    static int marketPriceFor(int marketCost, bool hasMiserTrait);
    /// Whether a name needs the long plate: 14 characters or more.
    static bool needsLongPlate(const std::string& name);
    /// The centres of pieces of those widths, left to right with `spacing` between neighbours, the whole row
    /// centred on 0.
    static std::vector<double> rowPositions(const std::vector<double>& widths, double spacing);
    /// Whether any round of these competitions is a boss the player has not beaten.
    static bool hasUnclearedBoss(const std::vector<std::shared_ptr<Competition>>& competitions, const Player& player);
};

} // namespace brazemire
