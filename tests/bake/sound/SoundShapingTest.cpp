/*
 * Checks the shaping of sounds on small waves made in memory, whose right answers can be worked
 * out by hand. mono() wraps listed samples and sine() makes a stereo tone. foldTailIntoStart,
 * trimSilence and level change the wave they are given, so each test looks at the same object
 * afterwards, directly or through measure().
 */
#include "sound/SoundShaping.h"

#include <cmath>
#include <gtest/gtest.h>

namespace brazemire::bake::sound {

namespace {

// At 1000 frames a second one frame is a millisecond, so the 2000 samples of the click below last
// two seconds.
Wave mono(std::vector<float> samples) {
    Wave wave;
    wave.rate = 1000;
    wave.channels = 1;
    wave.samples = std::move(samples);
    return wave;
}

Wave sine(double amplitude, double seconds, int rate = 44100) {
    Wave wave;
    wave.rate = rate;
    wave.channels = 2;
    auto frames = static_cast<std::size_t>(seconds * rate);
    for (std::size_t f = 0; f < frames; ++f) {
        auto value = static_cast<float>(amplitude * std::sin(2 * M_PI * 440 * static_cast<double>(f) / rate));
        wave.samples.push_back(value);
        wave.samples.push_back(value);
    }
    return wave;
}

TEST(SoundShapingTest, TheTailPastTheLoopSoundsAgainAtTheStart) {
    Wave wave = mono({1, 2, 3, 4, 5, 6, 0.5F, 0.25F});
    SoundShaping::foldTailIntoStart(wave, 6);
    EXPECT_EQ(wave.samples, (std::vector<float>{1.5F, 2.25F, 3, 4, 5, 6}));

    Wave stereo;
    stereo.channels = 2;
    // The loop length counts frames, not samples: frame 2 holds (3, -3) and is added to frame 0,
    // giving 1 + 3 = 4 and -1 - 3 = -4.
    stereo.samples = {1, -1, 2, -2, 3, -3};
    SoundShaping::foldTailIntoStart(stereo, 2);
    EXPECT_EQ(stereo.samples, (std::vector<float>{4, -4, 2, -2})) << "channels fold onto their own channel";

    Wave shortWave = mono({1, 2});
    SoundShaping::foldTailIntoStart(shortWave, 4);
    EXPECT_EQ(shortWave.samples, (std::vector<float>{1, 2, 0, 0})) << "a short render is padded to the bar line";
}

TEST(SoundShapingTest, AnEffectLosesTheSilenceAroundItAndEndsWithoutAClick) {
    std::vector<float> samples(100, 0.0F);
    samples.insert(samples.end(), 40, 0.5F);
    // 0.0001 is -80 dB, which has to be cut like true zeros, so 40 of the 440 frames stay. The
    // first of them keeps its 0.5, as the fade belongs to the end.
    samples.insert(samples.end(), 300, 0.0001F);
    Wave wave = mono(samples);
    SoundShaping::trimSilence(wave);
    ASSERT_EQ(wave.frames(), 40u);
    EXPECT_FLOAT_EQ(wave.samples.front(), 0.5F);
    EXPECT_LT(wave.samples.back(), 0.05F);

    Wave silent = mono(std::vector<float>(50, 0.0F));
    SoundShaping::trimSilence(silent);
    EXPECT_EQ(silent.frames(), 0u);
}

TEST(SoundShapingTest, LevellingReachesTheLoudnessUnlessThePeakWouldPassTheCeiling) {
    // An amplitude of 0.01 peaks at -40 dB, 38.5 dB below the ceiling, so the loudness target sets
    // the gain here.
    Wave quiet = sine(0.01, 1.0);
    SoundShaping::level(quiet, -18, -1.5);
    EXPECT_NEAR(SoundShaping::measure(quiet).loudnessDecibels, -18, 0.05);

    // A lone click among silence is loud for its length: its peak, not its loudness, sets the gain.
    std::vector<float> click(2000, 0.0F);
    click[1000] = 0.1F;
    Wave spike = mono(click);
    SoundShaping::level(spike, -18, -1.5);
    EXPECT_NEAR(SoundShaping::measure(spike).peakDecibels, -1.5, 0.01);

    // A quiet tone with one sharp attack: the attack is limited so the tone can come up, but by 6 dB only.
    Wave attack = sine(0.05, 1.0);
    // Samples are interleaved, so index 1000 is the left channel of frame 500.
    attack.samples[1000] = 0.9F;
    double before = SoundShaping::measure(attack).loudnessDecibels;
    SoundShaping::level(attack, -18, -1.5);
    SoundLevel after = SoundShaping::measure(attack);
    EXPECT_LE(after.peakDecibels, -1.5 + 1e-4);
    // Peak-bound gain would be 0.4 dB; the limiter's allowance adds 6, less what its release takes back.
    double mostGain = -1.5 - 20 * std::log10(0.9) + 6;
    // An amplitude of 0.9 is about -0.92 dB, which makes mostGain about 5.42 and the accepted rise
    // 4.82 to 5.47 dB.
    EXPECT_GT(after.loudnessDecibels - before, mostGain - 0.6);
    EXPECT_LT(after.loudnessDecibels - before, mostGain + 0.05);

    Wave pause = sine(0.1, 1.0);
    // Averaged over the added second of zeros, the power would halve and the loudness drop by 3
    // dB, far outside the 0.1 allowed.
    pause.samples.insert(pause.samples.end(), pause.samples.size(), 0.0F);
    EXPECT_NEAR(SoundShaping::measure(pause).loudnessDecibels, SoundShaping::measure(sine(0.1, 1.0)).loudnessDecibels,
                0.1)
        << "silence inside a sound does not count towards its loudness";
    EXPECT_NEAR(SoundShaping::measure(pause).seconds, 2.0, 1e-6);
}

} // namespace

} // namespace brazemire::bake::sound
