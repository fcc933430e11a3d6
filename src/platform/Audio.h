#pragma once

#include "platform/Result.h"

#include <cstdint>
#include <memory>
#include <span>

namespace brazemire::platform {

/// A decoded sound, ready to play any number of times at once.
class SoundData {
public:
    virtual ~SoundData() = default;
    virtual double durationSeconds() const = 0;
};

/// Identifies one playback; 0 is none.
using PlaybackId = std::uint64_t;

/// Plays sounds. Every call runs on the game's thread; a playback that has ended is simply gone.
class Audio {
public:
    virtual ~Audio() = default;

    /// Decodes MP3 or WAV bytes. Safe to call from any thread.
    virtual Result<std::shared_ptr<SoundData>> decode(std::span<const std::uint8_t> bytes) = 0;

    /// Starts a playback; volume runs from 0 to 2, where 1 is the sound as recorded.
    virtual PlaybackId play(const std::shared_ptr<SoundData>& sound, bool loop, double volume) = 0;
    virtual void setVolume(PlaybackId playback, double volume) = 0;
    virtual void stop(PlaybackId playback) = 0;
    virtual bool isPlaying(PlaybackId playback) const = 0;

    /// Scales every playback; 0 mutes.
    virtual void setMasterVolume(double volume) = 0;
    virtual double masterVolume() const = 0;
    /// Holds every playback where it is, while the application is hidden, and lets them go on.
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;

    /// Whether sound is really heard; false when no device could be opened and the game plays silently.
    virtual bool audible() const = 0;
};

} // namespace brazemire::platform
