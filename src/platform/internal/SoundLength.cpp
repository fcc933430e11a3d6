#include "platform/internal/SoundLength.h"

#include "platform/internal/Mp3Decoder.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace brazemire::platform::internal {

namespace {

constexpr std::size_t kRiffHeaderBytes = 12;
constexpr std::size_t kChunkHeaderBytes = 8;
constexpr std::size_t kFormatBytes = 16;
// Samples stored as they play, one frame a block: whole numbers or floats.
constexpr std::uint32_t kWholeSamples = 1;
constexpr std::uint32_t kFloatSamples = 3;
// The extensible format names its encoding again, in the first two bytes of a sub-format after the usual fields.
constexpr std::uint32_t kExtensibleSamples = 0xFFFE;
constexpr std::size_t kSubFormatAt = 24;
constexpr std::size_t kExtensibleFormatBytes = 40;

std::uint32_t littleEndian(std::span<const std::uint8_t> bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8U) | bytes[at + static_cast<std::size_t>(i)];
    }
    return value;
}

bool hasTag(std::span<const std::uint8_t> bytes, std::size_t at, const char* tag) {
    return bytes.size() >= at + 4 && std::memcmp(bytes.data() + at, tag, 4) == 0;
}

/// A WAV's length from its format and the size of its samples; none when either chunk is missing or unreadable,
/// or when its samples are compressed (a block then holds many frames). Samples cut short by the end of the file
/// count as far as they go, as a decoder plays them.
std::optional<double> wavLength(std::span<const std::uint8_t> bytes) {
    std::uint32_t encoding = 0;
    std::uint32_t rate = 0;
    std::uint32_t frameBytes = 0;
    std::optional<std::size_t> sampleBytes;
    std::size_t at = kRiffHeaderBytes;
    while (at + kChunkHeaderBytes <= bytes.size() && !sampleBytes) {
        const std::size_t size = littleEndian(bytes, at + 4, 4);
        const std::size_t body = at + kChunkHeaderBytes;
        const std::size_t held = std::min(size, bytes.size() - body);
        if (hasTag(bytes, at, "fmt ") && held >= kFormatBytes) {
            encoding = littleEndian(bytes, body, 2);
            if (encoding == kExtensibleSamples && held >= kExtensibleFormatBytes) {
                encoding = littleEndian(bytes, body + kSubFormatAt, 2);
            }
            rate = littleEndian(bytes, body + 4, 4);
            frameBytes = littleEndian(bytes, body + 12, 2);
        } else if (hasTag(bytes, at, "data")) {
            sampleBytes = held;
        }
        // Chunks are padded to an even size.
        at = body + size + (size % 2);
    }
    const bool uncompressed = encoding == kWholeSamples || encoding == kFloatSamples;
    if (!sampleBytes || !uncompressed || rate == 0 || frameBytes == 0) {
        return std::nullopt;
    }
    // Only whole frames play.
    const std::size_t frames = *sampleBytes / frameBytes;
    return static_cast<double>(frames) / rate;
}

} // namespace

Result<double> soundLengthSeconds(std::span<const std::uint8_t> bytes) {
    if (hasTag(bytes, 0, "RIFF") && hasTag(bytes, 8, "WAVE")) {
        if (const auto seconds = wavLength(bytes)) {
            return *seconds;
        }
        return Failure{"Cannot read the sound: its WAV format or samples are missing, or its samples are compressed"};
    }
    if (const auto layout = Mp3Decoder::layoutOf(bytes); layout && layout->frequency > 0) {
        return static_cast<double>(layout->frames) / static_cast<double>(layout->frequency);
    }
    return Failure{"Cannot read the sound: it is neither an MP3 nor a WAV"};
}

} // namespace brazemire::platform::internal
