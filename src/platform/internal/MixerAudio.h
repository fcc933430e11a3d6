#pragma once

#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/internal/MixerDevice.h"
#include "platform/internal/SoundStream.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace brazemire::platform::internal {

/// Mixes through SDL's sound when it was started (`sound` may be null) and a mixer opens on it, heard when
/// `audible`; else plays silently on `clock`.
std::unique_ptr<Audio> createAudio(const Clock& clock, std::shared_ptr<const SdlSubsystem> sound, bool audible);

/// Plays sounds through SDL_mixer, one playback a mixer channel. Volumes above 1 really amplify: each channel
/// runs an effect that scales its samples by the playback's volume times the master volume, clipping at the
/// sample range. Streamed sounds (music) are decoded as they play and mixed in beneath the channels, through the
/// mixer's music hook, with the same gain.
class MixerAudio final : public Audio {
public:
    explicit MixerAudio(std::shared_ptr<MixerDevice> device);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    Result<std::shared_ptr<SoundData>> decode(std::span<const std::uint8_t> bytes) override;
    PlaybackId play(const std::shared_ptr<SoundData>& sound, bool loop, double volume) override;
    void setVolume(PlaybackId playback, double volume) override;
    void stop(PlaybackId playback) override;
    bool isPlaying(PlaybackId playback) const override;
    void setMasterVolume(double volume) override;
    double masterVolume() const override { return _master; }
    void pauseAll() override;
    void resumeAll() override;
    bool audible() const override { return _device->audible(); }

    /// Scales signed 16-bit samples in place, clipping what would overflow.
    static void applyGain(std::span<Sint16> samples, float gain);

private:
    static constexpr int kChannels = 32;

    struct Channel {
        PlaybackId playback = 0;
        double volume = 1;
        std::shared_ptr<SoundData> sound; ///< kept while it plays, whoever else lets it go
        std::atomic<float> gain = 1.0f;
    };

    /// A playback of a streamed sound. Only the mixer's thread reads its decoder, under the streams' lock.
    struct Stream {
        PlaybackId playback = 0;
        double volume = 1;
        float gain = 1.0f;
        std::unique_ptr<SoundStream> decoder;
    };

    PlaybackId playStreamed(std::shared_ptr<const StreamedSound> sound, bool loop, double volume);
    int channelOf(PlaybackId playback) const;
    int freeChannel() const;
    void updateGain(Channel& channel);
    float gainOf(double volume) const;
    /// Mixes every streamed playback into the mixer's output, on the mixer's thread.
    static void mixStreams(void* self, Uint8* output, int length);
    void mixStreams(std::span<std::uint8_t> output);

    std::shared_ptr<MixerDevice> _device;
    std::array<Channel, kChannels> _channels;
    PlaybackId _lastPlayback = 0;
    double _master = 1;
    bool _paused = false;

    mutable std::mutex _streamsMutex;
    std::vector<Stream> _streams;
    bool _streamsPaused = false;
    std::vector<std::uint8_t> _streamed; ///< the mixer's thread's own, one stream's piece at a time
};

} // namespace brazemire::platform::internal
