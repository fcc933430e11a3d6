/*
 * Builds small MIDI files byte by byte and checks the playing time MidiTiming::wholeBarSeconds
 * gives for them: the end of the last note, carried on to the bar line and turned into seconds
 * through the tempo events. midiFile() adds the header and the track framing, so a case spells out
 * only its events. A refusal shows as an empty result with the reason left in the problem string.
 */
#include "sound/MidiTiming.h"

#include <gtest/gtest.h>

namespace brazemire::bake::sound {

namespace {

// A format-1 file with 480 ticks a quarter: a conductor track and one track of the given events.
std::string midiFile(const std::string& conductor, const std::string& notes) {
    auto track = [](const std::string& events) {
        std::string body = events + std::string("\x00\xFF\x2F\x00", 4);
        std::string out = "MTrk";
        for (int shift = 24; shift >= 0; shift -= 8) {
            out.push_back(static_cast<char>((body.size() >> shift) & 0xFF));
        }
        return out + body;
    };
    // The length is passed along because the bytes hold zeros, at which a plain C string would
    // end. The last two, 0x01 0xE0, are the 480 ticks of a quarter.
    return std::string("MThd\x00\x00\x00\x06\x00\x01\x00\x02\x01\xE0", 14) + track(conductor) + track(notes);
}

const std::string kFourFour("\x00\xFF\x58\x04\x04\x02\x18\x08", 8);
const std::string kTempo120("\x00\xFF\x51\x03\x07\xA1\x20", 7);

TEST(MidiTimingTest, EndsOnTheBarLineAfterTheLastNote) {
    struct Case {
        const char* what;
        std::string conductor;
        std::string notes;
        // A four-four bar lasts 1920 ticks, so a last note ending at 2399 fills two bars: 3840
        // ticks, 8 beats of 0.5 s, 4.0 in all. When the tempo halves at tick 480, one beat of 0.5
        // s and three of 1 s give 3.5.
        double seconds;
    };
    // 1919 ticks is 0x8E 0x7F; 2399 ticks 0x92 0x5F; 960 ticks 0x87 0x40.
    const Case cases[] = {
        {"a note ending a tick before the bar line", kFourFour + kTempo120,
         std::string("\x00\x90\x3C\x60\x8E\x7F\x80\x3C\x00", 9), 2.0},
        {"a note reaching into the second bar", kFourFour + kTempo120,
         std::string("\x00\x90\x3C\x60\x92\x5F\x90\x3C\x00", 9), 4.0},
        {"running status with velocity-zero note-offs", kFourFour + kTempo120,
         std::string("\x00\x90\x3C\x60\x00\x40\x60\x87\x40\x3C\x00\x92\x5F\x40\x00", 15), 4.0},
        {"three-four time", std::string("\x00\xFF\x58\x04\x03\x02\x18\x08", 8) + kTempo120,
         std::string("\x00\x90\x3C\x60\x92\x5F\x80\x3C\x00", 9), 3.0},
        {"half speed after the first beat", kFourFour + kTempo120 + std::string("\x83\x60\xFF\x51\x03\x0F\x42\x40", 8),
         std::string("\x00\x90\x3C\x60\x8E\x7F\x80\x3C\x00", 9), 3.5},
    };
    for (const Case& c : cases) {
        std::string problem;
        std::optional<double> seconds = MidiTiming::wholeBarSeconds(midiFile(c.conductor, c.notes), problem);
        ASSERT_TRUE(seconds.has_value()) << c.what << ": " << problem;
        EXPECT_NEAR(*seconds, c.seconds, 1e-9) << c.what;
    }
}

TEST(MidiTimingTest, RefusesWhatIsNotATuneWithNotes) {
    std::string problem;
    EXPECT_FALSE(MidiTiming::wholeBarSeconds("RIFF....WAVE", problem).has_value());
    EXPECT_EQ(problem, "is not a MIDI file");
    EXPECT_FALSE(MidiTiming::wholeBarSeconds(midiFile(kFourFour + kTempo120, ""), problem).has_value());
    EXPECT_EQ(problem, "sounds no note");
    // Dropping four bytes removes the end-of-track event, while the length field of the track
    // still counts it.
    std::string cut = midiFile(kFourFour + kTempo120, std::string("\x00\x90\x3C\x60\x8E\x7F\x80\x3C\x00", 9));
    cut.resize(cut.size() - 4);
    EXPECT_TRUE(MidiTiming::wholeBarSeconds(cut, problem).has_value()) << "a cut-off file still reads its notes";
}

} // namespace

} // namespace brazemire::bake::sound
