#pragma once

#include "brazemire/data/typedefs/MapCoordinate.h"
#include "engine/Component.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::engine {
class ScriptRunner;
}

namespace brazemire {

class LocationLookup;
class MusicRecords;

/// Plays the world map's music by region: the country with the most locations round the player picks a pool
/// of titles, and a random one of them, not the one just played, cross-fades in. A region change is looked
/// at on every cell, no sooner than 30 s after a pick; the same region is given a new title 300 s after it.
/// The titles each pick chose from are saved, so the next visit to the map loads their music packs.
class WorldMapBGMManager final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 95;
    engine::ComponentKind kind() const override { return kKind; }

    using Pool = std::vector<std::string>;

    /// Cells in each direction that count towards the region.
    static constexpr int kRegionRadius = 10;
    static constexpr double kRegionChangeGuardSeconds = 30;
    static constexpr double kTimedSwitchSeconds = 300;
    static constexpr double kCrossFadeSeconds = 1;
    static constexpr const char* kVolumeKey = "overallBGMVolume";
    static constexpr double kFallbackVolume = 0.3;
    static constexpr const char* kTrackPrefix = "audio/bgm/Brazemire - ";
    /// The theme that plays wherever no regional track can.
    static constexpr const char* kFlyingTrack = "audio/bgm/Brazemire - Flying";

    WorldMapBGMManager(const MapCoordinate& playerCoordinateOnStartup, std::weak_ptr<LocationLookup> locationManager,
                       std::shared_ptr<const MusicRecords> musicRecords);

    void onPlayerReachedNewTile(const MapCoordinate& cell);
    /// The country with the most locations within the region's radius; of two with as many, the one that got
    /// there later in the table's order. None where there is no location.
    std::optional<std::string> getDominantCountry(const MapCoordinate& cell) const;
    void playRandomMusic();
    void switchToNewTrack() { playRandomMusic(); }
    /// Same length and as many matching pairs of titles as the first has titles.
    static bool arePoolsEqual(const Pool& a, const Pool& b);
    void saveMusicPool(const Pool& pool);

    /// The track a title names; titles without a regional track of their own name the flying theme.
    static std::string trackPathForTitle(const std::optional<std::string>& title);
    /// The music packs that hold the tracks of these titles, once each, in the titles' order; titles without
    /// a regional track need none, since the flying theme ships with the map.
    static std::vector<std::string> musicPacksForTitles(const Pool& titles);

    const std::optional<std::string>& get_currentCountry() const { return _currentCountry; }
    const std::optional<Pool>& get_previousMusicPool() const { return _previousMusicPool; }
    const std::optional<std::string>& get_previouslyPlayed() const { return _previouslyPlayed; }
    double get_countdownCount() const { return _countdownCount; }

protected:
    void onStart() override;
    void onUpdate(double elapsedSeconds) override;

private:
    std::optional<Pool> poolOfCurrentCountry() const;
    std::string playableTrack(const std::optional<std::string>& title);
    double volume();
    void logToOverlay(const std::string& line);
    void scheduleTimedSwitch();

    MapCoordinate _playerCoordinateOnStartup;
    std::weak_ptr<LocationLookup> _locationManager;
    std::shared_ptr<const MusicRecords> _musicRecords;
    std::optional<std::string> _currentCountry;
    std::optional<Pool> _previousMusicPool;
    std::optional<std::string> _previouslyPlayed;
    double _countdownCount = kRegionChangeGuardSeconds;
    std::shared_ptr<engine::ScriptRunner> _switcherScript;
};

} // namespace brazemire
