/*
 * Reads and rewrites UTF-8 byte strings character by character. characterBytes() decides where a
 * character ends, and length(), cut(), decode() and the case mapping step by its answer, so they
 * agree on the boundaries. Case mapping decodes a character, maps its code point by ranges and
 * appends the result, which may take fewer bytes than the source. replaceAll() works on plain
 * bytes instead.
 */
#include "engine/Utf8.h"

namespace brazemire::engine::utf8 {

namespace {

// The answer of decode() for a byte that begins no complete sequence.
constexpr char32_t kReplacement = 0xFFFD;

// The high bits of the lead byte tell the length: 0xC3 gives 2, 0xE2 gives 3. A stray continuation
// byte such as 0x80 gives 1 just like ASCII, so callers look at the byte itself to tell them
// apart.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        return 3;
    }
    if ((lead & 0xF8) == 0xF0) {
        return 4;
    }
    return 1;
}

/// The byte length of the character at `offset`: a broken sequence counts as one byte.
std::size_t characterBytes(std::string_view text, std::size_t offset) {
    const std::size_t length = sequenceLength(static_cast<unsigned char>(text[offset]));
    // A sequence cut off by the end of the text counts as one byte, which also keeps the loop
    // below within the text. The offset must be less than the text's size.
    if (length == 1 || offset + length > text.size()) {
        return 1;
    }
    for (std::size_t i = 1; i < length; ++i) {
        // Continuation bytes have the form 10xxxxxx. On a mismatch the lead alone is consumed, so
        // a valid character right after it is still read whole.
        if ((static_cast<unsigned char>(text[offset + i]) & 0xC0) != 0x80) {
            return 1;
        }
    }
    return length;
}

// Maps one code point to one code point, so a letter whose full capital form takes two, such as
// U+00DF, comes back unchanged, as does anything outside the ranges.
char32_t upperOf(char32_t c) {
    if (c >= U'a' && c <= U'z') {
        return c - 0x20;
    }
    if (c < 0x80) {
        return c;
    }
    // 0xF7 is the division sign, which sits among the letters.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) {
        return c - 0x20;
    }
    // Taking off 0x20 would give 0xDF, a different letter; this capital lies outside the block.
    if (c == 0xFF) {
        return 0x178;
    }
    if (c == 0x131) {
        return U'I';
    }
    if (c == 0x17F) {
        return U'S';
    }
    // Here capitals are even and small letters odd: 0x101 becomes 0x100.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) {
        return (c % 2 == 1) ? c - 1 : c;
    }
    // In these stretches the parity is the other way round: 0x13A becomes 0x139.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) {
        return (c % 2 == 0) ? c - 1 : c;
    }
    // Final sigma shares its capital with the ordinary one. It must be caught before the range
    // below, which would turn it into the unassigned 0x3A2.
    if (c == 0x3C2) {
        return 0x3A3;
    }
    if (c >= 0x3B1 && c <= 0x3C9) {
        return c - 0x20;
    }
    if (c == 0x3AC) {
        return 0x386;
    }
    // Accented Greek vowels lie at uneven distances from their capitals, hence the separate
    // offsets: 0x3AD becomes 0x388 here, and 0x3CD becomes 0x38E further down.
    if (c >= 0x3AD && c <= 0x3AF) {
        return c - 0x25;
    }
    if (c == 0x3CC) {
        return 0x38C;
    }
    if (c >= 0x3CD && c <= 0x3CE) {
        return c - 0x3F;
    }
    if (c >= 0x430 && c <= 0x44F) {
        return c - 0x20;
    }
    if (c >= 0x450 && c <= 0x45F) {
        return c - 0x50;
    }
    return c;
}

