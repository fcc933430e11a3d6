#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace brazemire::bake {

/// The MD5 digest of some bytes. The manifest records it for every packaged file, and the stamps use the same
/// digest to notice changed content, so each file is hashed once.
class Digest {
public:
    using Bytes = std::array<std::uint8_t, 16>;

    Digest() = default;
    explicit Digest(const Bytes& bytes) : _bytes(bytes) {}

    static Digest ofText(std::string_view text);
    /// None when the file cannot be read.
    static std::optional<Digest> ofFile(const std::filesystem::path& file);

    /// Lower-case hexadecimal, 32 characters.
    std::string hex() const;
    static std::optional<Digest> fromHex(std::string_view hex);
    /// URL-safe Base64 without padding, 22 characters: the form the pack catalogue records.
    std::string base64Url() const;

    bool operator==(const Digest&) const = default;

private:
    Bytes _bytes{};
};

/// Builds one digest from many pieces, each framed by its length so that ("ab", "c") and ("a", "bc") differ.
class DigestBuilder {
public:
    DigestBuilder();
    ~DigestBuilder();
    DigestBuilder(const DigestBuilder&) = delete;
    DigestBuilder& operator=(const DigestBuilder&) = delete;

    DigestBuilder& add(std::string_view piece);
    Digest finish();

private:
    struct Context;
    std::unique_ptr<Context> _context;
};

} // namespace brazemire::bake
