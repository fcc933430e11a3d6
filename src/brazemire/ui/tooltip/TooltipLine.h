#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace brazemire::engine {
class Font;
class TextSprite;
} // namespace brazemire::engine

namespace brazemire {

/// A row of a breakdown tooltip.
class TooltipLine {
public:
    virtual ~TooltipLine() = default;
};

/// A value in the left column against its label in the right one, both bold in one colour.
class BreakdownLine final : public TooltipLine {
public:
    BreakdownLine(const std::string& leftText, const std::string& rightText, const std::shared_ptr<engine::Font>& font,
                  std::uint32_t color);

    const std::shared_ptr<engine::TextSprite>& get_leftVectorTextSprite() const { return _leftVectorTextSprite; }
    const std::shared_ptr<engine::TextSprite>& get_rightVectorTextSprite() const { return _rightVectorTextSprite; }

private:
    std::shared_ptr<engine::TextSprite> _leftVectorTextSprite;
    std::shared_ptr<engine::TextSprite> _rightVectorTextSprite;
};

/// A rule drawn as a run of underscores, across the tooltip's middle.
class HorizontalLine final : public TooltipLine {
public:
    HorizontalLine(int underscores, std::shared_ptr<engine::Font> font);

    const std::shared_ptr<engine::TextSprite>& get_horizontalVectorTextSprite() const {
        return _horizontalVectorTextSprite;
    }

private:
    std::shared_ptr<engine::TextSprite> _horizontalVectorTextSprite;
};

} // namespace brazemire
