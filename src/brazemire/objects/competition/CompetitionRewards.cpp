/*
 * Holds what a battle pays and settles its one chance ingredient while the object is being built.
 * The constructor hands its generator to the draw and keeps the result, so later reads give the
 * same ingredient. The multipliers sit beside the base amounts and never change them.
 */
#include "brazemire/objects/competition/CompetitionRewards.h"

#include "engine/Random.h"

#include <algorithm>

namespace brazemire {

CompetitionRewards::CompetitionRewards(int cash, int fame, int gems,
                                       std::optional<std::vector<std::string>> ingredientPool,
                                       std::optional<std::vector<std::string>> otherRewards, engine::Random& random)
    : _cashReward(cash), _fameReward(fame), _gemReward(gems), _ingredientsRewardsPool(std::move(ingredientPool)),
      _otherRewards(std::move(otherRewards)) {
    // The draw reads the pool member, so it has to run after the initializer list has filled it.
    _ingredientReward = getRandomIngredientReward(random);
}

void CompetitionRewards::setFameMultiplier(int multiplier) {
    // Out-of-range values are pulled in, not refused: 0 becomes 1 and 5 becomes 2.
    _fameRewardMultiplier = std::clamp(multiplier, kMinMultiplier, kMaxMultiplier);
}

void CompetitionRewards::setCashMultiplier(int multiplier) {
    _cashRewardMultiplier = std::clamp(multiplier, kMinMultiplier, kMaxMultiplier);
}

std::optional<std::string> CompetitionRewards::getRandomIngredientReward(engine::Random& random) const {
    if (!_ingredientsRewardsPool || _ingredientsRewardsPool->empty()) {
        return std::nullopt;
    }
    // With 3 entries, going without takes 1/4 and the remaining 3/4 is split evenly, again 1/4
    // each.
    const int entries = static_cast<int>(_ingredientsRewardsPool->size());
    // Going without an ingredient is one more outcome, as likely as each entry.
    if (random.next() < 1.0 / (entries + 1)) {
        return std::nullopt;
    }
    return (*_ingredientsRewardsPool)[static_cast<std::size_t>(random.below(entries))];
}

} // namespace brazemire
