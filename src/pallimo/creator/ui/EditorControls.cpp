#include "pallimo/creator/ui/EditorControls.h"

#include "engine/EditorClassRegistry.h"
#include "pallimo/creator/ui/ButtonWithText.h"
#include "pallimo/creator/ui/ButtonWithTextAndIcon.h"
#include "pallimo/creator/ui/HelpIconButton.h"
#include "pallimo/creator/ui/TwoStateButtonCO.h"

namespace brazemire::pallimo::creator {

void registerEditorControls(engine::EditorClassRegistry& classes,
                            pallimo::HelpIconButton::TooltipFactory makeBreakdownTooltip) {
    classes.add<ButtonWithText>(ButtonWithText::kClassPath);
    classes.add<ButtonWithTextAndIcon>(ButtonWithTextAndIcon::kClassPath);
    classes.add<TwoStateButtonCO>(TwoStateButtonCO::kClassPath);
    classes.add(HelpIconButton::kClassPath,
                [makeBreakdownTooltip] { return std::make_shared<HelpIconButton>(makeBreakdownTooltip); });
}

} // namespace brazemire::pallimo::creator
