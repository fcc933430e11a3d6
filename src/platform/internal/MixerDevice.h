#pragma once

#include "platform/Audio.h"
#include "platform/internal/Mp3Decoder.h"
#include "platform/internal/SdlSubsystem.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <memory>
#include <vector>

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

/// A long sound kept as its compressed bytes, decoded only as it plays.
class StreamedSound final : public SoundData {
public:
    StreamedSound(std::vector<std::uint8_t> bytes, Mp3Layout layout) : _bytes(std::move(bytes)), _layout(layout) {}

    double durationSeconds() const override {
        return static_cast<double>(_layout.frames) / static_cast<double>(_layout.frequency);
    }
    std::span<const std::uint8_t> bytes() const { return _bytes; }
    const Mp3Layout& layout() const { return _layout; }

private:
    std::vector<std::uint8_t> _bytes;
    Mp3Layout _layout;
};

/// How the mixer wants its samples.
struct MixerFormat {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
};

/// Starts SDL's sound on the machine's output, or on SDL's silent driver, which takes the mixer's samples at an
/// output's pace and plays them nowhere. It stays started while a handle lives, whether a mixer opens on it
/// or not.
std::shared_ptr<const SdlSubsystem> startSound(bool onSilentDriver);

/// The process's mixer, opened on SDL's sound as `startSound` started it, which it keeps started until the mixer
/// has closed.
class MixerDevice {
public:
    /// The mixer, heard when `audible` (on the machine's output); null when it does not open, as on a machine
    /// without an output, or when `sound` did not start.
    static std::shared_ptr<MixerDevice> open(std::shared_ptr<const SdlSubsystem> sound, bool audible);

    MixerDevice(std::shared_ptr<const SdlSubsystem> sound, bool audible, MixerFormat format)
        : _sound(std::move(sound)), _audible(audible), _format(format) {}
    ~MixerDevice();
    MixerDevice(const MixerDevice&) = delete;
    MixerDevice& operator=(const MixerDevice&) = delete;

    bool audible() const { return _audible; }
    /// Whether samples are signed 16-bit in the machine's byte order, the one format the gain effect knows.
    bool samplesAre16Bit() const { return _format.format == AUDIO_S16SYS; }
    const MixerFormat& format() const { return _format; }
    /// Decodes a short sound whole, in the mixer's format, so that it can start at any moment any number of
    /// times; a long MP3 (music) is only checked and kept compressed, to be streamed as it plays.
    Result<std::shared_ptr<SoundData>> decode(std::span<const std::uint8_t> bytes) const;

private:
    std::shared_ptr<const SdlSubsystem> _sound;
    bool _audible;
    MixerFormat _format;
};

} // namespace brazemire::platform::internal
