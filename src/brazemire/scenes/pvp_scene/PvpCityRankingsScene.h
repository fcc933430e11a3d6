#pragma once

#include "brazemire/scenes/pvp_scene/PvpArenaOffer.h"
#include "engine/Connection.h"
#include "engine/Json.h"
#include "gantrel/scenes/SceneComponent.h"

#include <memory>
#include <string>
#include <vector>

namespace brazemire::engine {
class Entity;
class Texture;
} // namespace brazemire::engine

namespace brazemire {

class Competition;
class MapLocation;
class PvpCompetition;
class WorldMapScene;

/// A city's arena, over the world map: the player's arena fame there, four opponents strongest first with a
/// challenge each at the day's entry price, and the city's top chef. A challenge asks, pays in cash or gems
/// and starts the arena battle. From the answered "YES!" until the battle starts, or the payment fails, the
/// screen takes no input and does not close. A battle that cannot start after the payment says so and keeps
/// the entry paid.
class PvpCityRankingsScene final : public gantrel::SceneComponent {
public:
    static constexpr const char* kSceneName = "PvpCityRankingsScene";
    static constexpr const char* kPack = "pvp_scene";
    static constexpr const char* kFirstTimeTutorial = "pvpcity_firsttime";
    static constexpr const char* kPortraitSheet = "portraits/portraits";
    /// Shown for anyone our tables do not know.
    static constexpr const char* kNeutralPortrait = "judge_default_portrait";
    static constexpr const char* kCloseSound = "audio/sfx/button_close";
    static constexpr const char* kPvpFeeGood = "pvp_fee";
    static constexpr double kDimSeconds = 0.7;
    static constexpr double kDimAlpha = 0.5;
    static constexpr double kTutorialDelaySeconds = 0.25;
    static constexpr double kPopSeconds = 0.7;
    /// A little under the icon's usual size, so that it fits between the words and the price.
    static constexpr double kPriceIconScale = 0.46;

    PvpCityRankingsScene(const std::shared_ptr<WorldMapScene>& worldMapScene, engine::Json pvpCityRankDetails,
                         std::shared_ptr<MapLocation> mapLocation, std::string competitionId);

    std::string className() const override { return kSceneName; }

    /// Fills the four rows, their prices and the top chef from the answer.
    void setupOpponents();
    void onChallengeButtonClicked(const std::shared_ptr<PvpCompetition>& pvpCompetition);
    void onTopChefsButtonClicked();
    void onCloseButtonClicked();

    /// The character's portrait in the portraits sheet; the neutral one for an id our tables do not know.
    static std::shared_ptr<engine::Texture> getOpponentIconTexture(const std::string& characterId,
                                                                   engine::Entity& anyEntity);
    /// The challenge button's words: blanks leave room for the price's icon.
    static std::string challengeText(const PvpEntryCost& cost);

    const PvpArenaOffer& offer() const { return _offer; }
    bool isPaymentUnderWay() const { return _paymentUnderWay; }

protected:
    void onStart() override;
    void onDispose() override;

private:
    void setupRow(int slot, const PvpOpponentSelection& selection);
    void setupTopChef();
    /// A centred label is centred again on its new text.
    void setText(const std::string& name, const std::string& text, bool centred = false);
    void setPortrait(const std::string& name, const std::string& characterId);
    void askToEnter(const PvpOpponentSelection& selection);
    void payWithCash(const std::shared_ptr<PvpCompetition>& round);
    void payWithGems(const std::shared_ptr<PvpCompetition>& round);
    void onGemsPaid(const std::shared_ptr<PvpCompetition>& round, int gemBalance);
    void savePlayer();
    /// Shows the backend's gem count, which a purchase whose answer was lost may have changed.
    void refreshGemCount();
    void endPayment();
    void notify(const std::string& header, const std::string& body, std::function<void()> onClosed = {});
    std::weak_ptr<PvpCityRankingsScene> weakSelf();

    std::weak_ptr<WorldMapScene> _worldMapScene;
    engine::Json _pvpCityRankDetails;
    std::shared_ptr<MapLocation> _mapLocation;
    std::string _competitionId;
    PvpArenaOffer _offer;
    /// The rounds' competitions, which the rounds only point back to.
    std::vector<std::shared_ptr<Competition>> _arenaCompetitions;
    engine::Connection _backButtonSC;
    bool _paymentUnderWay = false;
    /// An entry paid for a battle that could not start: the next challenge goes in without paying again.
    bool _entryPaid = false;
    bool _closed = false;
};

} // namespace brazemire
