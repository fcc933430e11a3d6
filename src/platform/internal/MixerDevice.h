#pragma once

#include "platform/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <memory>

namespace brazemire::platform::internal {

/// A sound decoded into the mixer's own format.
class MixerSound final : public SoundData {
public:
    MixerSound(Mix_Chunk* chunk, double durationSeconds) : _chunk(chunk), _duration(durationSeconds) {}
    ~MixerSound() override { Mix_FreeChunk(_chunk); }
    MixerSound(const MixerSound&) = delete;
    MixerSound& operator=(const MixerSound&) = delete;

    double durationSeconds() const override { return _duration; }
    Mix_Chunk* chunk() const { return _chunk; }

private:
    Mix_Chunk* _chunk;
    double _duration;
};

/// The process's mixer, opened on a real output or on SDL's silent driver, which still decodes sounds.
class MixerDevice {
public:
    /// A real output when asked for and one opens; else the silent one; null when not even that opens.
    static std::shared_ptr<MixerDevice> open(bool wantAudible);

    MixerDevice(bool audible, int frequency, Uint16 format, int channels)
        : _audible(audible), _frequency(frequency), _format(format), _channels(channels) {}
    ~MixerDevice();
    MixerDevice(const MixerDevice&) = delete;
    MixerDevice& operator=(const MixerDevice&) = delete;

    bool audible() const { return _audible; }
    /// Whether samples are signed 16-bit in the machine's byte order, the one format the gain effect knows.
    bool samplesAre16Bit() const { return _format == AUDIO_S16SYS; }
    Result<std::shared_ptr<SoundData>> decode(std::span<const std::uint8_t> bytes) const;

private:
    bool _audible;
    int _frequency;
    Uint16 _format;
    int _channels;
};

} // namespace brazemire::platform::internal
