/*
 * Builds a tooltip from table rows instead of a single text. Adding a row appends it to one list
 * and lays the whole table out again: the texts are sized and put on entities, the first row gives
 * the pitch, the rows are placed by it, and the block is centred. The container the texts hang
 * from is made when the tooltip joins an entity, so texts added before that get their entities in
 * a later layout.
 */
#include "brazemire/ui/tooltip/BreakdownTooltip.h"

#include "brazemire/data/typedefs/FontData.h"
#include "engine/Entity.h"
#include "engine/TextSprite.h"
#include "gantrel/debug/Debug.h"
#include "gantrel/font/FontFetcher.h"

#include <algorithm>

namespace brazemire {

BreakdownTooltip::BreakdownTooltip(double width) : pallimo::Tooltip(width) {}

void BreakdownTooltip::onAdded() {
    pallimo::Tooltip::onAdded();
    engine::Entity* owner = entityPointer();
    if (owner == nullptr) {
        return;
    }
    _tooltipSpriteContainer = std::make_shared<engine::Sprite>();
    auto holder = engine::Entity::create("breakdown rows");
    owner->addChild(holder);
    holder->addComponent(_tooltipSpriteContainer);
}

void BreakdownTooltip::addLine(const std::optional<std::string>& leftText, const std::optional<std::string>& rightText,
                               const std::shared_ptr<engine::Font>& font, std::uint32_t color) {
    _tooltipLineArray.push_back(
        std::make_shared<BreakdownLine>(leftText.value_or(""), rightText.value_or(""), font, color));
    layOutRows();
}

void BreakdownTooltip::addHorizontalRule(int underscores) {
    engine::Entity* owner = entityPointer();
    // The font is looked up through the tree, so a rule added without an owner gets a null font,
    // yet it is kept and counts as a row.
    auto fonts = owner != nullptr ? engine::getRootComponent<gantrel::FontFetcher>(*owner) : nullptr;
    _tooltipLineArray.push_back(
        std::make_shared<HorizontalLine>(underscores, fonts ? fonts->getVectorFont(FontData::ROBOTO) : nullptr));
    layOutRows();
}

void BreakdownTooltip::setText(const std::string& text) {
    gantrel::Debug::logWarning("A breakdown tooltip takes rows, not the text \"" + text + "\"");
}

double BreakdownTooltip::rowHeight() const {
    if (_tooltipLineArray.empty()) {
        return 0;
    }
    // The first row sets the pitch; its taller text serves, so an empty value does not fold the rows together.
    const auto& first = *_tooltipLineArray.front();
    if (const auto* row = dynamic_cast<const BreakdownLine*>(&first)) {
        const auto& left = *row->get_leftVectorTextSprite();
        const auto& right = *row->get_rightVectorTextSprite();
        // Natural heights are unscaled, hence the factor: texts 40 and 30 high at scale 0.5 give a
        // pitch of 20.
        return std::max(left.naturalHeight() * left.scaleY, right.naturalHeight() * right.scaleY);
    }
    // The cast holds because only addLine and addHorizontalRule fill the list. A third kind of row
    // needs its own branch here and in layOutRows.
    const auto& rule = *static_cast<const HorizontalLine&>(first).get_horizontalVectorTextSprite();
    return rule.naturalHeight() * rule.scaleY;
}

double BreakdownTooltip::getTooltipTextHeight() const {
    if (_tooltipLineArray.empty()) {
        return 0;
    }
    return static_cast<double>(_tooltipLineArray.size()) * rowHeight() + kRowsTopMargin;
}

void BreakdownTooltip::place(const std::shared_ptr<engine::TextSprite>& text) {
    text->setFontSize(kRowFontSize);
    text->setScale(_textScale);
    // The layout runs again for each added row, so a text that already has an entity keeps it
    // instead of getting a second one.
    if (!text->entity() && _tooltipSpriteContainer && _tooltipSpriteContainer->entity()) {
        auto holder = engine::Entity::create("breakdown text");
        _tooltipSpriteContainer->entity()->addChild(holder);
        holder->addComponent(text);
    }
}

// The text scale and column offsets are read here and their setters only store them, so a change
// reaches the existing rows when the next row is added.
void BreakdownTooltip::layOutRows() {
    // Every text takes its size and scale before the pitch of the rows is measured.
    for (const auto& line : _tooltipLineArray) {
        if (const auto* row = dynamic_cast<const BreakdownLine*>(line.get())) {
            place(row->get_leftVectorTextSprite());
            place(row->get_rightVectorTextSprite());
        } else {
            place(static_cast<const HorizontalLine&>(*line).get_horizontalVectorTextSprite());
        }
    }
    const double pitch = rowHeight();
    for (std::size_t i = 0; i < _tooltipLineArray.size(); ++i) {
        const double top = static_cast<double>(i) * pitch + kRowsTopMargin;
        if (const auto* row = dynamic_cast<const BreakdownLine*>(_tooltipLineArray[i].get())) {
            auto& left = *row->get_leftVectorTextSprite();
            // Anchoring at the text's right edge makes values of different widths end at the same
            // x: at scale 1, a width of 80 and an offset of -10 span -90 to -10.
            left.setAnchor(left.naturalWidth(), 0);
            left.setXY(_leftColumnXOffset, top);
            auto& right = *row->get_rightVectorTextSprite();
            right.setAnchor(0, 0);
            right.setXY(_rightColumnXOffset, top);
        } else {
            auto& rule = *static_cast<const HorizontalLine&>(*_tooltipLineArray[i]).get_horizontalVectorTextSprite();
            rule.centerAnchor();
            rule.setXY(0, top);
        }
    }
    if (_tooltipSpriteContainer) {
        // Three rows at a pitch of 40 come to 130 with the margin, so the container stands at -65
        // and the rows' tops lie at 10, 50 and 90 inside it.
        _tooltipSpriteContainer->y = -getTooltipTextHeight() / 2;
    }
    updateBackgroundSprite();
}

} // namespace brazemire
