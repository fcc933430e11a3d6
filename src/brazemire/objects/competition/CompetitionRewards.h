#pragma once

#include <optional>
#include <string>
#include <vector>

namespace brazemire::engine {
class Random;
}

namespace brazemire {

/// What a won battle gives: cash, fame, gems, perhaps one ingredient drawn when the rewards are made, and
/// further reward keywords. A perfect battle doubles cash and fame through the multipliers.
class CompetitionRewards {
public:
    static constexpr int kMinMultiplier = 1;
    static constexpr int kMaxMultiplier = 2;

    CompetitionRewards(int cash, int fame, int gems, std::optional<std::vector<std::string>> ingredientPool,
                       std::optional<std::vector<std::string>> otherRewards, engine::Random& random);

    int get_cashReward() const { return _cashReward; }
    int get_fameReward() const { return _fameReward; }
    int get_gemReward() const { return _gemReward; }
    const std::optional<std::string>& get_ingredientReward() const { return _ingredientReward; }
    const std::optional<std::vector<std::string>>& getOtherRewards() const { return _otherRewards; }
    int getFameRewardMultiplier() const { return _fameRewardMultiplier; }
    int getCashRewardMultiplier() const { return _cashRewardMultiplier; }
    /// Each is held to 1..2.
    void setFameMultiplier(int multiplier);
    void setCashMultiplier(int multiplier);
    /// One of n pool entries, or none, each with the chance 1 / (n + 1); none without a pool.
    std::optional<std::string> getRandomIngredientReward(engine::Random& random) const;

private:
    int _cashReward;
    int _fameReward;
    int _gemReward;
    std::optional<std::vector<std::string>> _ingredientsRewardsPool;
    std::optional<std::vector<std::string>> _otherRewards;
    std::optional<std::string> _ingredientReward;
    int _fameRewardMultiplier = 1;
    int _cashRewardMultiplier = 1;
};

} // namespace brazemire
