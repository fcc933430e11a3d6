#pragma once

#include "engine/Connection.h"
#include "gantrel/scenes/SceneComponent.h"

#include <functional>
#include <memory>

namespace brazemire {

class DuzozoStatsManager;
class FadedBackground;
class Player;

/// The year's invitation to the awards show. Attending hands the year over to the show; snubbing ends the
/// award year, clearing its statistics; the back button only closes, so the statistics count on into the next
/// year. One answer is taken.
class DuzozoAwardsNotificationScene final : public gantrel::SceneComponent {
public:
    static constexpr double kDimSeconds = 0.7;
    static constexpr double kDimAlpha = 0.5;
    static constexpr double kCloseSeconds = 0.25;

    /// Takes the player to the show of this year, answering whether the show is on its way; the world map hands
    /// it in, since only it can leave itself.
    using AttendShow =
        std::function<bool(std::shared_ptr<Player>, std::shared_ptr<DuzozoStatsManager>, int duzozoAwardsYear)>;

    DuzozoAwardsNotificationScene(std::shared_ptr<Player> player,
                                  std::shared_ptr<DuzozoStatsManager> duzozoStatsManager, int duzozoAwardsYear,
                                  AttendShow attendShow = {});

    void onAttendButtonClicked();
    void onSnubButtonClicked();
    void closeScene();

    int getDuzozoAwardsYear() const { return _duzozoAwardsYear; }

protected:
    void onStart() override;
    void onDispose() override;

private:
    /// True the first time: the answer is the player's only one.
    bool takeAnswer();

    std::shared_ptr<Player> _player;
    std::shared_ptr<DuzozoStatsManager> _duzozoStatsManager;
    int _duzozoAwardsYear;
    AttendShow _attendShow;
    std::shared_ptr<FadedBackground> _fadedBackground;
    engine::Connection _backButtonSC;
    bool _answered = false;
    bool _closed = false;
};

} // namespace brazemire
