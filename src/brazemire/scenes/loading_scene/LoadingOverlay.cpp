#include "brazemire/scenes/loading_scene/LoadingOverlay.h"

#include "brazemire/scenes/loading_scene/Blinking.h"
#include "engine/Color.h"
#include "engine/Entity.h"
#include "engine/FillSprite.h"
#include "engine/SceneLayout.h"
#include "engine/Stage.h"
#include "engine/TextSprite.h"

namespace brazemire {

namespace {
constexpr std::uint32_t kDimColor = 0x000000;
} // namespace

void LoadingOverlay::onStart() {
    setupFadedBackground();
    setupTextSprite();
}

void LoadingOverlay::setupFadedBackground() {
    engine::Entity* own = entityPointer();
    if (own == nullptr) {
        return;
    }
    // The whole visible area, past the design area on a screen wider or taller than it.
    auto stage = engine::getRootComponent<engine::Stage>(*own);
    const engine::Rect area = stage ? stage->visibleArea() : engine::Rect{0, 0, 1025, 771};
    auto dim = std::make_shared<engine::FillSprite>(engine::colorFromRgb(kDimColor), area.width, area.height);
    dim->setXY(area.x, area.y);
    dim->alpha = 0;
    dim->alpha.animateTo(kDimAlpha, kDimSeconds);
    auto dimEntity = engine::Entity::create("faded background");
    dimEntity->addComponent(dim);
    own->addChildAt(dimEntity, 0);
}

void LoadingOverlay::setupTextSprite() {
    auto shown = layout();
    auto label = shown ? shown->find<engine::TextSprite>("message_label") : nullptr;
    engine::Entity* own = entityPointer();
    if (!label || own == nullptr) {
        return;
    }
    if (_loadingText) {
        label->setText(*_loadingText);
    }
    blinkContinuously(*own, *label, kBlinkLowAlpha);
}

} // namespace brazemire
