#include "brazemire/computations/Pvp.h"

#include "brazemire/config/GlobalConfig.h"

#include <algorithm>
#include <cmath>

namespace brazemire {

PvpFameNumbers Pvp::getPvpFameNumbersFromConfig(const GlobalConfig& config) {
    PvpFameNumbers numbers;
    numbers.gapDivisor = std::max(1, config.getInt("pvp_gapdivisor"));
    numbers.aiFameLow = config.getInt("pvp_aifame_low");
    numbers.aiFameHigh = config.getInt("pvp_aifame_high");
    numbers.fameGainMin = config.getInt("pvp_famegainmin");
    numbers.fameGainMax = config.getInt("pvp_famegainmax");
    numbers.fameLossMin = config.getInt("pvp_famelossmin");
    numbers.fameLossMax = config.getInt("pvp_famelossmax");
    return numbers;
}

int Pvp::computeFameReward(const PvpFameNumbers& numbers, bool playerWon, int playerFame, int opponentFame) {
    const int divisor = std::max(1, numbers.gapDivisor);
    const int gap = static_cast<int>(std::floor(static_cast<double>(opponentFame - playerFame) / divisor));
    if (playerWon) {
        return std::clamp(gap, numbers.fameGainMin, std::max(numbers.fameGainMin, numbers.fameGainMax));
    }
    const int loss = -std::clamp(-gap, numbers.fameLossMin, std::max(numbers.fameLossMin, numbers.fameLossMax));
    return loss < 0 && playerFame <= 0 ? 0 : loss;
}

} // namespace brazemire
