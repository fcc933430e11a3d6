#pragma once

#include "engine/Component.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace brazemire::engine {
class Playback;
}

namespace brazemire::gantrel {
class AudioPlayer;
}

namespace brazemire {

/// Keeps exactly one music track looping on the root and changes it with fades and cross-fades. It plays
/// through the root's AudioPlayer, so a track whose pack is not loaded leaves the music as it is.
class BGMPlayer final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 97;
    engine::ComponentKind kind() const override { return kKind; }

    static constexpr double kFullVolume = 1;
    static constexpr double kDefaultFadeSeconds = 1;

    /// Answers, on every request for a new track, whether the developer has silenced the music alone.
    using MusicMutedSwitch = std::function<bool()>;
    /// The switch is the run's debug configuration's "muteBGMOnly" unless another is handed in.
    explicit BGMPlayer(MusicMutedSwitch musicMuted = {});

    /// Loops the track at `path`. The track already playing goes on untouched; a track that cannot be found
    /// leaves the current one playing. Answers the track that plays afterwards, or null.
    std::shared_ptr<engine::Playback> loopBGM(const std::string& path, double volume = kFullVolume);
    /// Stops the music at once; the path of the stopped track is still remembered.
    void stopCurrentBGM();
    /// Fades the current track to silence; with `stopAfterwards` whatever track is current once the fade
    /// has run its time is stopped. Null when nothing plays.
    std::shared_ptr<engine::Playback> fadeOutBGM(double seconds = kDefaultFadeSeconds, bool stopAfterwards = false);
    /// Brings the current track, faded out without a stop, back to `volume`.
    void fadeInPreviousBGM(double volume = kFullVolume, double seconds = kDefaultFadeSeconds);
    /// Starts the track silent, or keeps it when it already plays, and fades it to `volume`.
    std::shared_ptr<engine::Playback> fadeInBGM(const std::string& path, double volume = kFullVolume,
                                                double seconds = kDefaultFadeSeconds);
    /// Fades the current track out over half the time, then starts `bgmPath` from its beginning and fades
    /// it in over the other half. A cross-fade to the track already playing restarts it.
    void crossFadeTo(const std::string& bgmPath, double volume, double crossFadeDuration = kDefaultFadeSeconds);
    /// Whether a loaded pack holds the track.
    bool canPlayBGM(const std::string& path);
    /// The last track loopBGM started, stopped or not.
    const std::optional<std::string>& getCurrentlyPlayingBGMPath() const { return _currentlyPlayingBGMPath; }
    /// The track playing now, or null.
    const std::shared_ptr<engine::Playback>& currentPlayback() const { return _currentlyPlayingBGM; }

protected:
    void onDispose() override;

private:
    bool isMusicMuted();
    std::shared_ptr<gantrel::AudioPlayer> audioPlayer() const;
    /// Runs `action` after `seconds` on the player's entity, unless the player is gone by then.
    void afterDelay(double seconds, std::function<void(BGMPlayer&)> action);

    MusicMutedSwitch _musicMuted;
    std::shared_ptr<engine::Playback> _currentlyPlayingBGM;
    std::optional<std::string> _currentlyPlayingBGMPath;
};

} // namespace brazemire
