/*
 * Creates arena rounds by copying an ordinary competition round and then attaches the matched
 * opponent to them.
 */
#include "brazemire/data/records/PvpCompetition.h"

#include "brazemire/config/GlobalConfig.h"
#include "engine/Random.h"

#include <cmath>

namespace brazemire {

std::shared_ptr<PvpCompetition> PvpCompetition::createFromJson(const std::string& competitionID,
                                                               const engine::Json& row, engine::Random& random) {
    // The row is read by the base class and copied into the arena type, whose own fields keep
    // their defaults until the setup methods run.
    return std::make_shared<PvpCompetition>(*CompetitionRound::createFromJSON(competitionID, row, random));
}

int PvpCompetition::generateAiOpponentFame(engine::Random& random, const GlobalConfig& config) {
    const int low = config.getInt("pvp_aifame_low");
    const int high = config.getInt("pvp_aifame_high");
    // The + 1 makes the upper bound reachable: with bounds 10 and 20, a draw of 0.5 gives 10 +
    // floor(5.5) = 15, and 0.95 gives 20.
    return low + static_cast<int>(std::floor((high - low + 1) * random.next()));
}

void PvpCompetition::setupOpponent(std::optional<int> level, std::optional<std::string> chefID,
                                   std::optional<std::string> skinID, std::optional<int> fame,
                                   std::optional<std::string> recipeID, std::optional<int> recipePower,
                                   bool isAiOpponent) {
    // Only the level survives being left out; every other opponent field is overwritten, so an
    // absent value clears the earlier one.
    if (level) {
        setCompetitionLevel(*level);
    }
    _opponentChefId = std::move(chefID);
    _opponentSkinId = std::move(skinID);
    _opponentFame = fame;
    _opponentRecipeId = std::move(recipeID);
    _opponentRecipePower = recipePower;
    _isAiOpponent = isAiOpponent;
}

} // namespace brazemire
