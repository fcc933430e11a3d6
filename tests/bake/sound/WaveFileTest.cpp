/*
 * Checks the wave reader on bytes held in memory: one wave goes through encode() and back through
 * parse(), and RIFF files put together by hand cover other layouts and refusals. A refusal gives
 * no wave and leaves its reason in the problem string.
 */
#include "sound/WaveFile.h"

#include <cstring>
#include <gtest/gtest.h>

namespace brazemire::bake::sound {

namespace {

// RIFF numbers are stored low byte first: 44100, or 0xAC44, becomes 44 AC 00 00.
std::string le32(std::uint32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) {
        s[static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    return s;
}

TEST(WaveFileTest, SixteenBitSamplesComeBackAsWritten) {
    Wave wave;
    wave.rate = 22050;
    wave.channels = 2;
    wave.samples = {0.0F, 0.5F, -0.5F, 1.0F, -1.0F, 2.0F};
    std::string problem;
    std::optional<Wave> back = WaveFile::parse(WaveFile::encode(wave), problem);
    ASSERT_TRUE(back.has_value()) << problem;
    EXPECT_EQ(back->rate, 22050);
    EXPECT_EQ(back->channels, 2);
    ASSERT_EQ(back->samples.size(), 6u);
    // One 16-bit step is about 0.00003, so this tolerance allows for rounding but not for a wrong
    // scale.
    EXPECT_NEAR(back->samples[1], 0.5F, 1e-4F);
    EXPECT_NEAR(back->samples[2], -0.5F, 1e-4F);
    EXPECT_FLOAT_EQ(back->samples[5], 1.0F) << "samples past full scale are held at it";
}

TEST(WaveFileTest, FloatSamplesAreFoundPastOtherChunks) {
    float values[] = {0.25F, -0.75F};
    std::string data(sizeof(values), '\0');
    std::memcpy(data.data(), values, sizeof(values));
    std::string fmt =
        std::string("\x03\x00\x01\x00", 4) + le32(44100) + le32(44100 * 4) + std::string("\x04\x00\x20\x00", 4);
    // A chunk of odd length is followed by a padding byte that its length does not count. After
    // the 3 bytes of "PEAK" a reader must skip 4, or it misses "data" by one.
    std::string body = "WAVEfmt " + le32(16) + fmt + "PEAK" + le32(3) + "abc" + std::string(1, '\0') + "data" +
                       le32(static_cast<std::uint32_t>(data.size())) + data;
    std::string bytes = "RIFF" + le32(static_cast<std::uint32_t>(body.size())) + body;
    std::string problem;
    std::optional<Wave> wave = WaveFile::parse(bytes, problem);
    ASSERT_TRUE(wave.has_value()) << problem;
    EXPECT_EQ(wave->channels, 1);
    EXPECT_EQ(wave->samples, (std::vector<float>{0.25F, -0.75F}));
}

TEST(WaveFileTest, RefusesWhatItCannotRead) {
    std::string problem;
    EXPECT_FALSE(WaveFile::parse("ID3 not a wave", problem).has_value());
    EXPECT_EQ(problem, "is not a RIFF wave file");
    // Format 1 is plain integer samples, and the 8 near the end is the bits in each. The data
    // chunk is empty, so the refusal has to come from the format alone.
    std::string eightBit = "RIFF" + le32(36) + "WAVEfmt " + le32(16) + std::string("\x01\x00\x01\x00", 4) + le32(8000) +
                           le32(8000) + std::string("\x01\x00\x08\x00", 4) + "data" + le32(0);
    EXPECT_FALSE(WaveFile::parse(eightBit, problem).has_value());
    EXPECT_EQ(problem, "holds samples other than 16-bit integers or 32-bit floats");
}

} // namespace

} // namespace brazemire::bake::sound
