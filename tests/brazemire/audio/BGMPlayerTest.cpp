/*
 * Checks the music player by running the sound for set times and reading the volume and state of
 * the playbacks that its calls return. The player is a component on the run's root and keeps one
 * current playback, which loops, fades, cross-fades and stops act on. Delayed steps, such as the
 * stop after a fade-out or the swap in a cross-fade, take effect only while the sound runs. Waits
 * meant to see such a step finished therefore go a frame or two past its due time.
 */
#include "brazemire/audio/BGMPlayer.h"

#include "brazemire/config/DebugConfig.h"
#include "brazemire/data/records/TableFiles.h"
#include "engine/Playback.h"
#include "gantrel/audio/SoundRun.h"

#include <gtest/gtest.h>
#include <memory>

namespace brazemire {
namespace {

using testing::SoundRun;

constexpr double kFrame = 1.0 / 60;
constexpr double kVolumeSlack = 0.04; // a frame or so of a one-second fade

/// The music player on the root of a run, with the developer's music switch in the test's hand.
class BGMPlayerTest : public ::testing::Test {
protected:
    // This body runs after the members below are built, so sound and music both exist by now.
    BGMPlayerTest() { sound.root().addComponent(music); }

    SoundRun sound;
    bool musicMuted = false;
    // The callback reads musicMuted through this whenever it is called, so a test can flip the
    // flag after the player is built.
    std::shared_ptr<BGMPlayer> music = std::make_shared<BGMPlayer>([this] { return musicMuted; });
};

TEST_F(BGMPlayerTest, LoopingTheTrackThatPlaysKeepsItAsItIs) {
    auto theme = music->loopBGM(SoundRun::kMainTheme, 0.3);
    ASSERT_TRUE(theme);
    EXPECT_TRUE(theme->isLooping());
    sound.runFor(0.7);

    // The second call asks for volume 1 but gets the same playback, still at 0.3: for the track
    // already playing, the volume argument has no effect.
    EXPECT_EQ(music->loopBGM(SoundRun::kMainTheme, 1), theme);
    EXPECT_DOUBLE_EQ(theme->volume, 0.3);
    EXPECT_TRUE(theme->isPlaying());
}

TEST_F(BGMPlayerTest, ANewTrackStopsTheOldOneAtOnce) {
    auto theme = music->loopBGM(SoundRun::kMainTheme);
    auto map = music->loopBGM(SoundRun::kMapTheme);
    ASSERT_TRUE(map);
    EXPECT_NE(map, theme);
    EXPECT_FALSE(theme->isPlaying());
    EXPECT_EQ(music->getCurrentlyPlayingBGMPath(), SoundRun::kMapTheme);
}

TEST_F(BGMPlayerTest, AMissingTrackLeavesTheCurrentOnePlaying) {
    // Starting at volume 0 means that the 0.8 reached below can only come from the fade.
    auto theme = music->loopBGM(SoundRun::kMainTheme, 0);
    // A track that cannot be found returns the current playback, so a result that is not null does
    // not prove that the requested track started.
    EXPECT_EQ(music->loopBGM("audio/bgm/Brazemire - Nowhere"), theme);
    EXPECT_TRUE(theme->isPlaying());
    EXPECT_EQ(music->getCurrentlyPlayingBGMPath(), SoundRun::kMainTheme);

    // Fading in a track that cannot be found brings up the one that plays instead.
    EXPECT_EQ(music->fadeInBGM("audio/bgm/Brazemire - Nowhere", 0.8, 1), theme);
    sound.runFor(1 + kFrame);
    EXPECT_DOUBLE_EQ(theme->volume, 0.8);
}

TEST_F(BGMPlayerTest, AMissingTrackWithNothingPlayingGivesSilence) {
    EXPECT_EQ(music->loopBGM("audio/bgm/Brazemire - Nowhere"), nullptr);
    EXPECT_EQ(music->fadeInBGM("audio/bgm/Brazemire - Nowhere"), nullptr);
    EXPECT_FALSE(music->getCurrentlyPlayingBGMPath());
    EXPECT_FALSE(music->canPlayBGM("audio/bgm/Brazemire - Nowhere"));
    EXPECT_TRUE(music->canPlayBGM(SoundRun::kMapTheme));
}

TEST_F(BGMPlayerTest, StoppingForgetsThePlaybackButNotThePath) {
    auto theme = music->loopBGM(SoundRun::kMainTheme);
    music->stopCurrentBGM();
    EXPECT_FALSE(theme->isPlaying());
    EXPECT_FALSE(music->currentPlayback());
    // The path still names the stopped track, so it does not tell whether music is playing;
    // currentPlayback does. Looping the same path afterwards starts a new playback instead of
    // returning the stopped one.
    EXPECT_EQ(music->getCurrentlyPlayingBGMPath(), SoundRun::kMainTheme);

    auto again = music->loopBGM(SoundRun::kMainTheme);
    ASSERT_TRUE(again);
    EXPECT_NE(again, theme);
    EXPECT_TRUE(again->isPlaying());
}

TEST_F(BGMPlayerTest, FadingInANewTrackRisesFromSilenceToTheVolumeEvenAboveFull) {
    auto theme = music->fadeInBGM(SoundRun::kMainTheme, 2, 1);
    ASSERT_TRUE(theme);
    EXPECT_DOUBLE_EQ(theme->volume, 0);
    sound.runFor(0.5);
    // Half of a one-second rise to 2 is 1. One frame moves the volume by 2/60, about 0.033, which
    // the slack of 0.04 covers.
    EXPECT_NEAR(theme->volume, 1, kVolumeSlack);
    sound.runFor(0.5 + kFrame);
    EXPECT_DOUBLE_EQ(theme->volume, 2);
}

TEST_F(BGMPlayerTest, AFadeOutWithoutAStopLeavesTheTrackSilentForAFadeBackIn) {
    auto theme = music->loopBGM(SoundRun::kMainTheme, 0.5);
    EXPECT_EQ(music->fadeOutBGM(1), theme);
    sound.runFor(1 + kFrame);
    EXPECT_DOUBLE_EQ(theme->volume, 0);
    EXPECT_TRUE(theme->isPlaying());

    music->fadeInPreviousBGM(0.5, 0.5);
    sound.runFor(0.5 + kFrame);
    EXPECT_DOUBLE_EQ(theme->volume, 0.5);
}

TEST_F(BGMPlayerTest, TheStopAfterAFadeOutStopsWhateverPlaysByThen) {
    music->loopBGM(SoundRun::kMainTheme);
    music->fadeOutBGM(1, true);
    // The new track starts while the stop is pending. That stop belongs to the player and not to
    // the main theme, so it ends the map theme about one second after fadeOutBGM: not yet at 0.9,
    // but by two frames past 1.0.
    auto map = music->loopBGM(SoundRun::kMapTheme);
    sound.runFor(0.9);
    EXPECT_TRUE(map->isPlaying());
    sound.runFor(0.1 + 2 * kFrame);
    EXPECT_FALSE(map->isPlaying());
    EXPECT_FALSE(music->currentPlayback());
}

TEST_F(BGMPlayerTest, WithoutMusicFadesAndStopsDoNothing) {
    EXPECT_EQ(music->fadeOutBGM(1, true), nullptr);
    music->fadeInPreviousBGM();
    music->stopCurrentBGM();
    // Runs past the one second after which the requested stop would fall due.
    sound.runFor(1.1);
    EXPECT_FALSE(music->currentPlayback());
}

TEST_F(BGMPlayerTest, CrossFadingToTheSameTrackRestartsItHalfwayThrough) {
    auto theme = music->loopBGM(SoundRun::kMainTheme, 1);
    // The second is split in two halves. The old playback falls from 1 to 0 in the first, so it
    // stands at 0.5 after 0.25 seconds; the new one rises to 0.3 in the second, so it stands at
    // 0.15 halfway.
    music->crossFadeTo(SoundRun::kMainTheme, 0.3, 1);

    sound.runFor(0.25);
    EXPECT_NEAR(theme->volume, 0.5, kVolumeSlack);
    EXPECT_EQ(music->currentPlayback(), theme);

    sound.runFor(0.25 + kFrame);
    auto restarted = music->currentPlayback();
    ASSERT_TRUE(restarted);
    EXPECT_NE(restarted, theme) << "the track starts again from its beginning";
    EXPECT_FALSE(theme->isPlaying());

    sound.runFor(0.25);
    EXPECT_NEAR(restarted->volume, 0.15, kVolumeSlack);
    sound.runFor(0.25 + kFrame);
    EXPECT_DOUBLE_EQ(restarted->volume, 0.3);
}

TEST_F(BGMPlayerTest, CrossFadingFromSilenceWaitsHalfTheTimeBeforeTheTrackComesIn) {
    music->crossFadeTo(SoundRun::kMapTheme, 0.6, 2);
    sound.runFor(0.9);
    EXPECT_FALSE(music->currentPlayback());
    sound.runFor(0.1 + kFrame);
    auto map = music->currentPlayback();
    ASSERT_TRUE(map);
    sound.runFor(1 + kFrame);
    EXPECT_DOUBLE_EQ(map->volume, 0.6);
    EXPECT_EQ(music->getCurrentlyPlayingBGMPath(), SoundRun::kMapTheme);
}

TEST_F(BGMPlayerTest, OfTwoOverlappingCrossFadesTheLaterOneWins) {
    music->crossFadeTo(SoundRun::kMainTheme, 1, 1);
    sound.runFor(0.2);
    // This comes at 0.2 seconds, before the first cross-fade reaches its swap at 0.5. The single
    // playing track at the end shows that the main theme was not left running under the map theme.
    music->crossFadeTo(SoundRun::kMapTheme, 1, 1);
    sound.runFor(1.5);
    EXPECT_EQ(music->getCurrentlyPlayingBGMPath(), SoundRun::kMapTheme);
    EXPECT_EQ(sound.mixer().playingCount(), 1U);
}

TEST_F(BGMPlayerTest, TheDevelopersMusicSwitchKeepsNewTracksFromStarting) {
    auto theme = music->loopBGM(SoundRun::kMainTheme);
    musicMuted = true;
    EXPECT_EQ(music->loopBGM(SoundRun::kMapTheme), nullptr);
    EXPECT_EQ(music->fadeInBGM(SoundRun::kMapTheme), nullptr);
    EXPECT_TRUE(theme->isPlaying()) << "the track already playing goes on";

    // Unlike the two refused calls above, a cross-fade still ends the old track. The switch then
    // refuses the new one, so silence follows.
    music->crossFadeTo(SoundRun::kMapTheme, 1, 1);
    sound.runFor(0.5 + 2 * kFrame);
    EXPECT_FALSE(theme->isPlaying());
    EXPECT_FALSE(music->currentPlayback());
    EXPECT_EQ(sound.mixer().playingCount(), 0U);
}

TEST_F(BGMPlayerTest, ADisposedPlayerStopsItsMusicAndRunsNoPendingFade) {
    auto theme = music->loopBGM(SoundRun::kMainTheme);
    music->crossFadeTo(SoundRun::kMapTheme, 1, 1);
    music->dispose();
    EXPECT_FALSE(theme->isPlaying());
    // The swap would have fallen due after half a second, so a full second shows that it was
    // dropped.
    sound.runFor(1);
    EXPECT_EQ(sound.mixer().playingCount(), 0U);
}

TEST(BGMPlayerDebugSwitchTest, ThePlayerReadsTheDebugConfigurationOnEveryNewTrack) {
    SoundRun sound;
    // Built without a callback, the player takes the switch from the DebugConfig on the same root.
    auto music = std::make_shared<BGMPlayer>();
    sound.root().addComponent(music);
    EXPECT_TRUE(music->loopBGM(SoundRun::kMainTheme)) << "an absent switch is off";

    MemoryTableFiles files;
    files.put(std::string(DebugConfig::kFileName) + ".json", R"({"muteBGMOnly": true})");
    auto muted = std::make_shared<DebugConfig>();
    muted->setup(files);
    sound.root().addComponent(muted);
    EXPECT_EQ(music->loopBGM(SoundRun::kMapTheme), nullptr);
    // This DebugConfig has no table loaded, so once it has taken the other's place the music is no
    // longer muted.
    sound.root().addComponent(std::make_shared<DebugConfig>());
    EXPECT_TRUE(music->loopBGM(SoundRun::kMapTheme)) << "a new table replaces the old one";
}

} // namespace
} // namespace brazemire
