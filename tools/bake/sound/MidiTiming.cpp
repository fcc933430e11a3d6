/*
 * Works out how many seconds a MIDI tune lasts when rounded up to whole bars. wholeBarSeconds
 * walks the file's chunks and has readTrack gather the last note end, the tempo changes and the
 * first time signature into one TrackFacts; it then rounds in ticks, and secondsAt turns the ticks
 * into time. That comes last because the tempo changes may stand in another track than the notes.
 */
#include "sound/MidiTiming.h"

#include <algorithm>
#include <cstdint>
#include <map>

namespace brazemire::bake::sound {

namespace {

constexpr std::uint32_t kDefaultMicrosPerQuarter = 500000;
constexpr std::uint8_t kMetaEvent = 0xFF;
constexpr std::uint8_t kTempoMeta = 0x51;
constexpr std::uint8_t kTimeSignatureMeta = 0x58;

/// A reader over one track's bytes that stops cleanly at the end instead of reading past it.
struct Cursor {
    const std::string& bytes;
    std::size_t at;
    std::size_t end;

    bool done() const { return at >= end; }
    // Past the end it gives 0 without moving, so an event that is cut off reads as zeros.
    std::uint8_t byte() { return at < end ? static_cast<std::uint8_t>(bytes[at++]) : 0; }
    std::uint32_t variable() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4 && !done(); ++i) {
            std::uint8_t b = byte();
            // Seven bits a byte, highest first, with the top bit meaning that more follow: 0x81
            // 0x48 is 1 * 128 + 72 = 200.
            value = (value << 7) | (b & 0x7F);
            if ((b & 0x80) == 0) {
                break;
            }
        }
        return value;
    }
};

// Does not check bounds: the callers make sure that the bytes are there, and more than 4 would not
// fit the result.
std::uint32_t big(const std::string& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

struct TrackFacts {
    std::uint64_t lastNoteOff = 0;
    // Shared by the tracks and sorted by tick, so changes come out in time order whichever track
    // held them; on the same tick the one read last stays.
    std::map<std::uint64_t, std::uint32_t> tempos;
    std::optional<std::pair<int, int>> meter;
};

int dataBytesOf(std::uint8_t status) {
    std::uint8_t kind = status & 0xF0;
    // Program change and channel pressure carry a single data byte; counting two would swallow the
    // next event's delta time.
    return (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
}

void readTrack(Cursor cursor, TrackFacts& facts) {
    std::uint64_t tick = 0;
    std::uint8_t running = 0;
    while (!cursor.done()) {
        tick += cursor.variable();
        std::uint8_t status = cursor.byte();
        if (status == kMetaEvent) {
            std::uint8_t type = cursor.byte();
            std::uint32_t length = cursor.variable();
            std::size_t body = cursor.at;
            if (type == kTempoMeta && length == 3 && body + 3 <= cursor.end) {
                // Microseconds per quarter note: the bytes 07 A1 20 give 500000, the same as the
                // default.
                facts.tempos[tick] = big(cursor.bytes, body, 3);
            } else if (type == kTimeSignatureMeta && length >= 2 && body + 2 <= cursor.end && !facts.meter) {
                facts.meter = {static_cast<unsigned char>(cursor.bytes[body]),
                               static_cast<unsigned char>(cursor.bytes[body + 1])};
            }
            // Jumps by the stated length whatever was read, which also steps over the meta events
            // not used here.
            cursor.at = body + length;
            continue;
        }
        if (status == 0xF0 || status == 0xF7) {
            // The right side is evaluated first, so the cursor is already past the length bytes
            // when the length is added.
            cursor.at += cursor.variable();
            continue;
        }
        if ((status & 0x80) != 0) {
            running = status;
            cursor.byte();
        } else {
            // Running status: the byte just read was the first data byte of another event like the last.
            status = running;
        }
        std::uint8_t second = dataBytesOf(status) == 2 ? cursor.byte() : 0;
        std::uint8_t kind = status & 0xF0;
        // A note-on with velocity 0 ends a note. After 90 3C 64, the bytes 60 3C 00 mean 96 ticks
        // later, same status, note 3C off.
        if (kind == 0x80 || (kind == 0x90 && second == 0)) {
            facts.lastNoteOff = std::max(facts.lastNoteOff, tick);
        }
    }
}

double secondsAt(std::uint64_t tick, const std::map<std::uint64_t, std::uint32_t>& tempos, std::uint32_t division) {
    double seconds = 0;
    std::uint64_t from = 0;
    std::uint32_t micros = kDefaultMicrosPerQuarter;
    for (const auto& [at, next] : tempos) {
        if (at >= tick) {
            break;
        }
        // Adds the stretch up to this change at the tempo before it. At 480 ticks a quarter, with
        // 250000 from tick 960 on, tick 1920 lies at 1.0 + 0.5 = 1.5 seconds.
        seconds += static_cast<double>(at - from) * micros / 1e6 / division;
        from = at;
        micros = next;
    }
    return seconds + static_cast<double>(tick - from) * micros / 1e6 / division;
}

} // namespace

std::optional<double> MidiTiming::wholeBarSeconds(const std::string& bytes, std::string& problem) {
    if (bytes.size() < 14 || bytes.compare(0, 4, "MThd") != 0) {
        problem = "is not a MIDI file";
        return std::nullopt;
    }
    std::uint32_t division = big(bytes, 12, 2);
    if (division == 0 || (division & 0x8000) != 0) {
        problem = "counts time in frames, not in beats";
        return std::nullopt;
    }
    TrackFacts facts;
    // The header states its own length, so the first track is found even after a longer header.
    std::size_t at = 8 + big(bytes, 4, 4);
    while (at + 8 <= bytes.size()) {
        std::size_t length = big(bytes, at + 4, 4);
        std::size_t end = std::min(bytes.size(), at + 8 + length);
        if (bytes.compare(at, 4, "MTrk") == 0) {
            readTrack(Cursor{bytes, at + 8, end}, facts);
        }
        at = end;
    }
    if (facts.lastNoteOff == 0) {
        problem = "sounds no note";
        return std::nullopt;
    }
    auto [beats, power] = facts.meter.value_or(std::pair<int, int>{4, 2});
    // The second number is a power of two: 6/8 is stored as 6 and 3, and at 480 ticks a quarter
    // gives 6 * 480 * 4 / 8 = 1440 ticks.
    std::uint64_t barTicks = static_cast<std::uint64_t>(beats) * division * 4 / (1ULL << std::min(power, 6));
    // A meter of 0 beats, or a bar shorter than a tick, would make the rounding divide by zero;
    // four quarters stand in.
    if (barTicks == 0) {
        barTicks = division * 4ULL;
    }
    // The last notes end a tick or two early so that repeated notes restart; the bar line is the next one up.
    std::uint64_t end = (facts.lastNoteOff + barTicks - 1) / barTicks * barTicks;
    // With bars of 1920 ticks, a last note end at 5758 has gone up to 5760, while 5760 itself
    // stays.
    return secondsAt(end, facts.tempos, division);
}

} // namespace brazemire::bake::sound
