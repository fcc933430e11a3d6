/*
 * Breaks text into lines by a width counted in UTF-8 characters. The text is cut at its line
 * breaks, each paragraph is filled word by word on its own, and the lines are joined again. Widths
 * are in characters but cuts are byte offsets, so the helpers for both share one test of where a
 * character starts.
 */
#include "platform/internal/MessageLines.h"

#include <vector>

namespace brazemire::platform::internal {

namespace {

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0U) == 0x80U;
}

/// Characters, not bytes: a UTF-8 sequence counts once.
std::size_t lengthOf(std::string_view text) {
    std::size_t length = 0;
    for (char c : text) {
        length += isContinuationByte(c) ? 0 : 1;
    }
    return length;
}

/// The byte at which the first `characters` characters of `text` end.
std::size_t byteAfter(std::string_view text, std::size_t characters) {
    // Stops at the first byte of the character after the last one wanted, so continuation bytes
    // stay with theirs: "éab" with 1 character gives 2.
    std::size_t at = 0;
    for (std::size_t seen = 0; at < text.size(); ++at) {
        if (!isContinuationByte(text[at]) && seen++ == characters) {
            break;
        }
    }
    return at;
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    // Separators side by side or at the end yield empty pieces, and empty text yields one.
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            return pieces;
        }
        start = end + 1;
    }
}

std::vector<std::string> wrapParagraph(std::string_view paragraph, std::size_t columns) {
    std::vector<std::string> lines(1);
    std::size_t length = 0;
    auto newLine = [&] {
        lines.emplace_back();
        length = 0;
    };
    for (std::string_view word : split(paragraph, ' ')) {
        // A word longer than a line fills lines of its own.
        while (lengthOf(word) > columns) {
            if (length > 0) {
                newLine();
            }
            const std::size_t cut = byteAfter(word, columns);
            lines.back() = std::string(word.substr(0, cut));
            newLine();
            word.remove_prefix(cut);
        }
        if (word.empty()) {
            // Empty pieces come from repeated spaces, which therefore shrink to one.
            continue;
        }
        const std::size_t wordLength = lengthOf(word);
        // The 1 is the joining space: with 10 columns, a line of 6 takes a word of 3 but not of 4.
        if (length > 0 && length + 1 + wordLength > columns) {
            newLine();
        }
        if (length > 0) {
            lines.back() += ' ';
            ++length;
        }
        lines.back() += word;
        length += wordLength;
    }
    if (lines.size() > 1 && lines.back().empty()) {
        lines.pop_back();
    }
    return lines;
}

} // namespace

std::string wrapMessageLines(std::string_view text, std::size_t columns) {
    // With no columns the loop over long words would cut nothing off and never end.
    if (columns == 0) {
        return std::string(text);
    }
    std::string out;
    for (std::string_view paragraph : split(text, '\n')) {
        for (const std::string& line : wrapParagraph(paragraph, columns)) {
            out += line;
            out += '\n';
        }
    }
    // Each paragraph gives at least one line, so there is a final line break to drop.
    out.pop_back();
    return out;
}

} // namespace brazemire::platform::internal
