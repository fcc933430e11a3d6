/*
 * Plays whole sounds on mixer channels and streamed ones through the mixer's music hook, or falls
 * back to silent playback when no device opens. Both kinds draw their ids from one counter, so
 * calls that take an id search the streams first and then the channels. The mixer's callbacks run
 * beside the callers: a channel's gain reaches them through an atomic, while the list of streams,
 * their gains and their pause flag are guarded by a mutex.
 */
#include "platform/internal/MixerAudio.h"

#include "platform/internal/SilentAudio.h"

#include <algorithm>
#include <cmath>

namespace brazemire::platform::internal {

namespace {

// Caps a playback's volume and the master volume separately, so their product can reach 4.
constexpr double kLoudest = 2.0;
constexpr int kFullChannelVolume = MIX_MAX_VOLUME;

void gainEffect(int, void* stream, int length, void* gain) {
    // Relaxed order is enough, as the gain is a lone number that no other data depends on.
    const float scale = static_cast<std::atomic<float>*>(gain)->load(std::memory_order_relaxed);
    MixerAudio::applyGain({static_cast<Sint16*>(stream), static_cast<std::size_t>(length) / sizeof(Sint16)}, scale);
}

} // namespace

std::unique_ptr<Audio> createAudio(const Clock& clock, std::shared_ptr<const SdlSubsystem> sound, bool audible) {
    if (auto device = MixerDevice::open(std::move(sound), audible)) {
        return std::make_unique<MixerAudio>(std::move(device));
    }
    return std::make_unique<SilentAudio>(clock);
}

MixerAudio::MixerAudio(std::shared_ptr<MixerDevice> device) : _device(std::move(device)) {
    Mix_AllocateChannels(kChannels);
    // The hook keeps a bare pointer to this object, which must stay at its address until the
    // destructor takes the hook off.
    Mix_HookMusic(&MixerAudio::mixStreams, this);
}

MixerAudio::~MixerAudio() {
    // The mixer takes its lock to change the hook, so no mixing of ours is under way once this returns.
    Mix_HookMusic(nullptr, nullptr);
    // Playing channels still read the gains and sounds held in this object, so they must stop
    // before its members are destroyed.
    Mix_HaltChannel(-1);
}

void MixerAudio::applyGain(std::span<Sint16> samples, float gain) {
    if (gain == 1.0f) {
        return;
    }
    for (Sint16& sample : samples) {
        // Scaled as a float and clamped before narrowing, so loud samples flatten instead of
        // wrapping round: 20000 at gain 2 becomes 32767, not a negative value.
        const float scaled = std::nearbyint(static_cast<float>(sample) * gain);
        sample = static_cast<Sint16>(std::clamp(scaled, -32768.0f, 32767.0f));
    }
}

Result<std::shared_ptr<SoundData>> MixerAudio::decode(std::span<const std::uint8_t> bytes) {
    return _device->decode(bytes);
}

PlaybackId MixerAudio::play(const std::shared_ptr<SoundData>& sound, bool loop, double volume) {
    if (auto streamed = std::dynamic_pointer_cast<const StreamedSound>(sound)) {
        return playStreamed(std::move(streamed), loop, volume);
    }
    const auto* mixerSound = dynamic_cast<const MixerSound*>(sound.get());
    // With every channel busy, the new sound is refused with id 0 and no running one is cut off.
    const int index = freeChannel();
    if (!mixerSound || index < 0) {
        return 0;
    }
    Channel& channel = _channels[static_cast<std::size_t>(index)];
    channel.volume = std::clamp(volume, 0.0, kLoudest);
    updateGain(channel);
    // The effect goes on before the sound starts, so not one sample plays at the wrong loudness; SDL_mixer
    // drops a channel's effects when it stops, so it is put on anew each time.
    if (_device->samplesAre16Bit()) {
        Mix_RegisterEffect(index, gainEffect, nullptr, &channel.gain);
    }
    if (Mix_PlayChannel(index, mixerSound->chunk(), loop ? -1 : 0) < 0) {
        // An effect left behind would still be there at the channel's next sound and scale it a
        // second time.
        Mix_UnregisterAllEffects(index);
        return 0;
    }
    // Pausing reaches only channels already playing, so a sound begun during a pause is held here
    // until resumeAll().
    if (_paused) {
        Mix_Pause(index);
    }
    channel.playback = ++_lastPlayback;
    // Keeps the samples alive for the mixer. A sound that ends by itself stays held until its
    // channel is used again.
    channel.sound = sound;
    return channel.playback;
}

PlaybackId MixerAudio::playStreamed(std::shared_ptr<const StreamedSound> sound, bool loop, double volume) {
    auto decoder = std::make_unique<SoundStream>(std::move(sound), _device->format(), loop);
    // A stream with nothing to play from the start is reported like any other failure, with id 0.
    if (decoder->ended()) {
        return 0;
    }
    Stream stream;
    stream.playback = ++_lastPlayback;
    stream.volume = std::clamp(volume, 0.0, kLoudest);
    stream.gain = gainOf(stream.volume);
    stream.decoder = std::move(decoder);
    // Declared before the lock so that it is destroyed after it, which keeps the mixer's thread
    // from waiting while decoders are freed.
    std::vector<Stream> ended;
    std::lock_guard lock(_streamsMutex);
    // Those that ended go now, on this thread; their decoders are freed once the lock is let go.
    for (auto at = _streams.begin(); at != _streams.end();) {
        if (at->decoder->ended()) {
            ended.push_back(std::move(*at));
            at = _streams.erase(at);
        } else {
            ++at;
        }
    }
    _streams.push_back(std::move(stream));
    return _lastPlayback;
}

void MixerAudio::setVolume(PlaybackId playback, double volume) {
    {
        std::lock_guard lock(_streamsMutex);
        for (Stream& stream : _streams) {
            if (stream.playback == playback) {
                stream.volume = std::clamp(volume, 0.0, kLoudest);
                stream.gain = gainOf(stream.volume);
                return;
            }
        }
    }
    if (const int index = channelOf(playback); index >= 0) {
        Channel& channel = _channels[static_cast<std::size_t>(index)];
        channel.volume = std::clamp(volume, 0.0, kLoudest);
        updateGain(channel);
    }
}

void MixerAudio::stop(PlaybackId playback) {
    // Outlives the locked block, so the decoder is freed without holding up the mixer's thread.
    std::unique_ptr<SoundStream> stopped;
    {
        std::lock_guard lock(_streamsMutex);
        const auto found = std::find_if(_streams.begin(), _streams.end(),
                                        [playback](const Stream& stream) { return stream.playback == playback; });
        if (found != _streams.end()) {
            stopped = std::move(found->decoder);
            _streams.erase(found);
            return;
        }
    }
    if (const int index = channelOf(playback); index >= 0) {
        // The channel is halted before its sound is let go, since the mixer reads the samples
        // until then.
        Mix_HaltChannel(index);
        _channels[static_cast<std::size_t>(index)].sound.reset();
    }
}

bool MixerAudio::isPlaying(PlaybackId playback) const {
    {
        std::lock_guard lock(_streamsMutex);
        for (const Stream& stream : _streams) {
            if (stream.playback == playback) {
                // An ended stream stays listed until the next streamed play, so being in the list
                // is not enough. A paused one still counts as playing.
                return !stream.decoder->ended();
            }
        }
    }
    return channelOf(playback) >= 0;
}

void MixerAudio::setMasterVolume(double volume) {
    _master = std::clamp(volume, 0.0, kLoudest);
    // Each playback keeps its own volume apart from the gain, so the master can change repeatedly
    // without the product drifting.
    for (Channel& channel : _channels) {
        updateGain(channel);
    }
    std::lock_guard lock(_streamsMutex);
    for (Stream& stream : _streams) {
        stream.gain = gainOf(stream.volume);
    }
}

void MixerAudio::pauseAll() {
    _paused = true;
    Mix_Pause(-1);
    std::lock_guard lock(_streamsMutex);
    // A second flag, because the mixer's thread reads this one under the lock while _paused
    // belongs to the callers.
    _streamsPaused = true;
}

void MixerAudio::resumeAll() {
    _paused = false;
    Mix_Resume(-1);
    std::lock_guard lock(_streamsMutex);
    _streamsPaused = false;
}

int MixerAudio::channelOf(PlaybackId playback) const {
    if (playback == 0) {
        return -1;
    }
    for (int index = 0; index < kChannels; ++index) {
        if (_channels[static_cast<std::size_t>(index)].playback == playback) {
            // A channel keeps its last id after the sound ends, so the mixer decides whether that
            // playback still runs.
            return Mix_Playing(index) ? index : -1;
        }
    }
    return -1;
}

int MixerAudio::freeChannel() const {
    for (int index = 0; index < kChannels; ++index) {
        // A paused channel counts as playing here and is not handed out.
        if (!Mix_Playing(index)) {
            return index;
        }
    }
    return -1;
}

float MixerAudio::gainOf(double volume) const {
    return static_cast<float>(volume * _master);
}

void MixerAudio::updateGain(Channel& channel) {
    const double gain = channel.volume * _master;
    channel.gain.store(gainOf(channel.volume), std::memory_order_relaxed);
    // Without the effect, the channel's own volume carries what it can: up to 1.
    const double channelVolume = _device->samplesAre16Bit() ? 1.0 : std::min(gain, 1.0);
    // The mixer's channel number is the element's place in the array, so only elements of
    // _channels may be passed in.
    const auto index = static_cast<int>(&channel - _channels.data());
    // For 16-bit samples the effect does all the scaling and this stays full. Otherwise volume 1.5
    // with master 0.5 gives 0.75, or 96 of 128.
    Mix_Volume(index, static_cast<int>(std::lround(channelVolume * kFullChannelVolume)));
}

void MixerAudio::mixStreams(void* self, Uint8* output, int length) {
    static_cast<MixerAudio*>(self)->mixStreams({output, static_cast<std::size_t>(length)});
}

void MixerAudio::mixStreams(std::span<std::uint8_t> output) {
    // Held through the decoding too, so a stream cannot be removed while it is read; callers
    // changing streams wait meanwhile.
    std::lock_guard lock(_streamsMutex);
    // Nothing is read from the decoders during a pause, so each stream goes on from where it
    // stood.
    if (_streamsPaused) {
        return;
    }
    const bool gained = _device->samplesAre16Bit();
    for (Stream& stream : _streams) {
        if (stream.decoder->ended()) {
            continue;
        }
        _streamed.resize(output.size());
        // A stream may give fewer bytes than asked, as at its end; only those given are scaled and
        // mixed, never leftovers in the buffer.
        const std::size_t given = stream.decoder->read(_streamed);
        // Mixed as a channel is: the gain on the samples, then added at full volume, clipping; a mixer in
        // another sample format can only soften.
        int volume = kFullChannelVolume;
        if (gained) {
            applyGain({reinterpret_cast<Sint16*>(_streamed.data()), given / sizeof(Sint16)}, stream.gain);
        } else {
            volume = static_cast<int>(std::lround(std::min(stream.gain, 1.0f) * kFullChannelVolume));
        }
        // Adds to what the output already holds, so several streams sound together.
        SDL_MixAudioFormat(output.data(), _streamed.data(), _device->format().format, static_cast<Uint32>(given),
                           volume);
    }
}

} // namespace brazemire::platform::internal
