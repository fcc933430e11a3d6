/*
 * Computes MD5 through OpenSSL's EVP interface and converts digests to and from text. Text, files
 * and framed pieces all follow one path: startMd5 opens a context, updates feed it bytes and
 * finishMd5 turns it into a Digest. A finished context takes no more input, so a DigestBuilder
 * needs all its add calls first and then a single finish.
 */
#include "bake/Digest.h"

#include <cstdio>
#include <fstream>
#include <openssl/evp.h>
#include <vector>

namespace brazemire::bake {

namespace {

constexpr std::size_t kReadChunk = 1 << 20;

struct EvpContextDeleter {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using EvpContext = std::unique_ptr<EVP_MD_CTX, EvpContextDeleter>;

EvpContext startMd5() {
    EvpContext context(EVP_MD_CTX_new());
    EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr);
    return context;
}

Digest finishMd5(EVP_MD_CTX* context) {
    Digest::Bytes bytes{};
    unsigned int length = 0;
    EVP_DigestFinal_ex(context, bytes.data(), &length);
    return Digest(bytes);
}

// Upper-case digits give -1, so fromHex accepts only the form hex() writes.
int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

} // namespace

Digest Digest::ofText(std::string_view text) {
    EvpContext context = startMd5();
    EVP_DigestUpdate(context.get(), text.data(), text.size());
    return finishMd5(context.get());
}

std::optional<Digest> Digest::ofFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    EvpContext context = startMd5();
    std::vector<char> buffer(kReadChunk);
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        // The last read usually comes up short and ends the loop, so gcount rather than the buffer
        // size tells how many bytes are real.
        EVP_DigestUpdate(context.get(), buffer.data(), static_cast<std::size_t>(in.gcount()));
    }
    // Reaching the end also sets the fail bit; only bad() tells a real read error, which must not
    // yield a digest of half a file.
    if (in.bad()) {
        return std::nullopt;
    }
    return finishMd5(context.get());
}

std::string Digest::hex() const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(_bytes.size() * 2);
    for (std::uint8_t byte : _bytes) {
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 0x0f]);
    }
    return text;
}

std::optional<Digest> Digest::fromHex(std::string_view hex) {
    Bytes bytes{};
    if (hex.size() != bytes.size() * 2) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        int high = hexValue(hex[2 * i]);
        int low = hexValue(hex[2 * i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return Digest(bytes);
}

std::string Digest::base64Url() const {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string text;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (std::uint8_t byte : _bytes) {
        // Old bits may run off the top: at most 12 at the bottom are still wanted.
        buffer = (buffer << 8) | byte;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            text.push_back(kAlphabet[(buffer >> bits) & 0x3f]);
        }
    }
    // 16 bytes are 128 bits: 21 characters take 126, and the last 2 are padded with four zero bits
    // into the 22nd.
    if (bits > 0) {
        text.push_back(kAlphabet[(buffer << (6 - bits)) & 0x3f]);
    }
    return text;
}

struct DigestBuilder::Context {
    EvpContext evp = startMd5();
};

DigestBuilder::DigestBuilder() : _context(std::make_unique<Context>()) {}

// Defined here, where Context is complete, because unique_ptr needs that to delete it.
DigestBuilder::~DigestBuilder() = default;

DigestBuilder& DigestBuilder::add(std::string_view piece) {
    char frame[32];
    // The length goes in first, so "ab" is hashed as "2:ab"; 32 bytes hold the longest 64-bit
    // length, 20 digits, with its colon.
    int length = std::snprintf(frame, sizeof frame, "%zu:", piece.size());
    EVP_DigestUpdate(_context->evp.get(), frame, static_cast<std::size_t>(length));
    EVP_DigestUpdate(_context->evp.get(), piece.data(), piece.size());
    return *this;
}

Digest DigestBuilder::finish() {
    return finishMd5(_context->evp.get());
}

} // namespace brazemire::bake
