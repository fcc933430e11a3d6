/*
 * Wraps a working help button in a control that a layout can place. The start builds the inner
 * button on a child entity, then listens for releases on the placed picture; a release asks the
 * inner button for its tooltip and shows it. Both getters reach through to the inner button, so
 * they give null until it is built.
 */
#include "pallimo/creator/ui/HelpIconButton.h"

#include "engine/Entity.h"
#include "engine/Sprite.h"
#include "pallimo/ui/Tooltip.h"

namespace brazemire::pallimo::creator {

HelpIconButton::HelpIconButton(pallimo::HelpIconButton::TooltipFactory makeBreakdownTooltip)
    : _makeBreakdownTooltip(std::move(makeBreakdownTooltip)) {
    declareProperty("useBreakdownTooltip", useBreakdownTooltip);
    declareProperty("tooltipWidth", tooltipWidth);
}

void HelpIconButton::onStart() {
    engine::EditorButton::onStart();
    setupHelpIconButton();
    setupOnClickFunction();
}

void HelpIconButton::setupHelpIconButton() {
    engine::Entity* entity = entityPointer();
    // Builds once: a second call keeps the button already there, and with it the tooltip that
    // callers may hold.
    if (entity == nullptr || _helpIconButton) {
        return;
    }
    // The width and breakdown settings are read here, not in the constructor, as a layout can fill
    // the declared properties only after construction.
    _helpIconButton = std::make_shared<pallimo::HelpIconButton>(std::weak_ptr<engine::Entity>{}, tooltipWidth,
                                                                useBreakdownTooltip, _makeBreakdownTooltip);
    auto holder = engine::Entity::create("help button");
    entity->addChild(holder);
    holder->addComponent(_helpIconButton);
}

void HelpIconButton::setupOnClickFunction() {
    engine::Entity* entity = entityPointer();
    // An entity without a picture still has its inner help button; it only gets no release
    // listener.
    if (entity == nullptr || entity->sprite() == nullptr) {
        return;
    }
    entity->sprite()->signalPointerUp.connect(*this,
                                              [this](const engine::PointerEvent& event) { onSpriteClicked(event); });
}

void HelpIconButton::onSpriteClicked(const engine::PointerEvent& event) {
    (void)event;
    if (auto tooltip = get_tooltip()) {
        tooltip->show();
    }
}

std::shared_ptr<Tooltip> HelpIconButton::get_tooltip() const {
    return _helpIconButton ? _helpIconButton->get_tooltip() : nullptr;
}

std::shared_ptr<gantrel::ClickableArea> HelpIconButton::get_clickableArea() const {
    return _helpIconButton ? _helpIconButton->getClickableArea() : nullptr;
}

} // namespace brazemire::pallimo::creator
