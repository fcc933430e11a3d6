#pragma once

#include "engine/Component.h"

#include <functional>
#include <memory>

namespace brazemire::gantrel {
class SceneComponent;
}

namespace brazemire {

class CalendarManager;
struct DayChange;

/// Invites the player to the awards show once a calendar year, on the first advance that reaches the award
/// day. The year counts as held from that moment, whatever the player then answers, and the saved year keeps
/// it so across world maps and runs.
class DuzozoAwardsManager final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 29;
    engine::ComponentKind kind() const override { return kKind; }

    /// Makes the invitation to the show of a calendar year; the world map gives it the player and the year's
    /// statistics.
    using InvitationFactory = std::function<std::shared_ptr<gantrel::SceneComponent>(int awardsYear)>;

    static constexpr double kInvitationDelaySeconds = 1;
    static constexpr double kInvitationSeconds = 0.7;

    explicit DuzozoAwardsManager(InvitationFactory makeInvitation);

    void listenToCalendarManager(CalendarManager& calendar);
    void onDayChanged(const DayChange& change);
    void saveLastYearHeld();
    void loadLastYearHeld();

protected:
    void onStart() override;

private:
    void showInvitation(int awardsYear);

    static constexpr int kDefaultAwardDay = 170;

    InvitationFactory _makeInvitation;
    int _yearDuzozoLastHeld = 0;
    int _duzozoAwardDays = kDefaultAwardDay;
    /// Set once an invitation was issued, so that a late answer of the store does not undo it.
    bool _hasHeldSinceStart = false;
};

} // namespace brazemire
