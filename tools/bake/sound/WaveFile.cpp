/*
 * Turns RIFF wave bytes into samples in memory and back again. Reading walks the chunks in file
 * order: the format chunk fills a small record, and the sample chunk is decoded by that record and
 * ends the walk, so the format has to come first. Encoding builds a 44-byte header and the samples
 * in one string. File access is wrapped around these in-memory halves, and a failed read gives a
 * reason worded to follow a subject the caller supplies.
 */
#include "sound/WaveFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace brazemire::bake::sound {

namespace {

constexpr std::uint16_t kIntegerFormat = 1;
constexpr std::uint16_t kFloatFormat = 3;
constexpr std::uint16_t kExtensibleFormat = 0xFFFE;
constexpr float kInt16Scale = 32767.0F;

// Takes the bytes from the highest down, so 44 AC 00 00 gives 0xAC44, which is 44100. The cast to
// unsigned char keeps a byte above 0x7F from being sign-extended over the others. The caller must
// know that four bytes are there.
std::uint32_t little32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

std::uint16_t little16(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

void put32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

void put16(std::string& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

struct Format {
    std::uint16_t tag = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
};

// False means an unsupported pairing of tag and bit depth, not broken data. The divisions drop an
// incomplete last sample: 7 bytes of 16-bit data give 3 samples.
bool decodeSamples(const std::string& bytes, std::size_t at, std::size_t size, const Format& format, Wave& wave) {
    if (format.tag == kFloatFormat && format.bits == 32) {
        wave.samples.resize(size / 4);
        for (std::size_t i = 0; i < wave.samples.size(); ++i) {
            std::uint32_t raw = little32(bytes, at + 4 * i);
            // Copies the bit pattern; a cast would convert the integer's value instead.
            std::memcpy(&wave.samples[i], &raw, sizeof(float));
        }
        return true;
    }
    if (format.tag == kIntegerFormat && format.bits == 16) {
        wave.samples.resize(size / 2);
        for (std::size_t i = 0; i < wave.samples.size(); ++i) {
            auto raw = static_cast<std::int16_t>(little16(bytes, at + 2 * i));
            wave.samples[i] = static_cast<float>(raw) / kInt16Scale;
        }
        return true;
    }
    return false;
}

} // namespace

std::optional<Wave> WaveFile::parse(const std::string& bytes, std::string& problem) {
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        problem = "is not a RIFF wave file";
        return std::nullopt;
    }
    Format format;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        std::string id = bytes.substr(at, 4);
        std::size_t size = little32(bytes, at + 4);
        std::size_t body = at + 8;
        // Cutting the size to what is left also keeps the reads below in bounds, since they rely
        // on `size` alone.
        if (body + size > bytes.size()) {
            // A writer that could not seek back leaves the last chunk's size open; take what is there.
            size = bytes.size() - body;
        }
        if (id == "fmt " && size >= 16) {
            format.tag = little16(bytes, body);
            format.channels = little16(bytes, body + 2);
            format.rate = static_cast<int>(little32(bytes, body + 4));
            format.bits = little16(bytes, body + 14);
            // The extensible form keeps the real tag in the first two bytes of its sub-format, 24
            // bytes into the chunk.
            if (format.tag == kExtensibleFormat && size >= 26) {
                format.tag = little16(bytes, body + 24);
            }
        } else if (id == "data") {
            if (format.channels <= 0 || format.rate <= 0) {
                problem = "has its samples before their format";
                return std::nullopt;
            }
            Wave wave;
            wave.rate = format.rate;
            wave.channels = format.channels;
            if (!decodeSamples(bytes, body, size, format, wave)) {
                problem = "holds samples other than 16-bit integers or 32-bit floats";
                return std::nullopt;
            }
            // Drops an incomplete last frame: 5 stereo samples make 2 frames, so 4 samples stay.
            wave.samples.resize(wave.frames() * static_cast<std::size_t>(wave.channels));
            return wave;
        }
        // Chunks start on even offsets, so an odd-sized one is followed by a padding byte its size
        // leaves out.
        at = body + size + (size % 2);
    }
    problem = "holds no samples";
    return std::nullopt;
}

std::optional<Wave> WaveFile::read(const std::filesystem::path& file, std::string& problem) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = "cannot be read";
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return parse(bytes, problem);
}

std::string WaveFile::encode(const Wave& wave) {
    const auto dataBytes = static_cast<std::uint32_t>(wave.samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // Counts everything after this field: one stereo frame has 4 data bytes, so 40 is written and
    // the file is 48 bytes long.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, kIntegerFormat);
    put16(out, static_cast<std::uint16_t>(wave.channels));
    put32(out, static_cast<std::uint32_t>(wave.rate));
    put32(out, static_cast<std::uint32_t>(wave.rate * wave.channels * 2));
    put16(out, static_cast<std::uint16_t>(wave.channels * 2));
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (float sample : wave.samples) {
        float held = std::clamp(sample, -1.0F, 1.0F);
        // 0.5 becomes 16383.5 and rounds away from zero to 16384. Without the clamp above, a
        // sample past full scale would not fit 16 bits.
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(held * kInt16Scale))));
    }
    return out;
}

bool WaveFile::write(const std::filesystem::path& file, const Wave& wave) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    std::string bytes = encode(wave);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Also false when the file could not be opened, since writing to a failed stream leaves it
    // failed.
    return static_cast<bool>(out);
}

} // namespace brazemire::bake::sound
