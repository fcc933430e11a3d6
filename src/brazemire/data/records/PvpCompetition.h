#pragma once

#include "brazemire/objects/competition/CompetitionRound.h"

#include <memory>
#include <optional>
#include <string>

namespace brazemire {

class GlobalConfig;

/// An arena round: a competition round that also carries the player's arena fame and the matched opponent.
/// Every offer is a round of its own, so setting one up never touches another.
class PvpCompetition final : public CompetitionRound {
public:
    explicit PvpCompetition(const CompetitionRound& round) : CompetitionRound(round) {}

    /// A round read exactly as any competition row is.
    static std::shared_ptr<PvpCompetition> createFromJson(const std::string& competitionID, const engine::Json& row,
                                                          engine::Random& random);
    /// The fame of an arena opponent the game plays, between the two tuning bounds, both included.
    static int generateAiOpponentFame(engine::Random& random, const GlobalConfig& config);

    void setupPlayer(int playerFame) { _playerFame = playerFame; }
    /// A given level replaces the round's, so that the judges score by the player's level.
    void setupOpponent(std::optional<int> level, std::optional<std::string> chefID, std::optional<std::string> skinID,
                       std::optional<int> fame, std::optional<std::string> recipeID, std::optional<int> recipePower,
                       bool isAiOpponent);

    int getPlayerFame() const { return _playerFame; }
    const std::optional<std::string>& getOpponentChefId() const { return _opponentChefId; }
    const std::optional<std::string>& getOpponentSkinId() const { return _opponentSkinId; }
    const std::optional<std::string>& getOpponentRecipeId() const { return _opponentRecipeId; }
    std::optional<int> getOpponentRecipePower() const { return _opponentRecipePower; }
    std::optional<int> getOpponentFame() const { return _opponentFame; }
    bool isAiOpponent() const { return _isAiOpponent; }

private:
    int _playerFame = 0;
    std::optional<std::string> _opponentChefId;
    std::optional<std::string> _opponentSkinId;
    std::optional<std::string> _opponentRecipeId;
    std::optional<int> _opponentRecipePower;
    std::optional<int> _opponentFame;
    bool _isAiOpponent = true;
};

} // namespace brazemire
