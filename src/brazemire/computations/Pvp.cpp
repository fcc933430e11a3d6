/*
 * Prices an arena entry and works out the fame won or lost in a battle. The config readers fill
 * plain values that the caller passes back into the pricing and fame methods, so those two never
 * read the config themselves.
 */
#include "brazemire/computations/Pvp.h"

#include "brazemire/config/GlobalConfig.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace brazemire {

PvpEntryCost Pvp::getPvpCost(const std::array<int, kTopCashPriceLevel>& cashCosts, int gemCost, int fameLevel,
                             int entriesToday) {
    // `entriesToday` counts entries already made, so the one being priced is the next. Past the
    // daily cash allowance, the fame level no longer matters.
    if (entriesToday + 1 > kCashEntriesPerDay) {
        return {gemCost, PvpCostType::GEMS};
    }
    // A level below the first still pays the first price, rather than reading before the list.
    const int index = std::clamp(fameLevel, 1, kTopCashPriceLevel) - 1;
    return {cashCosts[static_cast<std::size_t>(index)], PvpCostType::CASH};
}

std::array<int, Pvp::kTopCashPriceLevel> Pvp::cashCostsFromConfig(const GlobalConfig& config) {
    std::array<int, kTopCashPriceLevel> costs{};
    for (std::size_t i = 0; i < costs.size(); ++i) {
        // Keys count from 1 and slots from 0, matching the `level - 1` lookup in `getPvpCost`.
        costs[i] = config.getInt("pvp_cashcost" + std::to_string(i + 1));
    }
    return costs;
}

int Pvp::gemCostFromConfig(const GlobalConfig& config) {
    return config.getInt("pvp_gemcost");
}

PvpFameNumbers Pvp::getPvpFameNumbersFromConfig(const GlobalConfig& config) {
    PvpFameNumbers numbers;
    numbers.gapDivisor = config.getInt("pvp_gapdivisor");
    numbers.aiFameLow = config.getInt("pvp_aifame_low");
    numbers.aiFameHigh = config.getInt("pvp_aifame_high");
    numbers.fameGainMin = config.getInt("pvp_famegainmin");
    numbers.fameGainMax = config.getInt("pvp_famegainmax");
    numbers.fameLossMin = config.getInt("pvp_famelossmin");
    numbers.fameLossMax = config.getInt("pvp_famelossmax");
    return numbers;
}

int Pvp::computeFameReward(const PvpFameNumbers& numbers, bool playerWon, int playerFame, int opponentFame) {
    // Without a divisor the fame gap counts for nothing, and the bounds alone decide the change.
    const int gap =
        numbers.gapDivisor == 0
            ? 0
            : static_cast<int>(std::floor(static_cast<double>(opponentFame - playerFame) / numbers.gapDivisor));
    // `floor` rounds toward the lower number: with divisor 100, an opponent 350 ahead gives a gap
    // of 3, one 350 behind gives -4. The inner `max` keeps the upper bound from falling below the
    // lower, which `std::clamp` requires.
    if (playerWon) {
        return std::clamp(gap, numbers.fameGainMin, std::max(numbers.fameGainMin, numbers.fameGainMax));
    }
    // The gap is negated so that losing to a weaker opponent costs more: -4 becomes a loss of 4,
    // if the bounds allow it.
    const int loss = -std::clamp(-gap, numbers.fameLossMin, std::max(numbers.fameLossMin, numbers.fameLossMax));
    // A player with no fame left loses none.
    return loss < 0 && playerFame <= 0 ? 0 : loss;
}

} // namespace brazemire
