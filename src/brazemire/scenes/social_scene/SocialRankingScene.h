#pragma once

#include "brazemire/data/data_holders/LeaderboardEntry.h"
#include "engine/Connection.h"
#include "gantrel/scenes/SceneComponent.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brazemire::engine {
class ScriptRunner;
}

namespace brazemire {

/// The main leaderboard over the world map: five rows of the player's friends or, at a tap, of all players,
/// each with a picture, the name, the final score and the fame, medals for the first three and the player's
/// own row highlighted. Its buttons lead to the cities' monthly top chefs, the invite dialog and the follow
/// pop-up.
///
/// Each list is asked for once an opening and kept; a wait for one ends with the answer or after
/// `kRankingsWaitSeconds`, so a backend that has gone away never leaves the player behind "Loading...".
/// Names and ids from other players are shown as plain text and pick pictures only from our own tables.
class SocialRankingScene final : public gantrel::SceneComponent {
public:
    using Rankings = std::vector<LeaderboardEntry>;
    /// Null when there is no list (no answer); an empty list is a board with nobody on it.
    using RankingsAnswer = std::function<void(std::shared_ptr<Rankings> rankings)>;
    /// Asks for one list: the friends' (social) or everyone's. The answer comes once, on a later frame.
    using RankingsSource = std::function<void(bool social, RankingsAnswer answer)>;
    /// Makes the screen of the cities' monthly top chefs; none while the game has no such screen.
    using CityRankingsMaker = std::function<std::shared_ptr<gantrel::SceneComponent>()>;

    static constexpr int kRowCount = 5;
    static constexpr int kMedalCount = 3;
    static constexpr double kRankingsWaitSeconds = 20;
    static constexpr double kTransitionSeconds = 0.7;
    /// Keeps the 64-px social picture inside its frame; any larger, it spills out of the frame and the row.
    static constexpr double kProfilePicScale = 0.86;
    static constexpr double kPortraitScale = 0.62;
    static constexpr double kNameWidth = 300;
    static constexpr const char* kFriendsHeader = "FRIEND RANKINGS";
    static constexpr const char* kGlobalHeader = "GLOBAL RANKINGS";
    static constexpr const char* kLoadingText = "Loading...";

    /// By default the lists come from the root's backend session.
    explicit SocialRankingScene(CityRankingsMaker makeCityRankings = {}, RankingsSource source = {});

    std::string className() const override { return "SocialRankingScene"; }

    /// The chef whose portrait stands for a player without a social picture: by the first letter of the
    /// name; any other first character takes one of four chefs, `otherPick` (0 to 3) saying which.
    static std::string portraitChefFor(std::string_view name, int otherPick);
    /// The size of a rank's number; ranks 1 to 3 show a medal instead.
    static double rankFontSize(int rank);

    void showRankings(bool friends);
    void onSwitchRankButtonClicked();
    void onCityRankButtonClicked();
    void onInviteButtonClicked();
    void onFollowButtonClicked();
    void onCloseButtonClicked();

protected:
    void onStart() override;
    void onDispose() override;

private:
    void hideUIRankElements();
    void setupCloseButton();
    void setupButtons();
    void onRankingsAnswered(bool friends, std::shared_ptr<Rankings> rankings);
    void addPortraitsPerEntry(const std::shared_ptr<Rankings>& entries, const std::function<void()>& done);
    void updateRankingEntries(const Rankings* entries);
    void showRow(int row, const LeaderboardEntry& entry, const std::string& ownId);
    void showPicture(int row, const LeaderboardEntry& entry);
    void hideRow(int row);
    void updatePageLabels();
    void showLonelyMessage();
    void hideLonelyMessage();
    void closeLoadingOverlay();
    void askSession(bool social, const RankingsAnswer& answer);
    void setShown(const std::string& name, bool shown) const;

    CityRankingsMaker _makeCityRankings;
    RankingsSource _source;
    bool _isShowingFriendRankings = true;
    std::shared_ptr<Rankings> _friendRankings;
    std::shared_ptr<Rankings> _globalRankings;
    /// The kind asked for and not yet answered, if any.
    std::optional<bool> _awaiting;
    std::shared_ptr<gantrel::SceneComponent> _loadingOverlay;
    std::shared_ptr<engine::ScriptRunner> _waitGuard;
    engine::Connection _backButtonSC;
    bool _closed = false;
};

} // namespace brazemire
