#pragma once

#include "platform/internal/MixerDevice.h"
#include "platform/internal/Mp3Decoder.h"
#include "platform/internal/SdlHandles.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace brazemire::platform::internal {

/// One playback of a streamed sound, decoded into the mixer's format as it plays: it holds a decoder's few
/// kilobytes, never the whole track. Each pass of a loop is decoded and converted afresh from the start, as a
/// sound decoded whole is, so a looped track plays the very samples of its decoded form, pass after pass.
class SoundStream {
public:
    SoundStream(std::shared_ptr<const StreamedSound> sound, const MixerFormat& format, bool loop);

    /// Fills `into` with what comes next; fewer bytes only once a sound that does not loop is over.
    std::size_t read(std::span<std::uint8_t> into);
    bool ended() const { return _ended; }

private:
    bool startPass();
    std::size_t readPass(std::span<std::uint8_t> into);
    std::size_t readConverted(std::span<std::uint8_t> into);

    std::shared_ptr<const StreamedSound> _sound;
    MixerFormat _format;
    bool _loop;
    bool _ended = false;
    std::unique_ptr<Mp3Decoder> _decoder;
    /// Converts rate, channels or sample format when the track's differ from the mixer's; null when they match.
    AudioStreamHandle _converter;
    bool _flushed = false;
    std::vector<std::uint8_t> _decoded;
};

} // namespace brazemire::platform::internal
