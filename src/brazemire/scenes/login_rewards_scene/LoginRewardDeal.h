#pragma once

#include "brazemire/enums/RarityType.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace brazemire::engine {
class Random;
}

namespace brazemire {

class Ingredient;

/// What the three cards of a daily login reward hold: each is a gem, an ingredient of a rolled rarity or an
/// amount of cash, rolled one after the other with fresh draws.
struct LoginRewardDeal {
    static constexpr int kCards = 3;
    static constexpr std::array<int, 4> kCashAmounts{500, 1000, 1500, 2000};

    struct Chances {
        double gem = 0.2;
        double rare = 0.1;
        double uncommon = 0.2;
        double common = 0.3;
    };

    struct Card {
        enum class Kind { Gem, Ingredient, Cash };
        Kind kind = Kind::Cash;
        std::shared_ptr<Ingredient> ingredient;
        int cash = 0;
    };

    /// The enabled ingredients of a rarity; asked at most once a rarity.
    using IngredientsOfRarity = std::function<std::vector<std::shared_ptr<Ingredient>>(RarityType)>;

    static std::vector<Card> deal(const Chances& chances, const IngredientsOfRarity& ingredientsOf,
                                  engine::Random& random);
};

} // namespace brazemire
