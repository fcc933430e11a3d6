/*
 * Draws a text in which marked words are covered by separate overlay sprites in the highlight
 * colour. Marked phrases are first split into marked words, then the markers are stripped while
 * the words' positions are noted, and finally an overlay is laid over the drawn glyphs of each
 * word. The markers left in _fullString double as the sign that highlights are still to be built,
 * so whichever of setText and onStart first has an entity does the work. Positions count
 * characters rather than bytes, and the base sprite must hold the stripped text before its layout
 * is read.
 */
#include "gantrel/text/HighlightableTextSprite.h"

#include "engine/Entity.h"
#include "engine/TextLayout.h"
#include "engine/Utf8.h"
#include "gantrel/text/TextOverlay.h"

#include <algorithm>

namespace brazemire::gantrel {

namespace {

// Works on code points so that one index is one character: in "é*a*" the first marker is at index
// 1, although it is byte 2 in UTF-8.
std::u32string decoded(std::string_view text) {
    std::u32string out;
    std::size_t offset = 0;
    while (offset < text.size()) {
        out.push_back(engine::utf8::decode(text, offset));
    }
    return out;
}

std::string encoded(std::u32string_view text) {
    std::string out;
    for (char32_t code : text) {
        engine::utf8::append(out, code);
    }
    return out;
}

/// The marker as one character; none for an empty marker, which marks nothing.
std::optional<char32_t> markerOf(std::string_view marker) {
    if (marker.empty()) {
        return std::nullopt;
    }
    std::size_t offset = 0;
    return engine::utf8::decode(marker, offset);
}

void replaceAll(std::u32string& text, const std::u32string& what, const std::u32string& with) {
    std::size_t at = text.find(what);
    while (at != std::u32string::npos) {
        text.replace(at, what.size(), with);
        // The search resumes behind the inserted text. A one-word phrase is replaced by itself, so
        // searching from the same place again would never end.
        at = text.find(what, at + with.size());
    }
}

/// For each character of `text`, the index of the glyph that draws it in `layout`, or -1 for a space or line
/// break that the wrapping took out. The layout keeps every other character in order.
std::vector<int> glyphIndexes(const std::u32string& text, const engine::TextLayout& layout) {
    // If "ab cd" wraps after "ab" and loses its space, the glyphs are a, b, c, d and the result is
    // 0, 1, -1, 2, 3.
    std::vector<int> indexes(text.size(), -1);
    const auto& glyphs = layout.glyphs();
    std::size_t next = 0;
    for (std::size_t i = 0; i < text.size() && next < glyphs.size(); ++i) {
        if (glyphs[next].codePoint == text[i]) {
            indexes[i] = static_cast<int>(next++);
        }
    }
    return indexes;
}

} // namespace

HighlightableTextSprite::HighlightableTextSprite(std::shared_ptr<engine::Font> font, std::string text,
                                                 std::string characterMarker, std::uint32_t highlightColor,
                                                 std::optional<std::uint32_t> bgColor)
    : engine::TextSprite(std::move(font)), _characterMarker(std::move(characterMarker)), _textColor(highlightColor),
      _bgColor(bgColor) {
    if (text.empty()) {
        text.push_back(' ');
    }
    // Must come before the next line, which moves the text away. No overlay is made here; the
    // markers stay in _fullString until onStart or setText finds an entity.
    _fullString = separateQuotedElements(text, _characterMarker);
    engine::TextSprite::setText(std::move(text));
}

// Gives each word of a marked phrase its own pair of markers, so that wrapping may put the words
// on different lines and each highlight can still follow its word. With * as marker, "*red fox*
// ran" becomes "*red* *fox* ran". Phrases left over after kMaxPhraseRounds rounds keep their
// spaces inside one pair, and an unpaired marker stays as it is.
std::string HighlightableTextSprite::separateQuotedElements(std::string_view text, std::string_view marker) {
    const std::optional<char32_t> mark = markerOf(marker);
    std::u32string whole = decoded(text);
    if (!mark) {
        return std::string(text);
    }
    std::size_t search = 0;
    for (int round = 0; round < kMaxPhraseRounds; ++round) {
        const std::size_t open = whole.find(*mark, search);
        // Without the test, npos + 1 would wrap to 0 and the search would start again at the
        // beginning of the text.
        const std::size_t close = open == std::u32string::npos ? open : whole.find(*mark, open + 1);
        if (close == std::u32string::npos) {
            break;
        }
        const std::u32string inner = whole.substr(open + 1, close - open - 1);
        std::u32string rewritten;
        std::size_t start = 0;
        while (true) {
            const std::size_t space = inner.find(U' ', start);
            const std::size_t end = space == std::u32string::npos ? inner.size() : space;
            if (!rewritten.empty()) {
                rewritten += U' ';
            }
            rewritten += *mark;
            // Two spaces in a row give an empty word here, so "*a  b*" becomes "*a* ** *b*" and
            // the number of spaces is kept.
            rewritten += inner.substr(start, end - start);
            rewritten += *mark;
            if (space == std::u32string::npos) {
                break;
            }
            start = space + 1;
        }
        replaceAll(whole, whole.substr(open, close - open + 1), rewritten);
        // One character past what follows the rewritten phrase: a phrase that opens right after it stays whole.
        search = open + rewritten.size() + 1;
    }
    return encoded(whole);
}

// Strips the paired markers from the text in place and returns the inclusive character range of
// each word in the stripped text. "*ab* c" becomes "ab c" with the range 0 to 1; an empty pair at
// the start gives 0 to -1. A last marker without a partner remains in the text.
std::vector<IndexPositionSet> HighlightableTextSprite::getIndexPositionsArray(std::string& text,
                                                                              std::string_view marker) {
    std::vector<IndexPositionSet> positions;
    const std::optional<char32_t> mark = markerOf(marker);
    if (!mark) {
        return positions;
    }
    std::u32string whole = decoded(text);
    std::optional<std::size_t> open;
    std::size_t i = 0;
    while (i < whole.size()) {
        if (whole[i] != *mark) {
            ++i;
        } else if (!open) {
            open = i++;
        } else {
            // The closing marker goes first, since erasing the opening one would shift it. Two
            // characters are then gone before the old i, hence the last letter is at i - 2.
            whole.erase(i, 1);
            whole.erase(*open, 1);
            positions.emplace_back(static_cast<int>(*open), static_cast<int>(i) - 2);
            // Back on the character that followed the closing marker.
            i -= 1;
            open.reset();
        }
    }
    text = encoded(whole);
    return positions;
}

bool HighlightableTextSprite::hasFullStringMarker() const {
    return !_characterMarker.empty() && _fullString.find(_characterMarker) != std::string::npos;
}

void HighlightableTextSprite::onStart() {
    engine::TextSprite::onStart();
    // Highlights already built by setText are not built twice: their markers are gone, and a
    // single leftover marker yields no range.
    if (hasFullStringMarker()) {
        updateTextOverlayPositions();
    }
}

void HighlightableTextSprite::setText(std::string text, bool forceOneLine, double xOffsetOnThirdLine) {
    (void)xOffsetOnThirdLine;
    // Stored before the overlays are built, because their placement reads it.
    _forceOneLine = forceOneLine;
    if (text.empty()) {
        text.push_back(' ');
    }
    _fullString = separateQuotedElements(text, _characterMarker);
    engine::TextSprite::setText(_fullString);
    // The old overlays go before new ones are built, as setupTextOverlays only appends to the
    // array.
    disposePreviousTextOverlays();
    // The highlights hang on the sprite's entity: a text given before the sprite is placed keeps its markers
    // until the start builds them, rather than losing them with nowhere to lay the words.
    if (hasFullStringMarker() && entityPointer() != nullptr) {
        updateTextOverlayPositions();
    }
}

void HighlightableTextSprite::updateTextOverlayPositions() {
    const std::vector<IndexPositionSet> positions = getIndexPositionsArray(_fullString, _characterMarker);
    // The stripped text has to reach the base sprite before setupTextOverlays matches _fullString
    // against its layout.
    engine::TextSprite::setText(_fullString);
    setupTextOverlays(positions);
}

void HighlightableTextSprite::setupTextOverlays(const std::vector<IndexPositionSet>& positions) {
    engine::Entity* entity = entityPointer();
    if (entity == nullptr) {
        return;
    }
    const std::u32string whole = decoded(_fullString);
    // With one line forced, words are placed as if the text did not wrap.
    engine::TextLayout unwrapped;
    if (_forceOneLine && font()) {
        engine::TextStyle style;
        style.fontSize = fontSize();
        style.align = align();
        unwrapped = engine::TextLayout::measure(*font(), _fullString, style);
    }
    const engine::TextLayout& placed = _forceOneLine && font() ? unwrapped : layout();
    const std::vector<int> indexes = glyphIndexes(whole, placed);
    for (const IndexPositionSet& word : positions) {
        auto overlay = std::make_shared<TextOverlay>(font(), _textColor, fontSize(), _bgColor, bold());
        auto holder = engine::Entity::create("highlight");
        entity->addChild(holder);
        holder->addComponent(overlay);
        const std::size_t left = static_cast<std::size_t>(word.leftIndex);
        // An empty word has its right index one below its left, which gives a count of 0.
        const std::size_t count = static_cast<std::size_t>(std::max(0, word.rightIndex - word.leftIndex + 1));
        overlay->setText(encoded(whole.substr(std::min(left, whole.size()), count)));
        // The overlay needs its text by now, since its position is worked out from its own first
        // glyph.
        const engine::Point at = overlayPosition(word, *overlay, placed, indexes);
        overlay->setXY(at.x, at.y);
        _textOverlayArray.push_back(overlay);
    }
}

engine::Point HighlightableTextSprite::overlayPosition(const IndexPositionSet& word, const TextOverlay& overlay,
                                                       const engine::TextLayout& placed,
                                                       const std::vector<int>& drawnGlyphs) const {
    // The first drawn character at or after the word's start: the word's own first one, or for an empty word
    // whatever follows it.
    int glyph = -1;
    for (std::size_t i = static_cast<std::size_t>(word.leftIndex); i < drawnGlyphs.size() && glyph < 0; ++i) {
        glyph = drawnGlyphs[i];
    }
    // Past this check at least one glyph was drawn, so the front() calls on the placed glyphs
    // below are valid.
    if (glyph < 0 || !overlay.textSprite()) {
        return {};
    }
    const engine::TextLayout::Glyph& inText = placed.glyphs()[static_cast<std::size_t>(glyph)];
    const auto& own = overlay.textSprite()->layout().glyphs();
    // The overlay's first glyph goes where the text draws the word's first glyph.
    const double ownX = own.empty() ? engine::TextLayout::kMargin : own.front().x;
    const double ownBaseline = own.empty() ? placed.glyphs().front().baseline : own.front().baseline;
    const double baseline = _forceOneLine ? placed.glyphs().front().baseline : inText.baseline;
    // An offset between the two layouts: a word drawn at x 40 whose overlay starts its own glyphs
    // at x 2 is moved to 38.
    return {inText.x - ownX, baseline - ownBaseline};
}

void HighlightableTextSprite::disposePreviousTextOverlays() {
    for (const auto& overlay : _textOverlayArray) {
        // Disposes the holder entity that setupTextOverlays made for this overlay alone, not just
        // the component on it.
        if (auto holder = overlay->entity()) {
            holder->dispose();
        } else {
            overlay->dispose();
        }
    }
    _textOverlayArray.clear();
}

} // namespace brazemire::gantrel
