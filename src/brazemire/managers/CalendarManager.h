#pragma once

#include "brazemire/data/data_holders/DayChange.h"
#include "brazemire/data/typedefs/CalendarDate.h"
#include "engine/Component.h"
#include "engine/Json.h"
#include "engine/Signal.h"

#include <string>

namespace brazemire {

/// The campaign's clock: the year and the day within it, kept at two decimals. Travel, fast travel and
/// battles move it on by fixed amounts, and every advance is told to the listeners, in the order they
/// connected, with the whole days it completed. Advancing never saves: the world map saves at the end of a
/// journey, on arrival and after a battle, so a new world map resumes from the last of those.
class CalendarManager final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 90;
    engine::ComponentKind kind() const override { return kKind; }

    /// Every listener hears each advance, also one that completed no whole day.
    engine::Signal<const DayChange&> signalOnDayChanged;
    /// The saved date has been read back: what shows the date reads it again. No day passes with it.
    engine::Signal<> signalOnCalendarLoaded;

    void increaseDaysBy(double amount = 1);
    void increaseAfterTravel(int tiles = 1);
    void increaseAfterFastTravel();
    void increaseAfterBattle();
    void saveCalendarDay();

    int getCurrentYear() const { return _currentYear; }
    double getCurrentDay() const { return _currentDay; }
    /// The current year and whole day.
    CalendarDate getCurrentDate() const;
    /// The days of a year, as the tuning table gives them.
    int getCalendarYear() const { return _calendarYear; }

    /// The saved record of the calendar as it stands.
    engine::Json generateSaveData() const;
    /// Takes a saved record; an empty one leaves the calendar as it is.
    void loadSaveData(const engine::Json& record);

protected:
    void onStart() override;

private:
    void readTuning();
    void log(const std::string& message) const;

    static constexpr double kDefaultYearLength = 180;
    /// The latest time of day a day can show before it is the next day.
    static constexpr double kLastHundredthOfDay = 0.99;

    int _currentYear = 1;
    double _currentDay = 1.0;
    CalendarDate _lastDayIncreased{1, 1};
    double _calendarIncrementTravel = 0;
    double _calendarIncrementBattle = 0;
    double _calendarIncrementFastTravel = 0;
    int _calendarYear = static_cast<int>(kDefaultYearLength);
    double _calendarMaxDays = kDefaultYearLength;
};

} // namespace brazemire