// Mirrors upperOf(), though a round trip can lose a distinction: final sigma goes up to 0x3A3 and
// comes down as the ordinary 0x3C3.
char32_t lowerOf(char32_t c) {
    if (c >= U'A' && c <= U'Z') {
        return c + 0x20;
    }
    if (c < 0x80) {
        return c;
    }
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) {
        return c + 0x20;
    }
    if (c == 0x178) {
        return 0xFF;
    }
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) {
        return (c % 2 == 0) ? c + 1 : c;
    }
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) {
        return (c % 2 == 1) ? c + 1 : c;
    }
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) {
        return c + 0x20;
    }
    if (c == 0x386) {
        return 0x3AC;
    }
    if (c >= 0x388 && c <= 0x38A) {
        return c + 0x25;
    }
    if (c == 0x38C) {
        return 0x3CC;
    }
    if (c >= 0x38E && c <= 0x38F) {
        return c + 0x3F;
    }
    if (c >= 0x410 && c <= 0x42F) {
        return c + 0x20;
    }
    if (c >= 0x400 && c <= 0x40F) {
        return c + 0x50;
    }
    return c;
}

template <typename Map>
std::string mapCharacters(std::string_view text, Map map) {
    std::string result;
    result.reserve(text.size());
    std::size_t offset = 0;
    while (offset < text.size()) {
        const std::size_t bytes = characterBytes(text, offset);
        // Decoding a broken byte would give the replacement character and write three bytes in its
        // place.
        if (bytes == 1 && static_cast<unsigned char>(text[offset]) >= 0x80) {
            result.push_back(text[offset]); // a broken byte is kept as it is
            ++offset;
            continue;
        }
        std::size_t at = offset;
        append(result, map(decode(text, at)));
        offset += bytes;
    }
    return result;
}

} // namespace

std::size_t length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t offset = 0; offset < text.size(); offset += characterBytes(text, offset)) {
        ++count;
    }
    return count;
}

// Both loops stop at the end of the text, so a start beyond it gives an empty string and the
// default count takes the rest. For "aéb" with start 1 and count 1, one byte is skipped and two
// are taken.
std::string cut(std::string_view text, std::size_t start, std::size_t count) {
    std::size_t offset = 0;
    for (std::size_t skipped = 0; skipped < start && offset < text.size(); ++skipped) {
        offset += characterBytes(text, offset);
    }
    std::size_t end = offset;
    for (std::size_t taken = 0; taken < count && end < text.size(); ++taken) {
        end += characterBytes(text, end);
    }
    return std::string(text.substr(offset, end - offset));
}

std::string upper(std::string_view text) {
    return mapCharacters(text, upperOf);
}

std::string lower(std::string_view text) {
    return mapCharacters(text, lowerOf);
}

std::string replaceAll(std::string text, std::string_view what, std::string_view with) {
    // An empty pattern matches at every position and would keep the loop going forever.
    if (what.empty()) {
        return text;
    }
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
    return text;
}

// At the end it returns 0 and leaves the offset alone. A zero byte decodes to 0 too, so loops
// should test the offset.
char32_t decode(std::string_view text, std::size_t& offset) {
    if (offset >= text.size()) {
        return 0;
    }
    const std::size_t bytes = characterBytes(text, offset);
    const auto lead = static_cast<unsigned char>(text[offset]);
    if (bytes == 1) {
        ++offset;
        return lead < 0x80 ? lead : kReplacement;
    }
    // The mask keeps the lead's payload bits, 0x1F for two bytes: 0xC3 0xA9 gives 3, then (3 << 6)
    // | 0x29 = 0xE9.
    char32_t code = lead & (0xFF >> (bytes + 1));
    for (std::size_t i = 1; i < bytes; ++i) {
        code = (code << 6) | (static_cast<unsigned char>(text[offset + i]) & 0x3F);
    }
    offset += bytes;
    return code;
}

// The limits are what 7, 11 and 16 payload bits can hold: 0xE9 needs two bytes and becomes 0xC3
// 0xA9.
void append(std::string& text, char32_t codePoint) {
    if (codePoint < 0x80) {
        text.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        text.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        text.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        text.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        text.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        text.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

} // namespace brazemire::engine::utf8
