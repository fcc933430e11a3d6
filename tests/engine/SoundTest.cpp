/*
 * Checks Sound playback through SoundMixer against a fake device that keeps one volume per running
 * playback. A test starts a sound on the mixer, steps the entity tree with frames(), and then
 * reads the fake's map to see what reached the device. The mixer hangs on the root entity, so the
 * tree walk is what moves volume animations on and lets the mixer notice playbacks that have
 * ended.
 */
#include "engine/Sound.h"

#include "engine/Entity.h"
#include "engine/Playback.h"
#include "engine/SoundMixer.h"
#include "engine/TreeWalk.h"

#include <gtest/gtest.h>
#include <map>

namespace brazemire::engine {
namespace {

class FakeSound final : public platform::SoundData {
public:
    double durationSeconds() const override { return 1; }
};

/// Remembers what was asked of the device.
class FakeAudio final : public platform::Audio {
public:
    platform::Result<std::shared_ptr<platform::SoundData>> decode(std::span<const std::uint8_t>) override {
        return std::shared_ptr<platform::SoundData>(std::make_shared<FakeSound>());
    }
    platform::PlaybackId play(const std::shared_ptr<platform::SoundData>&, bool, double volume) override {
        // Counts up before use, so the first id is 1 and 0 is never handed out.
        volumes[++_last] = volume;
        return _last;
    }
    void setVolume(platform::PlaybackId id, double volume) override { volumes[id] = volume; }
    void stop(platform::PlaybackId id) override { volumes.erase(id); }
    // Presence in the map is the playing state, so erasing an entry, by stop() or by a test, ends
    // that playback.
    bool isPlaying(platform::PlaybackId id) const override { return volumes.contains(id); }
    void setMasterVolume(double volume) override { master = volume; }
    double masterVolume() const override { return master; }
    void pauseAll() override { paused = true; }
    void resumeAll() override { paused = false; }
    bool audible() const override { return false; }

    std::map<platform::PlaybackId, double> volumes;
    double master = 1;
    bool paused = false;

private:
    platform::PlaybackId _last = 0;
};

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override { root->addComponent(mixer); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            walk.update(*root, 1.0 / 60);
        }
    }
    // Declared before the mixer, which is built on it and passes calls to it, so it is also
    // destroyed later.
    FakeAudio audio;
    std::shared_ptr<Entity> root = Entity::create();
    std::shared_ptr<SoundMixer> mixer = std::make_shared<SoundMixer>(audio);
    std::shared_ptr<Sound> cheer = std::make_shared<Sound>(std::make_shared<FakeSound>());
    TreeWalk walk;
};

TEST_F(SoundTest, VolumesAnimateUpToTwoAndNoFurther) {
    auto playback = mixer->play(cheer, true, 0.5);
    playback->volume.animateTo(2, 0.5);
    // Fifteen frames of 1/60 s are 0.25 s, half of the animation: 0.5 + (2 - 0.5) / 2 = 1.25.
    frames(15);
    EXPECT_NEAR(audio.volumes.begin()->second, 1.25, 1e-9);
    frames(15);
    EXPECT_EQ(audio.volumes.begin()->second, 2);
    // The value may be set beyond the limit, but the device still gets 2.
    playback->volume.set(5);
    frames(1);
    EXPECT_EQ(audio.volumes.begin()->second, 2);
}

TEST_F(SoundTest, DisposingAPlaybackStopsItAtOnce) {
    auto playback = mixer->play(cheer, true);
    EXPECT_TRUE(playback->isPlaying());
    playback->dispose();
    EXPECT_TRUE(audio.volumes.empty());
    EXPECT_FALSE(playback->isPlaying());
    frames(1);
    EXPECT_EQ(mixer->playingCount(), 0u);
}

TEST_F(SoundTest, APlaybackNobodyHoldsPlaysOnUntilItEnds) {
    // The returned playback is dropped at once, so the mixer has to keep it alive until the device
    // stops playing it.
    mixer->play(cheer, false);
    frames(1);
    EXPECT_EQ(mixer->playingCount(), 1u);
    audio.volumes.clear(); // the device reports it ended
    frames(1);
    EXPECT_EQ(mixer->playingCount(), 0u);
}

TEST_F(SoundTest, MasterVolumeAndPauseGoToTheDevice) {
    mixer->setMasterVolume(0);
    EXPECT_EQ(mixer->masterVolume(), 0);
    mixer->setPaused(true);
    EXPECT_TRUE(audio.paused);
    mixer->setPaused(false);
    EXPECT_FALSE(audio.paused);
    // A null sound gives a null playback, so callers must be ready for one.
    EXPECT_EQ(mixer->play(nullptr, false), nullptr);
}

} // namespace
} // namespace brazemire::engine
