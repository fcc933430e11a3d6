#pragma once

#include "engine/Component.h"

#include <memory>
#include <vector>

namespace brazemire::platform {
class Audio;
}

namespace brazemire::engine {

class Playback;
class Sound;

/// Plays sounds, on the root: once or looped, each at a volume from 0 to 2 that can be animated, under one
/// master volume. Every playback holds where it is while the application is hidden.
class SoundMixer : public Component {
public:
    static constexpr ComponentKind kKind = kind::soundMixer;
    ComponentKind kind() const final { return kKind; }

    explicit SoundMixer(platform::Audio& audio) : _audio(audio) {}

    /// Starts a sound; null for a null sound. The mixer keeps the playback until it ends.
    std::shared_ptr<Playback> play(const std::shared_ptr<Sound>& sound, bool loop, double volume = 1);
    /// Scales every playback; 0 mutes, 1 leaves them as they are.
    void setMasterVolume(double volume);
    double masterVolume() const;
    /// Holds or lets go every playback, as the application leaves or comes back to the foreground.
    void setPaused(bool paused);
    bool isPaused() const { return _paused; }
    /// Playbacks still playing.
    std::size_t playingCount() const;

protected:
    void onUpdate(double elapsedSeconds) override;
    void onDispose() override;

private:
    platform::Audio& _audio;
    std::vector<std::shared_ptr<Playback>> _playing;
    bool _paused = false;
};

} // namespace brazemire::engine
