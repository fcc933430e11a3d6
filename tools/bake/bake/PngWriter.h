#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace brazemire::bake {

/// Encodes pictures as PNG with fixed settings and no time or text chunks, so that the same pixels always
/// give the same bytes.
class PngWriter {
public:
    /// Encodes a picture held as cairo keeps it: 32-bit native-endian ARGB words with premultiplied alpha,
    /// `stride` bytes a row. An opaque picture is stored without its alpha channel.
    static std::string encodeArgb(const std::uint8_t* pixels, int width, int height, int stride);

    /// Writes the bytes to `file`; false when it cannot be written.
    static bool write(const std::filesystem::path& file, const std::string& bytes);
};

} // namespace brazemire::bake
