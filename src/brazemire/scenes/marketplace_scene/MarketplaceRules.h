#pragma once

#include "brazemire/enums/RarityType.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace brazemire::engine {
class Random;
}

namespace brazemire {

class Chef;

/// The market's tuning values, as the global configuration names them.
struct MarketTuning {
    double secondCardMultiplier = 0.1;
    double secondCardMax = 1;
    double thirdCardMultiplier = 0.05;
    double thirdCardMax = 0.5;
    double rareIngredientMultiplier = 0.0025;
    double rareIngredientMax = 0.025;
    double uncommonIngredientMultiplier = 0.005;
    double uncommonIngredientMax = 0.05;
    double commonIngredientMultiplier = 0.03;
    double commonIngredientMax = 0.3;

    /// The values of the run's configuration; `lookup` answers a key with its number, or none, which keeps
    /// the shipped value.
    static MarketTuning fromConfig(const std::function<std::optional<double>(std::string_view key)>& lookup);
    /// The cap of a rarity's chance; a staple has none.
    double maximumFor(RarityType rarity) const;
};

/// What one offered chef brings to a visit: the chances of a second and a third card, from its creativity,
/// and the base chances of each rarity, from its tenacity. All are fractions of 1.
struct ChefChances {
    double secondCard = 0;
    double thirdCard = 0;
    double common = 0;
    double uncommon = 0;
    double rare = 0;

    double baseFor(RarityType rarity) const;
};

/// Which of a location's pools hold an enabled ingredient.
struct MarketPools {
    bool hasCommon = false;
    bool hasUncommon = false;
    bool hasRare = false;
};

/// The arithmetic of a market visit, apart from its pictures: the chances a chef brings, the cards dealt and
/// their rarities, and the words under each chef.
class MarketplaceRules {
public:
    /// The chance below which a rarity is not worth showing under a chef.
    static constexpr double kShownChanceFloor = 0.0001;
    /// The trait whose chance increase helps every rarity.
    static constexpr const char* kHustlerTrait = "hustler";
    /// How far right the offered chefs move for each empty slot, so that one or two stand centred.
    static constexpr double kSlotShift = 150;

    /// The multiplier times the stat, held between 0 and the maximum.
    static double getMultiplier(double multiplier, double maximum, int stat);
    static ChefChances calculatePercentages(int creativity, int tenacity, const MarketTuning& tuning);
    static ChefChances calculatePercentages(const Chef& chef, const MarketTuning& tuning);
    /// The hustler's increase when the chef has the trait unlocked, else 0.
    static double traitIncreaseOf(const Chef& chef);
    /// The base chance with the location's bonus and the trait's increase, no higher than the cap.
    static double computePercentage(double base, double locationBonus, double traitIncrease, double maximum);
    /// One card, plus one for each of two independent draws under the chef's chances.
    static int rollNumberOfCards(const ChefChances& chances, engine::Random& random);
    /// Rare first, then uncommon, then common, each only where the location sells one; a staple otherwise.
    static RarityType rollForRarityType(double rare, double uncommon, double common, const MarketPools& pools,
                                        engine::Random& random);
    /// The line under an offered chef, "2.5% for Rare": its best base chance worth showing.
    static std::string shownChanceText(const ChefChances& chances, const MarketPools& pools);
    /// "+0.5% Location Bonus", or none for a location without a bonus.
    static std::optional<std::string> bonusText(double rarityBonus);
    /// How far right each slot's objects move when fewer than three chefs are offered.
    static double slotShift(int offeredChefs);
    /// Where card `index` of `count` lands, in layout units.
    static double cardX(double layoutWidth, int index, int count);
    static double cardY(int index, int count);
};

} // namespace brazemire
