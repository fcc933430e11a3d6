/*
 * Keeps the game's date as a year and a fractional day, and moves it on after travel, fast travel
 * and battles. Those three entry points feed increaseDaysBy, which rolls the year, counts whole
 * days passed and signals the change. Tuning is read at start, before the saved record is
 * requested, because loading limits the days to the tuned year length. Advancing the date does not
 * itself write a save; saveCalendarDay does that.
 */
#include "brazemire/managers/CalendarManager.h"

#include "brazemire/config/GlobalConfig.h"
#include "brazemire/managers/SaveManager.h"
#include "engine/Entity.h"
#include "engine/Numbers.h"
#include "gantrel/debug/DebugOverlay.h"
#include "gantrel/utils/MathUtils.h"

#include <algorithm>
#include <cmath>

namespace brazemire {

void CalendarManager::onStart() {
    readTuning();
    engine::Entity* own = entityPointer();
    auto saves = own != nullptr ? engine::getRootComponent<SaveManager>(*own) : nullptr;
    if (!saves) {
        return;
    }
    // A weak pointer lets the callback outlive this component without keeping it alive; a record
    // that arrives too late is ignored.
    std::weak_ptr<CalendarManager> self = std::static_pointer_cast<CalendarManager>(shared_from_this());
    saves->loadCalendarDay(*this, [self](const engine::Json& record) {
        if (auto alive = self.lock()) {
            alive->loadSaveData(record);
        }
    });
}

void CalendarManager::readTuning() {
    engine::Entity* own = entityPointer();
    _calendarIncrementTravel = GlobalConfig::getConfigFor("calendarIncrementTravel", own).number();
    _calendarIncrementBattle = GlobalConfig::getConfigFor("calendarIncrementBattle", own).number();
    _calendarIncrementFastTravel = GlobalConfig::getConfigFor("calendarIncrementFastTravel", own).number();
    // A year of no days would roll over on every step.
    const int yearLength = GlobalConfig::getInt("calendarYear", own);
    // A positive length also keeps the lower bound of the clamps in loadSaveData from exceeding
    // the upper one, which std::clamp requires.
    _calendarYear = yearLength > 0 ? yearLength : static_cast<int>(kDefaultYearLength);
    _calendarMaxDays = _calendarYear;
}

void CalendarManager::increaseDaysBy(double amount) {
    _currentDay += amount;
    // Repeated tenths drift; two decimals keep ten cells exactly one day.
    _currentDay = gantrel::MathUtils::roundPrecision(_currentDay, 2);
    // The last day lasts through its fractions, so the year does not roll as soon as the day
    // passes _calendarMaxDays. One call rolls at most one year.
    if (_currentDay > _calendarMaxDays + kLastHundredthOfDay) {
        _currentDay -= _calendarMaxDays;
        _currentDay = gantrel::MathUtils::roundPrecision(_currentDay, 2);
        ++_currentYear;
    }
    // Days are counted from the last whole day recorded, not from this step alone, so small steps
    // add up. From day 3 recorded and 3.9 current, a step of 0.2 gives 4.1, and floor(4.1 - 3) is
    // 1. Across a 30-day year, day 30 of year 1 to day 1.5 of year 2 gives floor(30 + 1.5 - 30),
    // also 1.
    const auto passed = static_cast<int>(
        std::floor((_currentYear - _lastDayIncreased.year) * _calendarMaxDays + _currentDay - _lastDayIncreased.day));
    if (passed >= 1) {
        _lastDayIncreased = CalendarDate(_currentYear, static_cast<int>(std::floor(_currentDay)));
    }
    // Sent on every step, with passed at 0 when no new day was reached; the date is already
    // updated by then.
    signalOnDayChanged.emit(DayChange(_currentYear, _currentDay, passed));
    log("Increased days by " + engine::formatReal(amount) + ". Now at " + engine::formatReal(_currentDay));
}

void CalendarManager::increaseAfterTravel(int tiles) {
    increaseDaysBy(_calendarIncrementTravel * tiles);
}

void CalendarManager::increaseAfterFastTravel() {
    increaseDaysBy(_calendarIncrementFastTravel);
}

void CalendarManager::increaseAfterBattle() {
    increaseDaysBy(_calendarIncrementBattle);
}

CalendarDate CalendarManager::getCurrentDate() const {
    return CalendarDate(_currentYear, static_cast<int>(std::floor(_currentDay)));
}

engine::Json CalendarManager::generateSaveData() const {
    engine::Json record = engine::Json::object();
    // These keys must match those read in loadSaveData. The day is stored with its fraction, so
    // progress within a day survives.
    record.set("currentYear", _currentYear);
    record.set("currentDay", _currentDay);
    record.set("lastYearIncreased", _lastDayIncreased.year);
    record.set("lastDayIncreased", _lastDayIncreased.day);
    return record;
}

void CalendarManager::loadSaveData(const engine::Json& record) {
    if (!record.isObject()) {
        return;
    }
    // A missing field falls back to the value held now, and a year below 1 becomes 1.
    _currentYear = std::max(1, static_cast<int>(record["currentYear"].integer(_currentYear)));
    // A day past the year's end (a save from a longer year, or a damaged one) is the year's last moment, so
    // the next step rolls the year over instead of leaving the calendar beyond its end for good.
    _currentDay = std::clamp(record["currentDay"].number(_currentDay), 1.0, _calendarMaxDays + kLastHundredthOfDay);
    // Clamped while still 64 bits wide, so a huge saved number cannot be cut to a wrong day by the
    // cast to int.
    const auto lastDay = record["lastDayIncreased"].integer(static_cast<std::int64_t>(_lastDayIncreased.day));
    _lastDayIncreased = CalendarDate(
        static_cast<int>(record["lastYearIncreased"].integer(_lastDayIncreased.year)),
        static_cast<int>(std::clamp<std::int64_t>(lastDay, 1, static_cast<std::int64_t>(_calendarMaxDays))));
    log("Saved calendar at year " + std::to_string(_currentYear) + ", day " + engine::formatReal(_currentDay));
    signalOnCalendarLoaded.emit();
}

void CalendarManager::saveCalendarDay() {
    log("Saved calendar at year " + std::to_string(_currentYear) + ", day " + engine::formatReal(_currentDay));
    engine::Entity* own = entityPointer();
    if (auto saves = own != nullptr ? engine::getRootComponent<SaveManager>(*own) : nullptr) {
        saves->saveCalendarDay(generateSaveData());
    }
}

void CalendarManager::log(const std::string& message) const {
    if (engine::Entity* own = entityPointer()) {
        if (auto overlay = engine::getRootComponent<gantrel::DebugOverlay>(*own)) {
            overlay->log(message);
        }
    }
}

} // namespace brazemire
