#pragma once

#include <array>

namespace brazemire {

class GlobalConfig;

/// The numbers of the global configuration that decide how much arena fame a battle against another player
/// moves.
struct PvpFameNumbers {
    int gapDivisor = 1;
    int aiFameLow = 0;
    int aiFameHigh = 0;
    int fameGainMin = 0;
    int fameGainMax = 0;
    int fameLossMin = 0;
    int fameLossMax = 0;
};

/// What an arena entry is paid in.
enum class PvpCostType { CASH = 0, GEMS = 1 };

/// The price of one arena entry.
struct PvpEntryCost {
    int cost = 0;
    PvpCostType costType = PvpCostType::CASH;

    friend bool operator==(const PvpEntryCost&, const PvpEntryCost&) = default;
};

/// The arena's entry price and fame rule of battles between players.
class Pvp {
public:
    /// Entries of a day beyond this many are paid in gems.
    static constexpr int kCashEntriesPerDay = 5;
    /// The fame level from which the last cash price applies.
    static constexpr int kTopCashPriceLevel = 5;

    /// The price of the next entry: cash by the campaign fame level for the first entries of the day (the
    /// backend's count of the results posted today), gems after them.
    static PvpEntryCost getPvpCost(const std::array<int, kTopCashPriceLevel>& cashCosts, int gemCost, int fameLevel,
                                   int entriesToday);
    /// The five cash prices and the gem price of the configuration.
    static std::array<int, kTopCashPriceLevel> cashCostsFromConfig(const GlobalConfig& config);
    static int gemCostFromConfig(const GlobalConfig& config);

    /// Each number is the configuration's value cut to a whole number; a missing key reads as 0.
    static PvpFameNumbers getPvpFameNumbersFromConfig(const GlobalConfig& config);
    /// The signed change of the player's arena fame: a win gains more the further the opponent stood above the
    /// player, a loss costs more the further below; each within the configured bounds. A divisor of 0 leaves
    /// the bounds alone to decide. A player with no fame loses none.
    static int computeFameReward(const PvpFameNumbers& numbers, bool playerWon, int playerFame, int opponentFame);
};

} // namespace brazemire
