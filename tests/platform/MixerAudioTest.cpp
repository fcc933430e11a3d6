#include "platform/internal/MixerAudio.h"

#include "platform/MixerOutputWatch.h"

#include <chrono>
#include <cstring>
#include <gtest/gtest.h>
#include <thread>

namespace brazemire::platform::internal {
namespace {

using namespace std::chrono_literals;

TEST(MixerAudio, GainAmplifiesUpToTwiceAndClipsAtTheSampleRange) {
    std::array<Sint16, 6> samples{1000, -1000, 20000, -20000, 32767, 0};
    MixerAudio::applyGain(samples, 2.0f);
    EXPECT_EQ(samples, (std::array<Sint16, 6>{2000, -2000, 32767, -32768, 32767, 0}));
    MixerAudio::applyGain(samples, 0.5f);
    EXPECT_EQ(samples, (std::array<Sint16, 6>{1000, -1000, 16384, -16384, 16384, 0}));
    MixerAudio::applyGain(samples, 0.0f);
    EXPECT_EQ(samples, (std::array<Sint16, 6>{}));
}

using testing::loudestFor;
using testing::watchOutput;

/// A WAV holding a constant sample value, in the mixer's own format so nothing is converted.
std::vector<std::uint8_t> constantWav(Sint16 value, double seconds) {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    const auto frames = static_cast<std::uint32_t>(seconds * frequency);
    const std::uint32_t dataBytes = frames * static_cast<std::uint32_t>(channels) * 2;
    std::vector<std::uint8_t> wav(44 + dataBytes);
    const auto put = [&](std::size_t at, std::uint32_t number, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            wav[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(number >> (8 * i));
        }
    };
    std::memcpy(wav.data(), "RIFF", 4);
    put(4, 36 + dataBytes, 4);
    std::memcpy(wav.data() + 8, "WAVEfmt ", 8);
    put(16, 16, 4);
    put(20, 1, 2);
    put(22, static_cast<std::uint32_t>(channels), 2);
    put(24, static_cast<std::uint32_t>(frequency), 4);
    put(28, static_cast<std::uint32_t>(frequency * channels * 2), 4);
    put(32, static_cast<std::uint32_t>(channels * 2), 2);
    put(34, 16, 2);
    std::memcpy(wav.data() + 36, "data", 4);
    put(40, dataBytes, 4);
    for (std::size_t at = 44; at < wav.size(); at += 2) {
        put(at, static_cast<std::uint16_t>(value), 2);
    }
    return wav;
}

int loudestWhilePlaying(MixerAudio& audio, const std::shared_ptr<SoundData>& sound, double volume) {
    const PlaybackId playback = audio.play(sound, true, volume);
    const int loudest = loudestFor(150ms);
    audio.stop(playback);
    return loudest;
}

TEST(MixerAudio, VolumesAboveOneReallyAmplifyWhatTheDeviceGets) {
    // SDL's silent driver still pulls mixed sound at the real pace, so the mix itself can be watched.
    std::shared_ptr<MixerDevice> device = MixerDevice::open(startSound(true), false);
    ASSERT_TRUE(device);
    ASSERT_TRUE(device->samplesAre16Bit());
    MixerAudio audio(device);
    Mix_SetPostMix(watchOutput, nullptr);

    Result<std::shared_ptr<SoundData>> sound = audio.decode(constantWav(6000, 0.5));
    ASSERT_TRUE(sound) << sound.error();
    EXPECT_NEAR((*sound)->durationSeconds(), 0.5, 0.01);

    EXPECT_NEAR(loudestWhilePlaying(audio, *sound, 1.0), 6000, 60);
    EXPECT_NEAR(loudestWhilePlaying(audio, *sound, 2.0), 12000, 120);
    EXPECT_NEAR(loudestWhilePlaying(audio, *sound, 0.5), 3000, 60);
    audio.setMasterVolume(0.5);
    EXPECT_NEAR(loudestWhilePlaying(audio, *sound, 2.0), 6000, 60);
    audio.setMasterVolume(0);
    EXPECT_EQ(loudestWhilePlaying(audio, *sound, 2.0), 0);
    audio.setMasterVolume(1);

    const PlaybackId once = audio.play(*sound, false, 1.0);
    EXPECT_TRUE(audio.isPlaying(once));
    audio.pauseAll();
    std::this_thread::sleep_for(600ms);
    EXPECT_TRUE(audio.isPlaying(once)) << "a paused playback waits";
    audio.resumeAll();
    std::this_thread::sleep_for(700ms);
    EXPECT_FALSE(audio.isPlaying(once));
    Mix_SetPostMix(nullptr, nullptr);
}

} // namespace
} // namespace brazemire::platform::internal
