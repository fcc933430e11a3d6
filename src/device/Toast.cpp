#include "device/Toast.h"

#include "device/DialogKit.h"
#include "engine/Entity.h"
#include "engine/ShapeSprite.h"
#include "engine/TextSprite.h"

namespace brazemire::device {

namespace {

constexpr double kPaddingX = 28;
constexpr double kPaddingY = 14;
constexpr double kBoxAlpha = 0.92;
constexpr double kRadiusShare = 0.5;
constexpr double kMostRadius = 30;

} // namespace

void Toast::onAdded() {
    engine::Entity* entity = entityPointer();
    if (entity == nullptr || _box) {
        return;
    }
    _box = std::make_shared<engine::Sprite>();
    _box->setPointerEnabled(false);
    _box->alpha = 0;
    entity->addComponent(_box);

    auto backing = engine::Entity::create("toast_box");
    auto shape = std::make_shared<engine::ShapeSprite>();
    backing->addComponent(shape);
    entity->addChild(backing);

    auto label = DialogKit::text(*entity, "toast_label", _text, kFontSize, DialogKit::kCream);
    label->setWrapWidth(kMostTextWidth);
    label->setAlign(engine::TextAlign::Center);
    const double width = label->naturalWidth() + 2 * kPaddingX;
    const double height = label->naturalHeight() + 2 * kPaddingY;
    label->setAnchor(label->naturalWidth() / 2, label->naturalHeight() / 2);

    DialogKit::roundedPanel(*shape, {0, 0, width, height}, std::min(kMostRadius, height * kRadiusShare),
                            engine::colorFromRgb(DialogKit::kInk, kBoxAlpha), 0, false);
    shape->setXY(-width / 2, -height / 2);
    _box->alpha.animateTo(1, kFadeInSeconds);
}

void Toast::arrange(const engine::Rect& visibleArea) {
    if (_box) {
        _box->setXY(visibleArea.x + visibleArea.width / 2, visibleArea.bottom() - kAboveBottom);
    }
}

void Toast::onUpdate(double elapsedSeconds) {
    if (_finished || !_box) {
        return;
    }
    _age += elapsedSeconds;
    if (!_fadingOut && _age >= kFadeInSeconds + kShownSeconds) {
        _fadingOut = true;
        _box->alpha.animateTo(0, kFadeOutSeconds);
    }
    if (_age >= lifetimeSeconds()) {
        _finished = true;
        signalFinished.emit();
    }
}

} // namespace brazemire::device
