#pragma once

#include "engine/Component.h"
#include "engine/Json.h"
#include "engine/Signal.h"

#include <memory>
#include <string>

namespace brazemire {

class CalendarManager;
class CompetitionRecords;
class VedozLocation;
class VedozLocationRecords;
class VedozSearchHost;
struct DayChange;

/// The hunt for the villain. A won hide-out battle starts it: his airship waits at a hide-out drawn at random
/// while a countdown of days runs. Reaching the airship and tapping it offers the final fight; when the days
/// run out first, he escapes and the papers say so. The search is saved at every change and picked up again
/// by every world map.
class VedozSearchManager final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 57;
    engine::ComponentKind kind() const override { return kKind; }

    /// How far from the vehicle, in cells either way, the airship can be hailed.
    static constexpr int kHailingDistance = 2;
    static constexpr double kNoticeDelaySeconds = 0.25;
    static constexpr double kNoticeSeconds = 0.7;
    static constexpr double kAirshipFadeSeconds = 0.25;
    static constexpr const char* kEscapeNews = "vedoz_escape";

    /// Listens to the calendar at once: the search counts down after the meter has ticked.
    VedozSearchManager(std::weak_ptr<VedozSearchHost> worldMapScene,
                       std::shared_ptr<const VedozLocationRecords> hideOuts, CalendarManager& calendar);
    ~VedozSearchManager() override;

    /// A search started, or a saved one was picked up.
    engine::Signal<> signalOnCountdownStarted;
    /// The days left, after each step of the countdown.
    engine::Signal<int> signalOnCountedDown;
    /// The search ended: an escape, the villain beaten, or play going on after the win.
    engine::Signal<> signalOnCountdownEnded;

    /// The competitions to find the final fights in, instead of the run's.
    void setCompetitionRecords(std::shared_ptr<const CompetitionRecords> records) {
        _competitions = std::move(records);
    }

    void startVedozSearch(bool showLastSeen = true);
    void endVedozSearch();
    /// A tap on the hide-out's cell while the vehicle stands on the given cell.
    void onTileClicked(int column, int row, int vehicleColumn, int vehicleRow);
    bool isVedozShipOnTile(int column, int row) const;
    void onDayChanged(const DayChange& change);

    bool getHasVedozSearchStarted() const { return _hasVedozSearchStarted; }
    int getCurrentCountdownCount() const { return _currentCountdownCount; }
    const std::shared_ptr<VedozLocation>& getVedozLocation() const { return _vedozLocation; }

    engine::Json generateSaveData() const;
    /// Picks a saved search up; an empty record leaves the search as it is.
    void loadSaveData(const engine::Json& record);

protected:
    void onStart() override;

private:
    void startCountdown();
    void spawnVedozAirship();
    void removeVedozAirship();
    void showLastSeenScene();
    void onFightAccepted();
    void saveVedozSearchStatus();
    void loadVedozSearchStatus();
    void later(double seconds, void (*step)(VedozSearchManager&));
    std::shared_ptr<const CompetitionRecords> competitions() const;
    void log(const std::string& message) const;

    static constexpr int kDefaultCountdownStartCount = 60;

    bool _hasVedozSearchStarted = false;
    int _currentCountdownCount = 0;
    int _countdownStartCount = kDefaultCountdownStartCount;
    std::shared_ptr<VedozLocation> _vedozLocation;
    std::shared_ptr<engine::Entity> _vedozMapObject;
    std::weak_ptr<VedozSearchHost> _worldMapScene;
    std::shared_ptr<const VedozLocationRecords> _vedozLocationRecords;
    std::shared_ptr<const CompetitionRecords> _competitions;
    /// Set once the search changed, so that a late answer of the store does not undo it.
    bool _hasChangedSinceStart = false;
};

} // namespace brazemire
