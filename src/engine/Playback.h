#pragma once

#include "engine/AnimatedValue.h"
#include "engine/Disposable.h"
#include "platform/Audio.h"

#include <memory>

namespace brazemire::engine {

class SoundMixer;

/// One playing sound. Its volume runs from 0 to 2 and may be animated; disposing it stops the sound at once.
/// A playback nobody holds plays to its end.
class Playback final : public Disposable {
public:
    Playback(platform::PlaybackId id, bool looping, double initialVolume)
        : volume(initialVolume), _id(id), _looping(looping) {}

    AnimatedValue volume;

    bool isLooping() const { return _looping; }
    /// False once it ended, was stopped or the sound could not play.
    bool isPlaying() const { return !isDisposed() && !_ended; }
    /// Stops the sound; the same as dispose().
    void stop() { dispose(); }

private:
    friend class SoundMixer;
    void onDispose() override;

    platform::PlaybackId _id;
    bool _looping;
    bool _ended = false;
    double _sentVolume = -1;
    /// The device that plays it, usable while the mixer that started it lives.
    platform::Audio* _audio = nullptr;
    std::shared_ptr<LifeToken> _mixerAlive;
};

} // namespace brazemire::engine
