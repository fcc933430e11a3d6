/*
 * Looks up the bar pictures once at start and from then on only switches their visibility.
 */
#include "brazemire/scenes/world_map_scene/ui/ZazevuvedivBarUI.h"

#include "engine/Entity.h"
#include "engine/SceneLayout.h"
#include "engine/Sprite.h"

#include <string>

namespace brazemire {

void ZazevuvedivBarUI::onStart() {
    engine::Entity* owner = entityPointer();
    const auto layout = owner != nullptr ? owner->getComponentFromParents<engine::SceneLayout>() : nullptr;
    if (!layout) {
        return;
    }
    for (int i = 0; i < kBarCount; ++i) {
        _zazevuvedivBars[static_cast<std::size_t>(i)] =
            layout->find<engine::Sprite>(kBarPrefix + std::to_string((i + 1) * 10));
    }
    // Set before the first update, which would otherwise return at its own guard.
    _hasBars = true;
    updateZazevuvedivBarsVisibility(_startingTick);
}

void ZazevuvedivBarUI::updateZazevuvedivBarsVisibility(int ticks) {
    if (!_hasBars) {
        return;
    }
    for (int i = 0; i < kBarCount; ++i) {
        // A picture the layout lacks is skipped. With 3 ticks, indexes 0 to 2 show, so
        // zazevuvediv_10 to zazevuvediv_30.
        if (const auto& bar = _zazevuvedivBars[static_cast<std::size_t>(i)]) {
            bar->setVisible(isBarShown(i, ticks));
        }
    }
}

} // namespace brazemire
