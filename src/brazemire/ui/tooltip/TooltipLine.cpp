/*
 * Creates the text sprites in the row constructors, even for empty strings, because the tooltip
 * dereferences them without a check when it measures and places rows.
 */
#include "brazemire/ui/tooltip/TooltipLine.h"

#include "engine/Color.h"
#include "engine/TextSprite.h"

#include <algorithm>

namespace brazemire {

BreakdownLine::BreakdownLine(const std::string& leftText, const std::string& rightText,
                             const std::shared_ptr<engine::Font>& font, std::uint32_t color)
    : _leftVectorTextSprite(std::make_shared<engine::TextSprite>(font, leftText)),
      _rightVectorTextSprite(std::make_shared<engine::TextSprite>(font, rightText)) {
    for (const auto& text : {_leftVectorTextSprite, _rightVectorTextSprite}) {
        text->setBold(true);
        text->setColor(engine::colorFromRgb(color));
    }
}

// A negative count becomes 0 and gives an empty string. Cast without the clamp, -1 would turn into
// the largest size_t and building the string would throw.
HorizontalLine::HorizontalLine(int underscores, std::shared_ptr<engine::Font> font)
    : _horizontalVectorTextSprite(std::make_shared<engine::TextSprite>(
          std::move(font), std::string(static_cast<std::size_t>(std::max(underscores, 0)), '_'))) {}

} // namespace brazemire
