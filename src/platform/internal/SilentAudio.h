#pragma once

#include "platform/Audio.h"
#include "platform/Clock.h"

#include <map>
#include <memory>

namespace brazemire::platform::internal {

/// Plays nothing, yet keeps time as if it did: a playback lasts its sound's duration on the given clock, and
/// pausing holds it. A sound's length is read from its bytes, the same as the mixer's decoding would give, with
/// no sound driver at all; bytes that are no sound still fail.
class SilentAudio final : public Audio {
public:
    explicit SilentAudio(const Clock& clock) : _clock(clock) {}

    Result<std::shared_ptr<SoundData>> decode(std::span<const std::uint8_t> bytes) override;
    PlaybackId play(const std::shared_ptr<SoundData>& sound, bool loop, double volume) override;
    void setVolume(PlaybackId playback, double volume) override;
    void stop(PlaybackId playback) override;
    bool isPlaying(PlaybackId playback) const override;
    void setMasterVolume(double volume) override;
    double masterVolume() const override { return _master; }
    void pauseAll() override;
    void resumeAll() override;
    bool audible() const override { return false; }

private:
    struct Playback {
        double endsAt = 0;    ///< on the clock, while not paused
        double remaining = 0; ///< seconds left, kept while paused
        bool loop = false;
    };

    bool hasEnded(const Playback& playback) const;
    void forgetEnded();

    const Clock& _clock;
    std::map<PlaybackId, Playback> _playbacks;
    PlaybackId _lastPlayback = 0;
    double _master = 1;
    bool _paused = false;
};

} // namespace brazemire::platform::internal
