#include "platform/internal/MixerAudio.h"

#include <algorithm>
#include <cmath>

namespace brazemire::platform::internal {

namespace {

constexpr double kLoudest = 2.0;
constexpr int kFullChannelVolume = MIX_MAX_VOLUME;

void gainEffect(int, void* stream, int length, void* gain) {
    const float scale = static_cast<std::atomic<float>*>(gain)->load(std::memory_order_relaxed);
    MixerAudio::applyGain({static_cast<Sint16*>(stream), static_cast<std::size_t>(length) / sizeof(Sint16)}, scale);
}

} // namespace

MixerAudio::MixerAudio(std::shared_ptr<MixerDevice> device) : _device(std::move(device)) {
    Mix_AllocateChannels(kChannels);
}

MixerAudio::~MixerAudio() {
    Mix_HaltChannel(-1);
}

void MixerAudio::applyGain(std::span<Sint16> samples, float gain) {
    if (gain == 1.0f) {
        return;
    }
    for (Sint16& sample : samples) {
        const float scaled = std::nearbyint(static_cast<float>(sample) * gain);
        sample = static_cast<Sint16>(std::clamp(scaled, -32768.0f, 32767.0f));
    }
}

Result<std::shared_ptr<SoundData>> MixerAudio::decode(std::span<const std::uint8_t> bytes) {
    return _device->decode(bytes);
}

PlaybackId MixerAudio::play(const std::shared_ptr<SoundData>& sound, bool loop, double volume) {
    const auto* mixerSound = dynamic_cast<const MixerSound*>(sound.get());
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
        Mix_UnregisterAllEffects(index);
        return 0;
    }
    if (_paused) {
        Mix_Pause(index);
    }
    channel.playback = ++_lastPlayback;
    channel.sound = sound;
    return channel.playback;
}

void MixerAudio::setVolume(PlaybackId playback, double volume) {
    if (const int index = channelOf(playback); index >= 0) {
        Channel& channel = _channels[static_cast<std::size_t>(index)];
        channel.volume = std::clamp(volume, 0.0, kLoudest);
        updateGain(channel);
    }
}

void MixerAudio::stop(PlaybackId playback) {
    if (const int index = channelOf(playback); index >= 0) {
        Mix_HaltChannel(index);
        _channels[static_cast<std::size_t>(index)].sound.reset();
    }
}

bool MixerAudio::isPlaying(PlaybackId playback) const {
    return channelOf(playback) >= 0;
}

void MixerAudio::setMasterVolume(double volume) {
    _master = std::clamp(volume, 0.0, kLoudest);
    for (Channel& channel : _channels) {
        updateGain(channel);
    }
}

void MixerAudio::pauseAll() {
    _paused = true;
    Mix_Pause(-1);
}

void MixerAudio::resumeAll() {
    _paused = false;
    Mix_Resume(-1);
}

int MixerAudio::channelOf(PlaybackId playback) const {
    if (playback == 0) {
        return -1;
    }
    for (int index = 0; index < kChannels; ++index) {
        if (_channels[static_cast<std::size_t>(index)].playback == playback) {
            return Mix_Playing(index) ? index : -1;
        }
    }
    return -1;
}

int MixerAudio::freeChannel() const {
    for (int index = 0; index < kChannels; ++index) {
        if (!Mix_Playing(index)) {
            return index;
        }
    }
    return -1;
}

void MixerAudio::updateGain(Channel& channel) {
    const double gain = channel.volume * _master;
    channel.gain.store(static_cast<float>(gain), std::memory_order_relaxed);
    // Without the effect, the channel's own volume carries what it can: up to 1.
    const double channelVolume = _device->samplesAre16Bit() ? 1.0 : std::min(gain, 1.0);
    const auto index = static_cast<int>(&channel - _channels.data());
    Mix_Volume(index, static_cast<int>(std::lround(channelVolume * kFullChannelVolume)));
}

} // namespace brazemire::platform::internal
