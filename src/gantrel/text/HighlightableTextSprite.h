#pragma once

#include "engine/TextSprite.h"
#include "gantrel/text/IndexPositionSet.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brazemire::gantrel {

class TextOverlay;

/// A text in which the words enclosed in a marker character are drawn in a highlight colour. A marked phrase
/// is split into marked single words; the sprite shows the text without markers in its own colour and lays
/// an overlay of each marked word exactly over that word, wherever the text wraps it, by reading the places
/// of the drawn glyphs. The overlays are children of the sprite's entity, so they move, scale, fade and hide
/// with it.
class HighlightableTextSprite : public engine::TextSprite {
public:
    /// Only the first this many marked phrases are split into words; later ones stay one highlighted unit.
    static constexpr int kMaxPhraseRounds = 99;

    /// Shows `text` as it is, markers included, until the sprite starts or is given a text.
    HighlightableTextSprite(std::shared_ptr<engine::Font> font, std::string text, std::string characterMarker,
                            std::uint32_t highlightColor = 0, std::optional<std::uint32_t> bgColor = std::nullopt);

    /// Shows a new text and highlights its marked words. With `forceOneLine` every highlight counts as lying on
    /// the first line, for texts that are known to fit one. Highlights follow the drawn glyphs, so nothing
    /// needs nudging line by line: the last argument, which measured placement needed, moves nothing here.
    /// Highlights need the sprite to be on an entity already.
    void setText(std::string text, bool forceOneLine = false, double xOffsetOnThirdLine = 0);

    bool hasFullStringMarker() const;
    /// The current text: marker-free once the highlights are built.
    const std::string& fullString() const { return _fullString; }
    const std::vector<std::shared_ptr<TextOverlay>>& textOverlays() const { return _textOverlayArray; }

    /// Each marked phrase of `text` rewritten as marked single words.
    static std::string separateQuotedElements(std::string_view text, std::string_view marker);
    /// Takes the markers of every closed pair out of `text` and tells where each marked word now lies.
    static std::vector<IndexPositionSet> getIndexPositionsArray(std::string& text, std::string_view marker);

protected:
    void onStart() override;

private:
    void updateTextOverlayPositions();
    void setupTextOverlays(const std::vector<IndexPositionSet>& positions);
    void disposePreviousTextOverlays();
    engine::Point overlayPosition(const IndexPositionSet& word, const TextOverlay& overlay,
                                  const engine::TextLayout& placed, const std::vector<int>& drawnGlyphs) const;

    std::string _characterMarker;
    std::uint32_t _textColor;
    std::optional<std::uint32_t> _bgColor;
    std::string _fullString;
    bool _forceOneLine = false;
    std::vector<std::shared_ptr<TextOverlay>> _textOverlayArray;
};

} // namespace brazemire::gantrel
