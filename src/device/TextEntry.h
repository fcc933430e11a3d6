#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace brazemire::device {

/// What the player has typed into a text field, with the caret, edited by character so that no edit ever cuts
/// a character in half. Control characters (line breaks, tabs) never enter: a field holds one line.
class TextEntry {
public:
    explicit TextEntry(std::size_t maxCharacters) : _maxCharacters(maxCharacters) {}

    /// The entry as UTF-8.
    std::string text() const;
    std::size_t length() const { return _characters.size(); }
    /// The caret stands before the character of this index; `length()` puts it at the end.
    std::size_t caret() const { return _caret; }
    const std::u32string& characters() const { return _characters; }

    /// Inserts at the caret what fits under the limit, dropping control characters, and moves the caret past
    /// it. Malformed bytes arrive as the replacement character. Returns whether anything went in.
    bool insert(std::string_view utf8);
    bool eraseBefore();
    bool eraseAfter();
    bool moveLeft();
    bool moveRight();
    bool moveHome();
    bool moveEnd();
    /// Puts the caret before the character of `index`, or at the end when it lies past it.
    void placeCaret(std::size_t index);

private:
    std::u32string _characters;
    std::size_t _caret = 0;
    std::size_t _maxCharacters;
};

} // namespace brazemire::device
