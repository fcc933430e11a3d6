#pragma once

#include "brazemire/data/typedefs/CalendarDate.h"
#include "engine/Component.h"
#include "engine/Json.h"
#include "engine/Signal.h"

#include <memory>
#include <string>

namespace brazemire::pallimo {
class SequenceHandler;
}

namespace brazemire {

class CalendarManager;
class ZazevuvedivHost;
struct DayChange;

/// The villain's meter: ten ticks, one more at every 90-day mark of the calendar's year, fewer when events
/// and battles push him back. A full meter loses the game: the lost ending starts, one at a time. Every change
/// is saved at once and announced to the meter bar; raising and lowering also show a toast and may bring the
/// newspaper.
class ZazevuvedivManager final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 55;
    engine::ComponentKind kind() const override { return kKind; }

    static constexpr int kMaxTickCount = 10;
    static constexpr double kNewsDelaySeconds = 0.25;
    static constexpr double kPopUpDelaySeconds = 0.3;
    static constexpr double kPopUpSeconds = 0.7;
    static constexpr const char* kFirstTickTutorial = "world_vedoz_firsttick";
    static constexpr const char* kIncreaseNews = "zazevuvediv_increase";
    static constexpr const char* kReduceNews = "zazevuvediv_reduce";

    explicit ZazevuvedivManager(std::weak_ptr<ZazevuvedivHost> worldMapScene);
    ~ZazevuvedivManager() override;

    /// The new count after every change, also one that the limits kept from moving.
    engine::Signal<int> signalOnTickChanged;

    void listenToCalendarManager(CalendarManager& calendar);
    void onDayChanged(const DayChange& change);
    void increaseTickBy(int amount = 1, bool triggerNews = false);
    void decreaseTickBy(int amount = 1, bool triggerNews = false);
    void setCurrentTickAmount(int count);
    void handleNewsTriggering(bool increased);

    int getCurrentTickCount() const { return _currentTickCount; }
    CalendarDate getLastDayTicked() const { return _lastDayTicked; }
    /// Whether a lost ending started by this meter is still playing.
    bool isLostEndingRunning() const;

    engine::Json generateSaveData() const;
    /// Takes a saved record as the world map loads; an empty one leaves the meter as it is.
    void loadSaveData(const engine::Json& record);

protected:
    void onStart() override;

private:
    void saveZazevuvedivStatus();
    void startLostEnding();
    void showFirstTickPopUp();
    void showNews(const char* trigger);
    void pushToast(int amount);
    void log(const std::string& message) const;
    std::weak_ptr<ZazevuvedivManager> weakSelf();

    static constexpr int kDefaultDaysToTick = 90;
    static constexpr int kDefaultYearLength = 180;

    int _currentTickCount = 0;
    CalendarDate _lastDayTicked{1, 0};
    int _daysToTick = kDefaultDaysToTick;
    int _calendarYear = kDefaultYearLength;
    std::weak_ptr<ZazevuvedivHost> _worldMapScene;
    std::weak_ptr<pallimo::SequenceHandler> _lostEnding;
};

} // namespace brazemire
