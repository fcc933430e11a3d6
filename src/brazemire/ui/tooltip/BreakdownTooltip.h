#pragma once

#include "brazemire/ui/tooltip/TooltipLine.h"
#include "pallimo/ui/Tooltip.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::engine {
class Font;
}

namespace brazemire {

/// A tooltip that explains a number as a small table: values ending at the left column against their labels
/// starting at the right one, and underscore rules before a total. It keeps the plain tooltip's frame, its
/// fade-in with the click sound and its hiding.
class BreakdownTooltip final : public pallimo::Tooltip {
public:
    static constexpr double kRowFontSize = 36;
    /// The first row's top stands this far below the top of the rows, and the rows' block is this much taller.
    static constexpr double kRowsTopMargin = 10;

    explicit BreakdownTooltip(double width = 0);

    void setTextScale(double scale) { _textScale = scale; }
    void setLeftColumnXOffset(double x) { _leftColumnXOffset = x; }
    void setRightColumnXOffset(double x) { _rightColumnXOffset = x; }

    /// Appends a row; a text left out leaves its column empty.
    void addLine(const std::optional<std::string>& leftText, const std::optional<std::string>& rightText,
                 const std::shared_ptr<engine::Font>& font, std::uint32_t color = 0);
    void addHorizontalRule(int underscores);
    /// Rows are added with addLine: a single text has no place here, so this only warns.
    void setText(const std::string& text) override;
    /// The rows' height: one row's height for each, plus the top margin; nothing without rows.
    double getTooltipTextHeight() const override;

    const std::vector<std::shared_ptr<TooltipLine>>& lines() const { return _tooltipLineArray; }
    const std::shared_ptr<engine::Sprite>& container() const { return _tooltipSpriteContainer; }

protected:
    void onAdded() override;
    void setupVectorTextSprite() override {}

private:
    double rowHeight() const;
    void layOutRows();
    void place(const std::shared_ptr<engine::TextSprite>& text);

    std::vector<std::shared_ptr<TooltipLine>> _tooltipLineArray;
    std::shared_ptr<engine::Sprite> _tooltipSpriteContainer;
    double _textScale = 1;
    double _leftColumnXOffset = 0;
    double _rightColumnXOffset = 0;
};

} // namespace brazemire
