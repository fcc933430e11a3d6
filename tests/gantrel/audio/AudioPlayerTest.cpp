/*
 * Plays, loops and silences a half-second tone through the AudioPlayer of a SoundRun. Requests go
 * to the player, and the outcome is read from the playback it returns and from the mixer's count
 * of playing sounds. Simulated time moves when runFor steps frames, so each wait is chosen against
 * the tone's length.
 */
#include "gantrel/audio/AudioPlayer.h"

#include "engine/AssetLoader.h"
#include "engine/Playback.h"
#include "gantrel/audio/SoundRun.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brazemire::gantrel {
namespace {

using brazemire::testing::SoundRun;

TEST(AudioPlayerTest, PlaysAnEffectOnceAtTheVolumeItIsGivenAndLetsItEnd) {
    SoundRun sound;
    auto pop = sound.audio->playAudio(SoundRun::kPop, 2);
    ASSERT_TRUE(pop);
    EXPECT_FALSE(pop->isLooping());
    EXPECT_DOUBLE_EQ(pop->volume, 2); // the crowd's cheers are played this loud
    EXPECT_EQ(sound.mixer().playingCount(), 1U);

    sound.runFor(SoundRun::kPopSeconds + 0.2);
    EXPECT_FALSE(pop->isPlaying());
    EXPECT_EQ(sound.mixer().playingCount(), 0U);
}

TEST(AudioPlayerTest, LoopsAnEffectUntilItsPlaybackIsStopped) {
    SoundRun sound;
    auto loop = sound.audio->loopAudio(SoundRun::kPop, 0.3);
    ASSERT_TRUE(loop);
    // Four lengths make 2 seconds; a sound played once would have ended after 0.5.
    sound.runFor(SoundRun::kPopSeconds * 4);
    EXPECT_TRUE(loop->isPlaying());
    loop->dispose();
    sound.runFor(0.1);
    EXPECT_EQ(sound.mixer().playingCount(), 0U);
}

TEST(AudioPlayerTest, AMissingSoundPlaysNothingAndNamesItselfWhenItMustExist) {
    SoundRun sound;
    std::vector<std::string> reported;
    sound.run().assets().signalMissing.connect(*sound.audio,
                                               [&](const std::string& name) { reported.push_back(name); });

    // Left out, the last argument means that the sound must exist, so this miss is reported; the
    // loop below passes false and returns null quietly.
    EXPECT_EQ(sound.audio->playAudio("audio/sfx/no_such_sound"), nullptr);
    EXPECT_EQ(sound.audio->loopAudio("audio/sfx/no_such_loop", 1, false), nullptr);
    EXPECT_FALSE(sound.audio->doesAudioExist("audio/sfx/no_such_check"));
    sound.runFor(0.1);

    EXPECT_EQ(sound.mixer().playingCount(), 0U);
    // Only the lookup that had to succeed is reported; the optional ones stay quiet.
    EXPECT_EQ(reported, std::vector<std::string>{"audio/sfx/no_such_sound"});
}

TEST(AudioPlayerTest, ASoundOfAReleasedPackNoLongerExists) {
    SoundRun sound;
    EXPECT_TRUE(sound.audio->doesAudioExist(SoundRun::kPop));
    sound.run().assets().releasePack("sfx");
    EXPECT_FALSE(sound.audio->doesAudioExist(SoundRun::kPop));
    EXPECT_EQ(sound.audio->playAudio(SoundRun::kPop, 1, false), nullptr);
}

TEST(AudioPlayerTest, PlaysOneOfAListAndNothingForAnEmptyOne) {
    SoundRun sound;
    sound.audio->playRandomAudioFromArray({});
    EXPECT_EQ(sound.mixer().playingCount(), 0U);

    const std::vector<std::string> one{SoundRun::kPop};
    // No frame runs between the calls, so none of the five can end before the count. A sound
    // started again plays beside the earlier ones instead of replacing them.
    for (int i = 0; i < 5; ++i) {
        sound.audio->playRandomAudioFromArray(one);
    }
    EXPECT_EQ(sound.mixer().playingCount(), 5U);
}

TEST(AudioPlayerTest, TheMasterVolumeSilencesAndRestoresWhatPlays) {
    SoundRun sound;
    auto loop = sound.audio->loopAudio(SoundRun::kPop);
    sound.mixer().setMasterVolume(0);
    sound.runFor(0.1);
    EXPECT_DOUBLE_EQ(sound.run().device().audio().masterVolume(), 0);
    EXPECT_TRUE(loop->isPlaying()); // muted, not stopped
    sound.mixer().setMasterVolume(1);
    // Read without a frame in between: the mixer hands the volume to the device at once.
    EXPECT_DOUBLE_EQ(sound.run().device().audio().masterVolume(), 1);
}

TEST(AudioPlayerTest, AnEffectHoldsWhereItIsWhileTheGameIsHidden) {
    SoundRun sound;
    auto pop = sound.audio->playAudio(SoundRun::kPop);
    sound.runFor(0.2);
    sound.run().device().inject({.type = platform::InputEvent::Type::Hidden});
    // Hidden time must not count. The tone has played 0.2 s, and these 2 s would end it four times
    // over. After the return, 0.15 s brings it to about 0.35 of 0.5, still playing, and 0.3 s more
    // takes it past the end.
    sound.runFor(2);
    EXPECT_TRUE(pop->isPlaying()) << "a hidden game must not play its sounds through";
    EXPECT_TRUE(sound.mixer().isPaused());

    sound.run().device().inject({.type = platform::InputEvent::Type::Shown});
    sound.runFor(0.15);
    EXPECT_TRUE(pop->isPlaying());
    sound.runFor(0.3);
    EXPECT_FALSE(pop->isPlaying());
}

} // namespace
} // namespace brazemire::gantrel
