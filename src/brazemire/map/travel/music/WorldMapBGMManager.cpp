/*
 * Chooses the world map's music from the country that dominates the cells round the player and
 * cross-fades to it. Start-up, a region change and a delayed call all end in playRandomMusic,
 * which reads _currentCountry, so that field has to be set before the call. A pick goes from the
 * country's pool to the candidates, then to a title and a track path, and the flying theme steps
 * in where one of these is missing. A completed pick restarts both the guard that onUpdate counts
 * down and the delayed switch.
 */
#include "brazemire/map/travel/music/WorldMapBGMManager.h"

#include "brazemire/audio/BGMPlayer.h"
#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/records/MusicRecords.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/map/travel/LocationLookup.h"
#include "brazemire/map/travel/MapLocationInfo.h"
#include "engine/Entity.h"
#include "engine/Json.h"
#include "engine/Random.h"
#include "engine/RuntimeServices.h"
#include "engine/ScriptRunner.h"
#include "gantrel/debug/Debug.h"
#include "gantrel/debug/DebugOverlay.h"
#include "gantrel/utils/MiscUtils.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

namespace brazemire {
namespace {

struct RegionalTrack {
    const char* title;
    const char* pack;
};

/// The titles with a track of their own, each in a music pack of its own.
constexpr std::array<RegionalTrack, 4> kRegionalTracks{
    {{"Asia", "bgm_asia"}, {"Europe", "bgm_europe"}, {"Latin", "bgm_latin"}, {"Tropical", "bgm_tropical"}}};

// The pointer leads into the constant table, so it stays valid for the whole run; null means the
// title has no track of its own.
const RegionalTrack* regionalTrackOf(const std::string& title) {
    const auto found = std::find_if(kRegionalTracks.begin(), kRegionalTracks.end(),
                                    [&title](const RegionalTrack& track) { return title == track.title; });
    return found != kRegionalTracks.end() ? &*found : nullptr;
}

// Two titles give "[Asia,Europe]" and an empty pool gives "[]".
std::string bracketed(const WorldMapBGMManager::Pool& titles) {
    std::string text = "[";
    for (std::size_t index = 0; index < titles.size(); ++index) {
        text += (index > 0 ? "," : "") + titles[index];
    }
    return text + "]";
}

} // namespace

WorldMapBGMManager::WorldMapBGMManager(const MapCoordinate& playerCoordinateOnStartup,
                                       std::weak_ptr<LocationLookup> locationManager,
                                       std::shared_ptr<const MusicRecords> musicRecords)
    : _playerCoordinateOnStartup(playerCoordinateOnStartup), _locationManager(std::move(locationManager)),
      _musicRecords(std::move(musicRecords)) {}

void WorldMapBGMManager::onStart() {
    _currentCountry = getDominantCountry(_playerCoordinateOnStartup);
    playRandomMusic();
}

void WorldMapBGMManager::onUpdate(double elapsedSeconds) {
    if (_countdownCount > 0) {
        _countdownCount = std::max(0.0, _countdownCount - elapsedSeconds);
    }
}

void WorldMapBGMManager::onPlayerReachedNewTile(const MapCoordinate& cell) {
    const auto region = getDominantCountry(cell);
    // While the guard runs, _currentCountry keeps its old value, so a change is put off rather
    // than lost: the first cell reached after the guard ends is compared again. Having no country
    // also counts as a region, and moving into it leads to the flying theme.
    if (region == _currentCountry || _countdownCount > 0) {
        return;
    }
    _currentCountry = region;
    playRandomMusic();
}

std::optional<std::string> WorldMapBGMManager::getDominantCountry(const MapCoordinate& cell) const {
    const auto lookup = _locationManager.lock();
    std::map<std::string, int> counts;
    std::optional<std::string> best;
    int bestCount = 0;
    if (lookup) {
        for (const auto& location : lookup->getSurroondingLocations(cell, kRegionRadius)) {
            const auto country = location ? location->getCountry() : std::nullopt;
            if (!country) {
                continue;
            }
            const int count = ++counts[*country];
            // The comparison includes equality, so a tie goes to the country that reaches the
            // count last. For locations in A, B, B, A, B leads with two until the final A also
            // makes two and takes over.
            if (count >= bestCount) {
                bestCount = count;
                best = country;
            }
        }
    }
    if (!best) {
        gantrel::Debug::logWarning("Dominant country should never be null or empty!");
    }
    return best;
}

std::optional<WorldMapBGMManager::Pool> WorldMapBGMManager::poolOfCurrentCountry() const {
    // No country, no records or no entry for the country all give none, which playRandomMusic
    // treats as an empty list of candidates.
    if (!_currentCountry || !_musicRecords) {
        return std::nullopt;
    }
    const auto* pool = _musicRecords->getMusicPoolForCountry(*_currentCountry);
    return pool != nullptr ? *pool : std::nullopt;
}

void WorldMapBGMManager::playRandomMusic() {
    const auto pool = poolOfCurrentCountry();
    if (pool && _previousMusicPool && arePoolsEqual(*pool, *_previousMusicPool)) {
        return;
    }
    Pool candidates = pool.value_or(Pool{});
    // Taking out the last title prevents an immediate repeat. If it was the only candidate,
    // nothing is chosen and the flying theme plays.
    if (_previouslyPlayed) {
        if (const auto played = std::find(candidates.begin(), candidates.end(), *_previouslyPlayed);
            played != candidates.end()) {
            candidates.erase(played);
        }
    }
    std::optional<std::string> chosen;
    auto* at = entityPointer();
    if (!candidates.empty()) {
        auto services = at != nullptr ? engine::getRootComponent<engine::RuntimeServices>(*at) : nullptr;
        // The list is not empty here, so the bound is at least 1; without the runtime services the
        // first candidate is taken.
        const int index = services ? services->random().below(static_cast<int>(candidates.size())) : 0;
        chosen = candidates[static_cast<std::size_t>(index)];
    }
    _previousMusicPool = candidates;
    _previouslyPlayed = chosen;
    logToOverlay("WorldMapBGMManager: Saving the music pool " + bracketed(candidates));
    saveMusicPool(candidates);

    const std::string track = playableTrack(chosen);
    // Without a music player the pick still counts: it has been remembered and saved, and the
    // timer and guard start as usual.
    if (auto music = at != nullptr ? engine::getRootComponent<BGMPlayer>(*at) : nullptr) {
        music->crossFadeTo(track, volume(), kCrossFadeSeconds);
    }
    scheduleTimedSwitch();
    _countdownCount = kRegionChangeGuardSeconds;
}

std::string WorldMapBGMManager::playableTrack(const std::optional<std::string>& title) {
    std::string track = trackPathForTitle(title);
    auto* at = entityPointer();
    auto music = at != nullptr ? engine::getRootComponent<BGMPlayer>(*at) : nullptr;
    // The flying theme is returned without asking the player, which makes it the end of the
    // fallback. A regional track needs a player that says it can play it.
    if (track == kFlyingTrack || (music && music->canPlayBGM(track))) {
        return track;
    }
    logToOverlay("WorldMapBGMManager: Could not play audioString " + track + " defaulting to the FLYING theme");
    return kFlyingTrack;
}

double WorldMapBGMManager::volume() {
    const engine::Json configured = GlobalConfig::getConfigFor(kVolumeKey, entityPointer());
    return configured.isNumber() ? configured.number() : kFallbackVolume;
}

void WorldMapBGMManager::scheduleTimedSwitch() {
    // Stopping the earlier call keeps one switch pending at a time; otherwise a region change
    // would leave the old timer running beside the new one.
    if (_switcherScript) {
        _switcherScript->stopAll();
    }
    // The delayed call holds only a weak reference, so waiting for it does not keep the manager
    // alive.
    std::weak_ptr<WorldMapBGMManager> self = std::static_pointer_cast<WorldMapBGMManager>(shared_from_this());
    _switcherScript = gantrel::MiscUtils::callWithDelay(
        entityPointer(),
        [self] {
            if (auto manager = self.lock()) {
                manager->switchToNewTrack();
            }
        },
        kTimedSwitchSeconds);
}

bool WorldMapBGMManager::arePoolsEqual(const Pool& a, const Pool& b) {
    if (a.size() != b.size()) {
        return false;
    }
    // With no title repeated, order does not matter: Asia, Europe against Europe, Asia gives one
    // match for each title, two in all, which equals the size.
    std::size_t matches = 0;
    for (const auto& x : a) {
        matches += static_cast<std::size_t>(std::count(b.begin(), b.end(), x));
    }
    return matches == a.size();
}

void WorldMapBGMManager::saveMusicPool(const Pool& pool) {
    auto* at = entityPointer();
    auto save = at != nullptr ? engine::getRootComponent<SaveManager>(*at) : nullptr;
    if (!save) {
        return;
    }
    engine::Json titles = engine::Json::array();
    for (const auto& title : pool) {
        titles.push(title);
    }
    save->saveBGMMusicPool(titles);
}

void WorldMapBGMManager::logToOverlay(const std::string& line) {
    auto* at = entityPointer();
    if (auto overlay = at != nullptr ? engine::getRootComponent<gantrel::DebugOverlay>(*at) : nullptr) {
        overlay->log(line);
    }
}

std::string WorldMapBGMManager::trackPathForTitle(const std::optional<std::string>& title) {
    if (title && regionalTrackOf(*title) != nullptr) {
        return kTrackPrefix + *title;
    }
    return kFlyingTrack;
}

std::vector<std::string> WorldMapBGMManager::musicPacksForTitles(const Pool& titles) {
    std::vector<std::string> packs;
    for (const auto& title : titles) {
        const auto* track = regionalTrackOf(title);
        // Latin, a title without a track, and Latin again give just "bgm_latin".
        if (track != nullptr && std::find(packs.begin(), packs.end(), track->pack) == packs.end()) {
            packs.emplace_back(track->pack);
        }
    }
    return packs;
}

} // namespace brazemire
