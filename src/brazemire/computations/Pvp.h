#pragma once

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

/// The arena fame rule of battles between players.
class Pvp {
public:
    /// A divisor of 0 or less in the configuration counts as 1, so that a bad table cannot divide by zero.
    static PvpFameNumbers getPvpFameNumbersFromConfig(const GlobalConfig& config);
    /// The signed change of the player's arena fame: a win gains more the further the opponent stood above the
    /// player, a loss costs more the further below; each within the configured bounds. A player with no fame
    /// loses none.
    static int computeFameReward(const PvpFameNumbers& numbers, bool playerWon, int playerFame, int opponentFame);
};

} // namespace brazemire
