/*
 * Draws each card by a fixed order of tests: a gem first, then a rarity from RARE down to COMMON,
 * with cash as what remains. A rarity whose pool is empty also ends as cash, so each round adds
 * exactly one card. Pools are fetched on first need and kept for the rest of the deal.
 */
#include "brazemire/scenes/login_rewards_scene/LoginRewardDeal.h"

#include "engine/Random.h"

#include <map>
#include <optional>

namespace brazemire {

std::vector<LoginRewardDeal::Card>
LoginRewardDeal::deal(const Chances& chances, const IngredientsOfRarity& ingredientsOf, engine::Random& random) {
    std::map<RarityType, std::vector<std::shared_ptr<Ingredient>>> fetched;
    std::vector<Card> cards;
    for (int card = 0; card < kCards; ++card) {
        if (random.next() < chances.gem) {
            cards.push_back(Card{Card::Kind::Gem, nullptr, 0});
            continue;
        }
        std::optional<RarityType> rarity;
        // Each test draws anew, so a chance applies only to cards that failed the earlier tests.
        // With uniform draws and the default chances, RARE comes to 0.8 x 0.1 = 8% of cards and
        // UNCOMMON to 0.8 x 0.9 x 0.2 = 14.4%.
        if (random.next() < chances.rare) {
            rarity = RarityType::RARE;
        } else if (random.next() < chances.uncommon) {
            rarity = RarityType::UNCOMMON;
        } else if (random.next() < chances.common) {
            rarity = RarityType::COMMON;
        }
        if (rarity) {
            auto found = fetched.find(*rarity);
            if (found == fetched.end()) {
                found = fetched.emplace(*rarity, ingredientsOf(*rarity)).first;
            }
            if (!found->second.empty()) {
                const auto& pool = found->second;
                cards.push_back(Card{Card::Kind::Ingredient,
                                     pool[static_cast<std::size_t>(random.below(static_cast<int>(pool.size())))], 0});
                continue;
            }
        }
        const int amount = kCashAmounts[static_cast<std::size_t>(random.below(static_cast<int>(kCashAmounts.size())))];
        cards.push_back(Card{Card::Kind::Cash, nullptr, amount});
    }
    return cards;
}

} // namespace brazemire
