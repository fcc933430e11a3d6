/*
 * Checks that an MP3 decoded piece by piece during playback gives the same sound as the mixer
 * decoding it whole. The helpers produce both sample sequences, one through SDL_mixer's own loader
 * and one by pulling from a SoundStream, and the tests compare them for content, length and
 * looping. Further tests check which sounds stay compressed, how non-MP3 and truncated bytes are
 * treated, and how volume and pause change the mixed output. SDL_mixer's state is global, so the
 * fixture opens the device before each test, and whole-sound decoding relies on that open device's
 * format.
 */
#include "platform/internal/SoundStream.h"

#include "platform/Files.h"
#include "platform/MixerOutputWatch.h"
#include "platform/internal/MixerAudio.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace brazemire::platform::internal {
namespace {

using namespace std::chrono_literals;

// A failed read is recorded as a test failure and gives an empty vector, so the calling test runs
// on with no bytes.
std::vector<std::uint8_t> fixture(const std::string& name) {
    Result<std::vector<std::uint8_t>> bytes = files::read(std::string(PLATFORM_TEST_DATA "/") + name);
    EXPECT_TRUE(bytes) << name;
    return bytes ? *bytes : std::vector<std::uint8_t>{};
}

/// The samples of a sound as the mixer decodes it whole.
std::vector<Sint16> decodedWhole(const std::vector<std::uint8_t>& bytes) {
    // The final 1 has SDL_mixer close the memory reader itself, on failure too. The reader only
    // borrows `bytes`, which must outlive this call.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    EXPECT_NE(chunk, nullptr) << Mix_GetError();
    if (chunk == nullptr) {
        return {};
    }
    const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
    // `alen` counts bytes, so it is divided by the sample size; the result holds left and right
    // samples interleaved. The copy has to come before the chunk is freed, as `samples` points
    // into it.
    std::vector<Sint16> whole(samples, samples + chunk->alen / sizeof(Sint16));
    Mix_FreeChunk(chunk);
    return whole;
}

/// Reads a stream in pieces of uneven sizes, as the mixer's thread asks for them, until `samples` have come
/// or the stream ends.
std::vector<Sint16> streamed(SoundStream& stream, std::size_t samples) {
    static constexpr std::array<std::size_t, 4> kPieceFrames{1024, 1, 333, 4096};
    std::vector<Sint16> got;
    for (std::size_t piece = 0; got.size() < samples && !stream.ended(); ++piece) {
        // Frames become samples by the factor 2 for stereo, and the last piece shrinks to what is
        // still missing. For 3000 samples the pieces are 2048, 2, 666 and 284.
        std::vector<Sint16> into(std::min(kPieceFrames[piece % kPieceFrames.size()] * 2, samples - got.size()));
        const std::size_t bytes = stream.read({reinterpret_cast<std::uint8_t*>(into.data()), into.size() * 2});
        // Only the bytes that `read` reports are kept, so a short read at the end adds none of the
        // buffer's zeros.
        got.insert(got.end(), into.begin(), into.begin() + static_cast<std::ptrdiff_t>(bytes / 2));
    }
    return got;
}

struct Differences {
    std::size_t count = 0;
    int largest = 0;
};

Differences differences(const std::vector<Sint16>& got, const std::vector<Sint16>& wanted) {
    Differences found;
    // Only the common length is compared; a caller that cares about a missing tail must check the
    // sizes itself.
    for (std::size_t i = 0; i < std::min(got.size(), wanted.size()); ++i) {
        const int difference = std::abs(got[i] - wanted[i]);
        found.count += difference != 0 ? 1 : 0;
        found.largest = std::max(found.largest, difference);
    }
    return found;
}

class SoundStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        _device = MixerDevice::open(startSound(true), false);
        ASSERT_TRUE(_device);
        // The fixtures' exactness is stated for the mixer the game opens: 44.1 kHz, stereo, 16-bit.
        ASSERT_EQ(_device->format().frequency, 44100);
        ASSERT_EQ(_device->format().channels, 2);
        ASSERT_TRUE(_device->samplesAre16Bit());
    }

    // A missing layout is recorded as a failure and replaced by an empty one, since gtest's ASSERT
    // macros cannot be used in a function that returns a value.
    std::shared_ptr<const StreamedSound> kept(const std::vector<std::uint8_t>& bytes) const {
        const auto layout = Mp3Decoder::layoutOf(bytes);
        EXPECT_TRUE(layout);
        return std::make_shared<StreamedSound>(bytes, layout.value_or(Mp3Layout{}));
    }

    std::shared_ptr<MixerDevice> _device;
};

struct Track {
    const char* file;
    /// Converted samples may round the other way by one step; samples in the mixer's own layout are exact.
    int largestDifference;
};

