/*
 * Turns a placed layout object into a text sprite with highlighted words. The constructor declares
 * the layout's settings, and the start uses them: it looks up the font, parses both colours
 * through readColor, builds the sprite on a child entity, then styles, wraps and places it.
 * Without an entity no sprite is made and textSprite() stays null.
 */
#include "pallimo/creator/ui/HighlightableTextSpriteCO.h"

#include "engine/Color.h"
#include "engine/Entity.h"
#include "engine/LayoutObject.h"
#include "gantrel/debug/Debug.h"
#include "gantrel/font/FontFetcher.h"
#include "gantrel/text/HighlightableTextSprite.h"

#include <cerrno>
#include <cstdlib>

namespace brazemire::pallimo::creator {

namespace {
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kRed = 0xFF0000;
} // namespace

HighlightableTextSpriteCO::HighlightableTextSpriteCO() {
    declareProperty("vectorFontPath", vectorFontPath);
    declareProperty("characterMarker", characterMarker);
    declareProperty("fontSize", fontSize);
    declareProperty("bold", bold);
    declareProperty("fontColor", fontColor);
    declareProperty("highlightColor", highlightColor);
    declareProperty("text", text);
}

// Checks the characters before converting, because strtoul by itself would also accept leading
// blanks, a sign, or digits followed by other text. "0xFF0000" gives 16711680 and "255" gives 255,
// while "#FF0000", a bare "0x" and an empty text give none.
std::optional<std::uint32_t> HighlightableTextSpriteCO::readColor(const std::string& text) {
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const std::string digits = hex ? text.substr(2) : text;
    if (digits.empty() ||
        digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") != std::string::npos) {
        return std::nullopt;
    }
    // strtoul reports overflow through errno and doesn't clear it on success, so a value left by
    // an earlier call would reject a good colour. The limit below then keeps to 24 bits: 0xFFFFFF
    // passes, 0x1000000 doesn't.
    errno = 0;
    const unsigned long value = std::strtoul(digits.c_str(), nullptr, hex ? 16 : 10);
    if (errno != 0 || value > 0xFFFFFFUL) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

void HighlightableTextSpriteCO::onStart() {
    engine::Entity* entity = entityPointer();
    if (entity == nullptr) {
        return;
    }
    auto fonts = entity->getComponentFromParents<gantrel::FontFetcher>();
    auto font = fonts ? fonts->getVectorFont(vectorFontPath.value_or(kDefaultFont)) : nullptr;
    const std::optional<std::uint32_t> highlight = readColor(highlightColor);
    const std::optional<std::uint32_t> ink = readColor(fontColor);
    // An unreadable colour doesn't stop the text: red highlights or black ink stand in below. When
    // both fail, the one warning quotes the highlight colour.
    if (!highlight || !ink) {
        gantrel::Debug::logWarning("A highlighted text's colour is not a number: " +
                                   (highlight ? fontColor : highlightColor));
    }
    _textSprite = std::make_shared<gantrel::HighlightableTextSprite>(font, text, characterMarker.value_or(""),
                                                                     highlight.value_or(kRed));
    auto holder = engine::Entity::create("highlightable text");
    entity->addChild(holder);
    holder->addComponent(_textSprite);
    _textSprite->setColor(engine::colorFromRgb(ink.value_or(kBlack)));
    _textSprite->setFontSize(fontSize);
    _textSprite->setBold(bold);
    if (const engine::LayoutObject* placed = layoutObject()) {
        _textSprite->setWrapWidth(placed->width);
    }
    // Centred once the font size, weight and wrap width, which shape the text's bounds, are set.
    _textSprite->centerAnchor();
    // The placed object's own point, in its units: its anchor.
    if (const engine::Sprite* marker = entity->sprite()) {
        _textSprite->setXY(marker->anchorX, marker->anchorY);
    }
}

} // namespace brazemire::pallimo::creator
