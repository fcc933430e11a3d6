#pragma once

#include "brazemire/enums/CompetitionType.h"
#include "pallimo/sequence/SequenceHandler.h"

#include <memory>
#include <optional>
#include <string>

namespace brazemire {

class NotificationPanel;
class Player;
class PvpCompetition;
class WorldMapTriggersHost;
struct BattleResultState;
struct DuzozoResultState;

/// Applies on the world map what happened away from it, one step after another: a battle's cash, fame,
/// ingredient and gems, the cities a boss opens, the news of the day, the awards won at the show, the fame
/// level reached, the villain search, the villain's defeat with the ending it opens, and the half day a battle
/// takes, then perhaps the rating prompt.
///
/// The world map shuts its input gate before the sequence starts; the sequence opens it when it ends, or
/// when it stops on a missing piece, so that the map never stays closed.
class WorldMapTriggersSequence final : public pallimo::SequenceHandler {
public:
    static constexpr const char* kDefaultArenaSkin = "default";
    static constexpr double kShortPauseSeconds = 0.1;
    static constexpr double kPauseSeconds = 0.2;
    static constexpr double kPopUpSeconds = 0.7;
    static constexpr int kMaxCashReward = 2500;
    static constexpr int kMaxFameReward = 100;
    /// Levels below this one are earned with fame; the top one only at the awards show.
    static constexpr int kTopFameLevel = 6;
    static constexpr const char* kTopAwardID = "the_duzozo";
    /// A battle reward that pushes the villain's meter back by one tick.
    static constexpr const char* kVillainReduceReward = "zazevuvediv_reduce";
    static constexpr const char* kStoreTutorial = "store_firsttime";
    /// The daily login reward is offered only once the quest log has been shown.
    static constexpr const char* kQuestLogTutorial = "world_questlog_firsttime";
    static constexpr const char* kAnnouncementTutorial = "world_afterbattle2";
    static constexpr const char* kWinAwardNews = "win_award";
    static constexpr const char* kRecruitNews = "recruit_chef";
    static constexpr const char* kFameLevelNews = "fame_level";

    WorldMapTriggersSequence(std::weak_ptr<WorldMapTriggersHost> worldMapScene,
                             std::shared_ptr<BattleResultState> battleResultsState,
                             std::shared_ptr<DuzozoResultState> duzozoResultState, bool hasWonVedozFight,
                             bool hasInitiallySetup);

    /// Shows the HUD again and opens the gate before the sequence goes.
    void endSequence() override;

    // The steps, in the order they run; each moves on by itself.
    void handleLoginRewarding();
    void handleAfterBattle();
    void handleGemAwarding();
    void locationUnlockSequence();
    void newsAnnouncementSequence();
    void duzozoAwardSequence();
    void winAwardSequence();
    void chefRecruitedSequence();
    void randomNewsModuleSequence();
    void zazevuvedivReducedSequence();
    void handleFameLevelIncreased();
    void startVedozSearchSequence();
    void endVedozSearchSequence();
    void handleDayIncrease();
    void handleRatingsPrompt();

    /// Cash of a battle's rewards as paid: capped first, then multiplied.
    static int cashToPay(int cashReward, int cashMultiplier);
    /// Fame of a battle's rewards as paid: capped first, then multiplied; a loss goes through unchanged.
    static int fameToPay(int fameReward, int fameMultiplier);
    /// The notice's text when step 2 meets a missing piece.
    static std::string errorNoticeText();

    bool hasWonBossFight() const { return _hasWonBossFight; }
    bool hasWonAward() const { return _hasWonAward; }

private:
    bool hasWonBattle() const;
    bool lastRoundIs(CompetitionType type) const;
    bool competitionHolds(CompetitionType type) const;
    void moveOnAfter(double seconds);
    void stopWithError(int code);
    void attemptGemGrant(int gems);
    /// Tells the backend what the player cooked in an arena and how the arena fame moved, and shows the move.
    void reportArenaBattle(const PvpCompetition& round, Player& player, NotificationPanel& panel);
    void log(const std::string& line) const;
    std::weak_ptr<WorldMapTriggersSequence> weakSelf();

    std::weak_ptr<WorldMapTriggersHost> _worldMapScene;
    std::shared_ptr<BattleResultState> _battleResultsState;
    std::shared_ptr<DuzozoResultState> _duzozoResultState;
    bool _hasWonVedozFight = false;
    bool _hasInitiallySetup = false;
    bool _hasWonBossFight = false;
    bool _hasWonAward = false;
    bool _hasIncreasedFameLevel = false;
    std::optional<int> _stoppedWithError;
};

} // namespace brazemire
