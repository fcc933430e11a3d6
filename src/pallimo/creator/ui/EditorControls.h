#pragma once

#include "pallimo/ui/HelpIconButton.h"

namespace brazemire::engine {
class EditorClassRegistry;
}

namespace brazemire::pallimo::creator {

/// Registers the framework's controls under the class paths that layouts place them by. The breakdown
/// tooltip belongs to the game, so the game hands in how to make one for the placed help icons.
void registerEditorControls(engine::EditorClassRegistry& classes,
                            pallimo::HelpIconButton::TooltipFactory makeBreakdownTooltip = {});

} // namespace brazemire::pallimo::creator
