#pragma once

#include "sound/Wave.h"

#include <filesystem>
#include <optional>
#include <string>

namespace brazemire::bake::sound {

/// Reads and writes the RIFF wave files the synthesiser and the encoder exchange: 16-bit integer or 32-bit
/// float samples in, 16-bit integer samples out. Chunks other than the format and the samples are passed over,
/// so a synthesiser's peak or time chunk never reaches the baked file.
class WaveFile {
public:
    /// The wave, or none with the reason in `problem`.
    static std::optional<Wave> read(const std::filesystem::path& file, std::string& problem);
    static std::optional<Wave> parse(const std::string& bytes, std::string& problem);

    /// 16-bit samples, rounded to the nearest step and held within range.
    static std::string encode(const Wave& wave);
    static bool write(const std::filesystem::path& file, const Wave& wave);
};

} // namespace brazemire::bake::sound
