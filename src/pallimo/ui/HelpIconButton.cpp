#include "pallimo/ui/HelpIconButton.h"

#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/TextureSheet.h"
#include "gantrel/debug/Debug.h"
#include "gantrel/utils/ClickableArea.h"
#include "pallimo/ui/Tooltip.h"

namespace brazemire::pallimo {

HelpIconButton::HelpIconButton(std::weak_ptr<engine::Entity> layerToAddTooltip, double tooltipWidth,
                               bool useBreakdownTooltip, TooltipFactory makeBreakdownTooltip)
    : _layerToAddTooltip(std::move(layerToAddTooltip)), _tooltipWidth(tooltipWidth),
      _useBreakdownTooltip(useBreakdownTooltip), _makeBreakdownTooltip(std::move(makeBreakdownTooltip)) {}

void HelpIconButton::onAdded() {
    if (_clickableArea) {
        return;
    }
    engine::Sprite::onAdded();
    setupClickableArea();
    setupToolTip();
}

void HelpIconButton::onDispose() {
    if (auto holder = _tooltip ? _tooltip->entity() : nullptr; holder && !holder->isDisposed()) {
        holder->dispose();
    }
    engine::Sprite::onDispose();
}

void HelpIconButton::setupClickableArea() {
    engine::Entity* entity = entityPointer();
    if (_clickableArea || entity == nullptr) {
        return;
    }
    _clickableArea = std::make_shared<gantrel::ClickableArea>(0, 0, kAreaSize, kAreaSize);
    std::weak_ptr<HelpIconButton> weak = std::static_pointer_cast<HelpIconButton>(shared_from_this());
    _clickableArea->setOnClickFunction([weak] {
        if (auto self = weak.lock()) {
            self->onHaveClicked();
        }
    });
    auto holder = engine::Entity::create("help area");
    entity->addChild(holder);
    holder->addComponent(_clickableArea);
}

void HelpIconButton::setupToolTip() {
    engine::Entity* entity = entityPointer();
    if (_tooltip || entity == nullptr) {
        return;
    }
    if (_useBreakdownTooltip && _makeBreakdownTooltip) {
        _tooltip = _makeBreakdownTooltip(_tooltipWidth);
    }
    if (!_tooltip) {
        if (_useBreakdownTooltip) {
            gantrel::Debug::logWarning("No breakdown tooltip was handed in: a plain one serves");
        }
        _tooltip = std::make_shared<Tooltip>(_tooltipWidth);
    }
    auto holder = engine::Entity::create("help tooltip");
    auto layer = _layerToAddTooltip.lock();
    (layer ? *layer : *entity).addChild(holder);
    holder->addComponent(_tooltip);
}

void HelpIconButton::onHaveClicked() {
    // Only the button's own flag counts: owners switch the help off by hiding the button.
    if (!isVisible() || !_tooltip) {
        return;
    }
    _tooltip->show();
}

void HelpIconButton::setupIconSprite() {
    engine::Entity* entity = entityPointer();
    auto assets = entity ? engine::getRootComponent<engine::AssetLoader>(*entity) : nullptr;
    if (!assets) {
        return;
    }
    auto sheet = assets->getSheet(kIconSheet);
    _iconSprite = std::make_shared<engine::ImageSprite>(sheet ? sheet->texture(kIconName) : nullptr);
    _iconSprite->centerAnchor();
    auto holder = engine::Entity::create("help icon");
    entity->addChild(holder);
    holder->addComponent(_iconSprite);
}

} // namespace brazemire::pallimo
