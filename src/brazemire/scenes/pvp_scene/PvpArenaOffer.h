#pragma once

#include "brazemire/computations/Pvp.h"
#include "brazemire/scenes/pvp_scene/PvpOpponentSelection.h"
#include "engine/Json.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brazemire::engine {
class Random;
}

namespace brazemire {

class GlobalConfig;
class PvpCompetition;

/// What a city's arena offers the player, worked out from the backend's answer: the player's arena fame,
/// the price of the next entry, four opponents strongest first, and the city's top chef. Players the backend
/// matched come first; the round's own challengers fill the places left. Whatever another player's device
/// sent is shown as plain text only.
struct PvpArenaOffer {
    static constexpr int kOpponentCount = 4;
    static constexpr const char* kUnnamedOpponent = "Random Pvp Opponent";
    /// Names longer than this are cut, so that they stay inside their row.
    static constexpr std::size_t kMaxNameLength = 20;

    int playerFame = 0;
    int entriesToday = 0;
    PvpEntryCost cost;
    std::vector<PvpOpponentSelection> selections;
    PvpOpponentSelection topChef;

    /// `freshRound` makes a new arena round of the city for each place, or null when the round is unknown.
    /// An absent answer counts as one without any of its members.
    static PvpArenaOffer make(const engine::Json& rankDetails,
                              const std::function<std::shared_ptr<PvpCompetition>()>& freshRound, int fameLevel,
                              const GlobalConfig& config, engine::Random& random);
    /// A matched player's name as shown: the display name, else the user name, else the unnamed opponent.
    static std::string shownName(const engine::Json& pvpComp);
    /// Text from another player made safe to show: no control characters, at most `maxLength` characters.
    static std::string plainText(std::string_view text, std::size_t maxLength = kMaxNameLength);
};

} // namespace brazemire
