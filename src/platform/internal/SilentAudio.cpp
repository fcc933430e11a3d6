/*
 * Keeps time for playbacks that nobody hears. Decoding reduces a sound to its length, play() turns
 * that length into an end time on the clock, and isPlaying() compares the two. While running, a
 * playback's end time counts; while paused, its remaining seconds do, and pauseAll() and
 * resumeAll() turn one into the other.
 */
#include "platform/internal/SilentAudio.h"

#include "platform/internal/SoundLength.h"

#include <algorithm>

namespace brazemire::platform::internal {

namespace {

constexpr double kLoudest = 2.0;

/// A sound that is never heard: its length is all there is to it.
class Duration final : public SoundData {
public:
    explicit Duration(double seconds) : _seconds(seconds) {}
    double durationSeconds() const override { return _seconds; }

private:
    double _seconds;
};

} // namespace

Result<std::shared_ptr<SoundData>> SilentAudio::decode(std::span<const std::uint8_t> bytes) {
    const Result<double> length = soundLengthSeconds(bytes);
    if (!length.ok()) {
        return Failure{length.error()};
    }
    return std::shared_ptr<SoundData>(std::make_shared<Duration>(length.value()));
}

PlaybackId SilentAudio::play(const std::shared_ptr<SoundData>& sound, bool loop, double) {
    if (!sound) {
        return 0;
    }
    // Ended playbacks are dropped only here, so isPlaying() can stay const; loops remain until
    // stopped.
    forgetEnded();
    Playback playback;
    // Both forms are set, so a sound started during a pause waits at full length until resumeAll()
    // gives it a new end.
    playback.remaining = sound->durationSeconds();
    playback.endsAt = _clock.monotonicSeconds() + playback.remaining;
    playback.loop = loop;
    _playbacks.emplace(++_lastPlayback, playback);
    return _lastPlayback;
}

void SilentAudio::setVolume(PlaybackId, double) {
    // Nothing is heard, so loudness changes nothing that can be observed.
}

void SilentAudio::stop(PlaybackId playback) {
    _playbacks.erase(playback);
}

bool SilentAudio::isPlaying(PlaybackId playback) const {
    const auto found = _playbacks.find(playback);
    return found != _playbacks.end() && !hasEnded(found->second);
}

void SilentAudio::setMasterVolume(double volume) {
    _master = std::clamp(volume, 0.0, kLoudest);
}

void SilentAudio::pauseAll() {
    // A second pass would measure from the old end times and eat into the seconds already held.
    if (_paused) {
        return;
    }
    _paused = true;
    const double now = _clock.monotonicSeconds();
    for (auto& [id, playback] : _playbacks) {
        // Ten seconds started at 100 and paused at 104 leave 6; resumed at 150, they end at 156.
        playback.remaining = std::max(playback.endsAt - now, 0.0);
    }
}

void SilentAudio::resumeAll() {
    if (!_paused) {
        return;
    }
    _paused = false;
    const double now = _clock.monotonicSeconds();
    for (auto& [id, playback] : _playbacks) {
        playback.endsAt = now + playback.remaining;
    }
}

bool SilentAudio::hasEnded(const Playback& playback) const {
    if (playback.loop) {
        return false;
    }
    return _paused ? playback.remaining <= 0 : _clock.monotonicSeconds() >= playback.endsAt;
}

void SilentAudio::forgetEnded() {
    std::erase_if(_playbacks, [this](const auto& entry) { return hasEnded(entry.second); });
}

} // namespace brazemire::platform::internal
