/*
 * Holds a line of text as whole code points with a caret between them, so that one step or one
 * erasure is one code point however many bytes it takes in UTF-8. The caret stays between 0 and
 * the text's length, and the edits and moves return whether they changed anything.
 */
#include "device/TextEntry.h"

#include "engine/Utf8.h"

#include <algorithm>

namespace brazemire::device {

namespace {

constexpr char32_t kFirstPrintable = 0x20;
constexpr char32_t kDelete = 0x7F;
constexpr char32_t kLastC1Control = 0x9F;
constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kLastSurrogate = 0xDFFF;
constexpr char32_t kLastCodePoint = 0x10FFFF;

// Refuses control characters, tab and line breaks included, as well as surrogates and values
// beyond Unicode's range.
bool entersAField(char32_t code) {
    if (code < kFirstPrintable || (code >= kDelete && code <= kLastC1Control)) {
        return false;
    }
    return !(code >= kFirstSurrogate && code <= kLastSurrogate) && code <= kLastCodePoint;
}

} // namespace

std::string TextEntry::text() const {
    std::string utf8;
    for (const char32_t code : _characters) {
        engine::utf8::append(utf8, code);
    }
    return utf8;
}

bool TextEntry::insert(std::string_view utf8) {
    std::u32string accepted;
    std::size_t offset = 0;
    // Refused characters use up no room. With 3 of 5 places taken, "a\nbc" inserts "ab", and the
    // rest is dropped.
    while (offset < utf8.size() && _characters.size() + accepted.size() < _maxCharacters) {
        const char32_t code = engine::utf8::decode(utf8, offset);
        if (entersAField(code)) {
            accepted.push_back(code);
        }
    }
    if (accepted.empty()) {
        return false;
    }
    _characters.insert(_caret, accepted);
    _caret += accepted.size();
    return true;
}

bool TextEntry::eraseBefore() {
    if (_caret == 0) {
        return false;
    }
    // The caret steps back first, so that it indexes the character to remove.
    --_caret;
    _characters.erase(_caret, 1);
    return true;
}

bool TextEntry::eraseAfter() {
    if (_caret >= _characters.size()) {
        return false;
    }
    _characters.erase(_caret, 1);
    return true;
}

bool TextEntry::moveLeft() {
    if (_caret == 0) {
        return false;
    }
    --_caret;
    return true;
}

bool TextEntry::moveRight() {
    if (_caret >= _characters.size()) {
        return false;
    }
    ++_caret;
    return true;
}

bool TextEntry::moveHome() {
    const bool moved = _caret != 0;
    _caret = 0;
    return moved;
}

bool TextEntry::moveEnd() {
    const bool moved = _caret != _characters.size();
    _caret = _characters.size();
    return moved;
}

void TextEntry::placeCaret(std::size_t index) {
    _caret = std::min(index, _characters.size());
}

} // namespace brazemire::device