TEST_F(SoundStreamTest, LoopedPassesPlayTheSamplesOfTheSoundDecodedWhole) {
    for (const Track& track : {Track{"rising-tone-44k-stereo.mp3", 0}, Track{"rising-tone-16s-8k-mono.mp3", 1}}) {
        SCOPED_TRACE(track.file);
        const std::vector<std::uint8_t> bytes = fixture(track.file);
        const std::vector<Sint16> whole = decodedWhole(bytes);
        ASSERT_FALSE(whole.empty());
        const std::vector<Sint16> threePasses = [&] {
            std::vector<Sint16> passes;
            for (int pass = 0; pass < 3; ++pass) {
                passes.insert(passes.end(), whole.begin(), whole.end());
            }
            return passes;
        }();

        SoundStream looped(kept(bytes), _device->format(), true);
        // The looped stream is asked for exactly three passes, so reading stops at the count and
        // the stream must not report its end.
        const std::vector<Sint16> got = streamed(looped, threePasses.size());
        EXPECT_FALSE(looped.ended());
        ASSERT_EQ(got.size(), threePasses.size());
        // A loop point off by even one frame would put every later sample of the rising tone far from its place.
        const Differences found = differences(got, threePasses);
        EXPECT_LE(found.largest, track.largestDifference) << found.count << " samples differ";

        SoundStream once(kept(bytes), _device->format(), false);
        // The same three passes are asked of a stream that does not loop, so a size of one pass
        // shows that it stopped by itself.
        EXPECT_EQ(streamed(once, threePasses.size()).size(), whole.size()) << "one pass, then the end";
        EXPECT_TRUE(once.ended());
    }
}

TEST_F(SoundStreamTest, OnlyALongMp3IsKeptCompressedAndBothLastAsLongAsDecoded) {
    for (const char* file : {"rising-tone-16s-8k-mono.mp3", "rising-tone-44k-stereo.mp3", "tone-half-second.mp3"}) {
        SCOPED_TRACE(file);
        const std::vector<std::uint8_t> bytes = fixture(file);
        Result<std::shared_ptr<SoundData>> sound = _device->decode(bytes);
        ASSERT_TRUE(sound) << sound.error();
        // Samples are halved for the two channels, then divided by the rate: 1,411,200 samples
        // make 16 seconds.
        const double decodedSeconds = static_cast<double>(decodedWhole(bytes).size()) / 2 / 44100;
        // Converting another rate trims a few hundredths of a second at the track's ends.
        EXPECT_NEAR((*sound)->durationSeconds(), decodedSeconds, decodedSeconds * 0.005);
        const bool music = decodedSeconds > 15;
        // The two casts together pin each file to one kind: above 15 seconds a StreamedSound,
        // otherwise a MixerSound.
        EXPECT_EQ(dynamic_cast<const StreamedSound*>(sound->get()) != nullptr, music);
        EXPECT_EQ(dynamic_cast<const MixerSound*>(sound->get()) != nullptr, !music);
    }
}

TEST_F(SoundStreamTest, BytesThatAreNoMp3AreNeitherStreamedNorTakenForOne) {
    // An MP3 frame starts with eleven set bits, which a run of 0x5A never contains.
    const std::vector<std::uint8_t> noise(4096, 0x5A);
    EXPECT_FALSE(Mp3Decoder::layoutOf(noise));
    EXPECT_FALSE(Mp3Decoder::layoutOf({}));
    std::vector<std::uint8_t> cut = fixture("rising-tone-16s-8k-mono.mp3");
    cut.resize(cut.size() / 3);
    // A cut file still plays what it holds, and ends.
    SoundStream stream(kept(cut), _device->format(), false);
    // The limit of 16,777,216 samples is about 190 seconds of stereo at 44.1 kHz, a ceiling that
    // keeps the loop finite should the stream never end.
    EXPECT_GT(streamed(stream, 1U << 24).size(), 0U);
    EXPECT_TRUE(stream.ended());
}

using testing::loudestFor;
using testing::watchOutput;

TEST_F(SoundStreamTest, AStreamedPlaybackIsMixedAtItsVolumeAndHeldWhilePaused) {
    MixerAudio audio(_device);
    Result<std::shared_ptr<SoundData>> music = audio.decode(fixture("rising-tone-16s-8k-mono.mp3"));
    ASSERT_TRUE(music) << music.error();
    Mix_SetPostMix(watchOutput, nullptr);

    // Looping keeps the music from running out between measurements, so silence later on comes
    // from the volume, the pause or the stop.
    const PlaybackId playback = audio.play(*music, true, 1.0);
    ASSERT_NE(playback, 0U);
    const double full = loudestFor(200ms);
    EXPECT_GT(full, 2000);
    audio.setVolume(playback, 2.0);
    // Volumes are judged against the measured `full`, not fixed levels: if it is 3000, volume 2.0
    // must give 6000 and 0.5 must give 1500, each within 300.
    EXPECT_NEAR(loudestFor(200ms), 2 * full, full * 0.1);
    audio.setVolume(playback, 0.5);
    EXPECT_NEAR(loudestFor(200ms), full * 0.5, full * 0.1);
    audio.setMasterVolume(0);
    EXPECT_EQ(loudestFor(200ms), 0);
    audio.setMasterVolume(1);

    audio.pauseAll();
    // The short wait lets audio mixed before the pause pass, so that it does not count in the
    // measurement that expects exact silence.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(loudestFor(200ms), 0);
    EXPECT_TRUE(audio.isPlaying(playback)) << "a paused playback waits";
    audio.resumeAll();
    EXPECT_GT(loudestFor(200ms), 0);

    audio.stop(playback);
    EXPECT_FALSE(audio.isPlaying(playback));
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(loudestFor(200ms), 0);
    // The post-mix hook belongs to SDL_mixer as a whole, not to this `audio`, so it is taken off
    // again here.
    Mix_SetPostMix(nullptr, nullptr);
}

} // namespace
} // namespace brazemire::platform::internal
