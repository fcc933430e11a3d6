#include "brazemire/ui/tooltip/TooltipLine.h"

#include "engine/Color.h"
#include "engine/TextSprite.h"

#include <algorithm>

namespace brazemire {

BreakdownLine::BreakdownLine(const std::string& leftText, const std::string& rightText,
                             const std::shared_ptr<engine::Font>& font, std::uint32_t color)
    : _left(std::make_shared<engine::TextSprite>(font, leftText)),
      _right(std::make_shared<engine::TextSprite>(font, rightText)) {
    for (const auto& text : {_left, _right}) {
        text->setBold(true);
        text->setColor(engine::colorFromRgb(color));
    }
}

HorizontalLine::HorizontalLine(int underscores, std::shared_ptr<engine::Font> font)
    : _text(std::make_shared<engine::TextSprite>(
          std::move(font), std::string(static_cast<std::size_t>(std::max(underscores, 0)), '_'))) {}

} // namespace brazemire
