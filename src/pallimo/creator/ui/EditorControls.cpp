/*
 * Fills the class registry with the controls a layout can place, each under the class path that
 * the control itself declares. Most are registered by type alone; the help icon goes in with a
 * maker function, because it has to be given the game's tooltip factory.
 */
#include "pallimo/creator/ui/EditorControls.h"

#include "engine/EditorClassRegistry.h"
#include "pallimo/creator/ui/ButtonWithText.h"
#include "pallimo/creator/ui/ButtonWithTextAndIcon.h"
#include "pallimo/creator/ui/CreatorMarker.h"
#include "pallimo/creator/ui/HelpIconButton.h"
#include "pallimo/creator/ui/HighlightableTextSpriteCO.h"
#include "pallimo/creator/ui/TwoStateButtonCO.h"
#include "pallimo/ui/OutlinedVectorGraphics.h"
#include "pallimo/ui/VectorGraphicsButton.h"
#include "pallimo/utils/DraggableArea.h"

namespace brazemire::pallimo::creator {

void registerEditorControls(engine::EditorClassRegistry& classes,
                            pallimo::HelpIconButton::TooltipFactory makeBreakdownTooltip) {
    classes.add<ButtonWithText>(ButtonWithText::kClassPath);
    classes.add<ButtonWithTextAndIcon>(ButtonWithTextAndIcon::kClassPath);
    classes.add<TwoStateButtonCO>(TwoStateButtonCO::kClassPath);
    classes.add<HighlightableTextSpriteCO>(HighlightableTextSpriteCO::kClassPath);
    classes.add<CreatorMarker>(CreatorMarker::kClassPath);
    classes.add<OutlinedVectorGraphics>(OutlinedVectorGraphics::kClassPath);
    classes.add<VectorGraphicsButton>(VectorGraphicsButton::kClassPath);
    classes.add<DraggableArea>(DraggableArea::kClassPath);
    // Inside this namespace the plain name means the placed control, not the pallimo button whose
    // factory type the parameter uses. The closure keeps the factory and hands it to each icon it
    // makes, so one registration serves many placed icons.
    classes.add(HelpIconButton::kClassPath, [makeBreakdownTooltip = std::move(makeBreakdownTooltip)] {
        return std::make_shared<HelpIconButton>(makeBreakdownTooltip);
    });
}

} // namespace brazemire::pallimo::creator
