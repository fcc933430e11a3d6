#pragma once

#include <SDL.h>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

struct mpg123_handle_struct;

namespace brazemire::platform::internal {

/// What an MP3 holds, found without decoding it: how its samples come and how many there are.
struct Mp3Layout {
    long frequency = 0;
    int channels = 0;
    /// Sample frames, the encoder's leading silence and trailing padding left out.
    std::int64_t frames = 0;
};

/// Decodes MP3 bytes held elsewhere, from their start, a piece at a time. The bytes must outlive it.
class Mp3Decoder {
public:
    /// Null when the bytes are not an MP3 or cannot be read as one.
    static std::unique_ptr<Mp3Decoder> open(std::span<const std::uint8_t> bytes, bool asFloat);
    /// The layout of MP3 bytes, by a scan of their frame headers; none when they are not an MP3.
    static std::optional<Mp3Layout> layoutOf(std::span<const std::uint8_t> bytes);

    ~Mp3Decoder();
    Mp3Decoder(const Mp3Decoder&) = delete;
    Mp3Decoder& operator=(const Mp3Decoder&) = delete;

    const Mp3Layout& layout() const { return _layout; }
    /// Signed 16-bit samples in the machine's byte order, or 32-bit floats when opened so.
    SDL_AudioFormat format() const { return _asFloat ? AUDIO_F32SYS : AUDIO_S16SYS; }
    /// Decodes into `into`; gives the bytes written, 0 once the sound is over (or unreadable from there on).
    std::size_t read(std::span<std::uint8_t> into);

    /// Where the reader stands in the bytes; mpg123 reads through it.
    struct Source {
        std::span<const std::uint8_t> bytes;
        std::size_t at = 0;
    };

private:
    Mp3Decoder(mpg123_handle_struct* handle, std::unique_ptr<Source> source, bool asFloat)
        : _handle(handle), _source(std::move(source)), _asFloat(asFloat) {}

    mpg123_handle_struct* _handle;
    std::unique_ptr<Source> _source;
    Mp3Layout _layout;
    bool _asFloat;
};

} // namespace brazemire::platform::internal
