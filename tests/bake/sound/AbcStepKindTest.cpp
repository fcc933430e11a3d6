#include "BakeFixture.h"
#include "bake/ExternalCommand.h"
#include "sound/SoundShaping.h"
#include "sound/WaveFile.h"

#include <gmock/gmock.h>

namespace brazemire::bake {

namespace {

class AbcStepKindTest : public BakeFixture {
protected:
    // The baked MP3 as the game hears it, decoded by the encoder's own decoder, which drops its padding.
    sound::Wave decoded(const std::string& name) {
        std::filesystem::path wave = root() / (std::filesystem::path(name).stem().string() + ".wav");
        std::optional<std::filesystem::path> lame = ExternalCommand::find("lame");
        EXPECT_TRUE(lame.has_value());
        std::optional<std::string> failed = ExternalCommand::run(
            *lame, {"--quiet", "--decode", (output() / name).string(), wave.string()}, root() / "decode.log");
        EXPECT_FALSE(failed.has_value()) << failed.value_or("");
        std::string problem;
        std::optional<sound::Wave> result = sound::WaveFile::read(wave, problem);
        EXPECT_TRUE(result.has_value()) << problem;
        return result.value_or(sound::Wave{});
    }
};

// Two bars at 120 beats a minute: four seconds, ending on a long chord whose release rings past the bar line.
constexpr const char* kLoopingTune = "X:1\nT:Loop\nM:4/4\nL:1/4\nQ:1/4=120\nK:C\n%%MIDI program 48\n"
                                     "c e g c'|[CEGc]4|]\n";

TEST_F(AbcStepKindTest, ATrackIsCutToItsBarsAndAnEffectToItsSound) {
    write("packs/common/audio/bgm/bake.json", R"({"loop": 1})");
    write("packs/common/audio/bgm/Loop.abc", kLoopingTune);
    write("packs/common/audio/sfx/chime.abc", kTune);
    catalogue(R"({"common": []})");
    ASSERT_TRUE(bake().ok);

    sound::SoundLevel track = sound::SoundShaping::measure(decoded("common/audio/bgm/Loop.mp3"));
    EXPECT_NEAR(track.seconds, 4.0, 0.03);
    // The chime is four eighths at 160 beats a minute, 0.75 s, plus the release the soundfont gives it.
    sound::SoundLevel chime = sound::SoundShaping::measure(decoded("common/audio/sfx/chime.mp3"));
    EXPECT_GT(chime.seconds, 0.7);
    EXPECT_LT(chime.seconds, 2.5);
    for (const sound::SoundLevel& level : {track, chime}) {
        EXPECT_LT(level.peakDecibels, -0.5);
        EXPECT_NEAR(level.loudnessDecibels, -18, 1.5);
    }
}

TEST_F(AbcStepKindTest, ALevelFromTheFolderSettingsIsHonoured) {
    write("packs/common/audio/sfx/bake.json", R"({"level": -30})");
    write("packs/common/audio/sfx/chime.abc", kTune);
    catalogue(R"({"common": []})");
    ASSERT_TRUE(bake().ok);
    EXPECT_NEAR(sound::SoundShaping::measure(decoded("common/audio/sfx/chime.mp3")).loudnessDecibels, -30, 1.5);
}

TEST_F(AbcStepKindTest, ATuneWithoutNotesCannotLoopOrSound) {
    write("packs/common/audio/bgm/bake.json", R"({"loop": 1})");
    write("packs/common/audio/bgm/Rest.abc", "X:1\nT:Rest\nM:4/4\nL:1/4\nK:C\nz4|]\n");
    write("packs/common/audio/sfx/hush.abc", "X:1\nT:Hush\nM:4/4\nL:1/4\nK:C\nz4|]\n");
    catalogue(R"({"common": []})");
    BakeReport report = bake();
    EXPECT_FALSE(report.ok);
    EXPECT_TRUE(reports(report, "audio/bgm/Rest.abc", "cannot loop")) << "a track with nothing to loop is refused";
    EXPECT_TRUE(reports(report, "audio/sfx/hush.abc", "sounds nothing"));
}

} // namespace

} // namespace brazemire::bake
