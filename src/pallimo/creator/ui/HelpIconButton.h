#pragma once

#include "engine/EditorButton.h"
#include "engine/PointerEvent.h"
#include "pallimo/ui/HelpIconButton.h"

#include <memory>

namespace brazemire::pallimo::creator {

/// A help icon that a layout places: its picture shows the tooltip when released on, and the help button it
/// holds shows it at a press inside its clickable area, so a tap on both shows it twice.
class HelpIconButton : public engine::EditorButton {
public:
    static constexpr const char* kClassPath = "pallimo.creator.ui.HelpIconButton";

    explicit HelpIconButton(pallimo::HelpIconButton::TooltipFactory makeBreakdownTooltip = {});

    std::shared_ptr<Tooltip> get_tooltip() const;
    std::shared_ptr<gantrel::ClickableArea> get_clickableArea() const;

    bool useBreakdownTooltip = true;
    double tooltipWidth = pallimo::HelpIconButton::kDefaultTooltipWidth;

protected:
    void onStart() override;

private:
    void setupHelpIconButton();
    void setupOnClickFunction();
    void onSpriteClicked(const engine::PointerEvent& event);

    pallimo::HelpIconButton::TooltipFactory _makeBreakdownTooltip;
    std::shared_ptr<pallimo::HelpIconButton> _helpIconButton;
};

} // namespace brazemire::pallimo::creator
