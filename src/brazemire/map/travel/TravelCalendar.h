#pragma once

namespace brazemire {

/// The in-game calendar, as the player's vehicle drives it: every cell travelled costs days.
class TravelCalendar {
public:
    virtual ~TravelCalendar() = default;

    /// Advances the calendar by one cell's worth of travel.
    virtual void increaseAfterTravel() = 0;
};

} // namespace brazemire
