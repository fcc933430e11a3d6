#include "platform/internal/SoundLength.h"

#include "platform/Files.h"
#include "platform/internal/MixerDevice.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace brazemire::platform::internal {
namespace {

using Bytes = std::vector<std::uint8_t>;

void appendTag(Bytes& bytes, std::string_view tag) {
    for (const char c : tag) {
        bytes.push_back(static_cast<std::uint8_t>(c));
    }
}

void appendNumber(Bytes& bytes, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

struct WavShape {
    /// How the samples are stored: 1 as they play, 2 compressed (ADPCM).
    std::uint32_t encoding = 1;
    /// Whether the format is the extensible one, which names the encoding in a sub-format of its own.
    bool extensible = false;
    std::uint32_t rate = 44100;
    int channels = 2;
    int bits = 16;
    std::uint32_t frames = 0;
    /// A chunk of this odd size before the samples, padded as the format wants.
    std::uint32_t oddChunkBefore = 0;
    bool withFormat = true;
};

Bytes wav(const WavShape& shape) {
    const std::uint32_t frameBytes = static_cast<std::uint32_t>(shape.channels * shape.bits / 8);
    Bytes chunks;
    if (shape.withFormat) {
        appendTag(chunks, "fmt ");
        appendNumber(chunks, shape.extensible ? 40 : 16, 4);
        appendNumber(chunks, shape.extensible ? 0xFFFE : shape.encoding, 2);
        appendNumber(chunks, static_cast<std::uint32_t>(shape.channels), 2);
        appendNumber(chunks, shape.rate, 4);
        appendNumber(chunks, shape.rate * frameBytes, 4);
        appendNumber(chunks, frameBytes, 2);
        appendNumber(chunks, static_cast<std::uint32_t>(shape.bits), 2);
        if (shape.extensible) {
            appendNumber(chunks, 22, 2);
            appendNumber(chunks, static_cast<std::uint32_t>(shape.bits), 2);
            appendNumber(chunks, shape.channels == 2 ? 3 : 4, 4);
            // The sub-format: the encoding, then the rest of the format family's fixed identifier.
            appendNumber(chunks, shape.encoding, 2);
            for (const std::uint8_t b :
                 {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}) {
                chunks.push_back(b);
            }
        }
    }
    if (shape.oddChunkBefore > 0) {
        appendTag(chunks, "LIST");
        appendNumber(chunks, shape.oddChunkBefore, 4);
        chunks.resize(chunks.size() + shape.oddChunkBefore + 1, 'x');
    }
    appendTag(chunks, "data");
    appendNumber(chunks, shape.frames * frameBytes, 4);
    // A slow rise, so that no decoder takes the samples for silence to trim.
    for (std::uint32_t i = 0; i < shape.frames * frameBytes; ++i) {
        chunks.push_back(static_cast<std::uint8_t>(i / 64));
    }
    Bytes bytes;
    appendTag(bytes, "RIFF");
    appendNumber(bytes, static_cast<std::uint32_t>(chunks.size() + 4), 4);
    appendTag(bytes, "WAVE");
    bytes.insert(bytes.end(), chunks.begin(), chunks.end());
    return bytes;
}

Bytes cutShort(Bytes bytes, std::size_t by) {
    bytes.resize(bytes.size() - by);
    return bytes;
}

Bytes fixture(const std::string& name) {
    Result<Bytes> bytes = files::read(std::string(PLATFORM_TEST_DATA "/") + name);
    EXPECT_TRUE(bytes) << bytes.error();
    return bytes ? *bytes : Bytes{};
}

// A silent machine keeps time by these lengths, a machine with sound by the mixer's decoding: the two must agree,
// or the game would go at another pace without sound.
TEST(SoundLength, IsTheLengthTheMixerDecodes) {
    const std::shared_ptr<MixerDevice> mixer = MixerDevice::open(startSound(true), false);
    ASSERT_TRUE(mixer);
    const std::vector<std::pair<std::string, Bytes>> sounds = {
        {"a half-second MP3", fixture("tone-half-second.mp3")},
        {"a stereo MP3 at the mixer's rate", fixture("rising-tone-44k-stereo.mp3")},
        {"a stereo WAV at the mixer's rate", wav({.frames = 22050})},
        {"a mono 8-bit WAV at another rate", wav({.rate = 22050, .channels = 1, .bits = 8, .frames = 11025})},
        {"a WAV with a chunk of odd size before its samples", wav({.frames = 4410, .oddChunkBefore = 7})},
        {"a WAV of the extensible format", wav({.extensible = true, .frames = 4410})},
        {"a WAV whose samples the file's end cuts short, mid-frame",
         cutShort(wav({.rate = 8000, .channels = 1, .frames = 8000}), 4001)},
    };
    for (const auto& [what, bytes] : sounds) {
        const Result<double> length = soundLengthSeconds(bytes);
        ASSERT_TRUE(length) << what << ": " << length.error();
        const Result<std::shared_ptr<SoundData>> decoded = mixer->decode(bytes);
        ASSERT_TRUE(decoded) << what << ": " << decoded.error();
        // Within one sample at the mixer's rate.
        EXPECT_NEAR(*length, (*decoded)->durationSeconds(), 1.0 / 44100) << what;
    }
}

TEST(SoundLength, BytesThatAreNoSoundAndCompressedSamplesFail) {
    Bytes headerAlone = wav({});
    headerAlone.resize(12);
    const std::vector<std::pair<std::string, Bytes>> noSounds = {
        {"nothing", {}},
        {"noise", Bytes(100, 3)},
        {"a WAV without its format", wav({.frames = 100, .withFormat = false})},
        {"a WAV header alone", headerAlone},
        {"a format of no rate", wav({.rate = 0, .frames = 100})},
        // Its blocks hold many frames each, so their size alone does not tell its length.
        {"compressed samples", wav({.encoding = 2, .frames = 100})},
        {"compressed samples in the extensible format", wav({.encoding = 2, .extensible = true, .frames = 100})},
    };
    for (const auto& [what, bytes] : noSounds) {
        EXPECT_FALSE(soundLengthSeconds(bytes)) << what;
    }
}

} // namespace
} // namespace brazemire::platform::internal
