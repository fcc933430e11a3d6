#include "pallimo/ui/Tooltip.h"

#include "engine/Entity.h"
#include "engine/InputDispatcher.h"
#include "engine/ScriptRunner.h"
#include "engine/TextSprite.h"
#include "gantrel/audio/AudioPlayer.h"
#include "gantrel/display/Scale9GridSprite.h"
#include "gantrel/font/FontFetcher.h"
#include "gantrel/utils/MiscUtils.h"

namespace brazemire::pallimo {

namespace {
constexpr std::uint32_t kBubbleColor = 0xFFFFFF;
}

Tooltip::Tooltip(double width) : _width(width) {}

void Tooltip::onAdded() {
    engine::Sprite::onAdded();
    setupBackgroundSprite();
    setupVectorTextSprite();
    alpha.set(0);
    setPointerEnabled(false);
}

void Tooltip::setupBackgroundSprite() {
    engine::Entity* entity = entityPointer();
    if (entity == nullptr) {
        return;
    }
    _bgSprite =
        std::make_shared<gantrel::Scale9GridSprite>(kBubbleColor, _width, 0, kBorderThickness, kBorderThickness,
                                                    gantrel::Scale9GridSprite::FramePictures::tooltip(), kBorderOffset);
    auto frame = engine::Entity::create("tooltip frame");
    entity->addChild(frame);
    frame->addComponent(_bgSprite);
    _bgSprite->centerAnchor();
    frame->moveToBack();
}

void Tooltip::setupVectorTextSprite() {
    engine::Entity* entity = entityPointer();
    if (entity == nullptr) {
        return;
    }
    auto fonts = engine::getRootComponent<gantrel::FontFetcher>(*entity);
    _textSprite =
        std::make_shared<engine::TextSprite>(fonts ? fonts->getVectorFont(kFont) : nullptr, kFirstText, _fontSize);
    _textSprite->setBold(true);
    _textSprite->centerAnchor();
    auto holder = engine::Entity::create("tooltip text");
    entity->addChild(holder);
    holder->addComponent(_textSprite);
}

void Tooltip::setText(const std::string& text) {
    if (_textSprite) {
        _textSprite->setText(text);
        _textSprite->centerAnchor();
    }
    updateBackgroundSprite();
}

double Tooltip::getTooltipTextHeight() const {
    if (!_textSprite) {
        return kTextPadding;
    }
    return (_textSprite->naturalHeight() + kTextPadding) * _textSprite->scaleY;
}

void Tooltip::updateBackgroundSprite() {
    if (_bgSprite) {
        _bgSprite->setHeight(getTooltipTextHeight() + kFramePadding);
    }
}

void Tooltip::wrapWidthToTextWidth(double extra) {
    if (_bgSprite && _textSprite) {
        _bgSprite->setWidth(_textSprite->naturalWidth() * _textSprite->scaleX + extra);
    }
}

void Tooltip::show() {
    alpha.animateTo(1, kFadeSeconds);
    if (engine::Entity* entity = entityPointer()) {
        if (auto audio = engine::getRootComponent<gantrel::AudioPlayer>(*entity)) {
            audio->playAudio(kClickSound);
        }
    }
    setupHideTimer();
    setupTouchListener();
}

void Tooltip::hide() {
    alpha.animateTo(0, kFadeSeconds);
    _touchListener.disconnect();
}

void Tooltip::setupHideTimer() {
    if (_hideTimerScript) {
        if (auto pending = _hideTimerScript->entity()) {
            pending->dispose();
        }
    }
    std::weak_ptr<Tooltip> weak = std::static_pointer_cast<Tooltip>(shared_from_this());
    _hideTimerScript = gantrel::MiscUtils::callWithDelay(
        entityPointer(),
        [weak] {
            if (auto self = weak.lock()) {
                self->onHideTimerFinished();
            }
        },
        kShowSeconds);
}

void Tooltip::setupTouchListener() {
    engine::Entity* entity = entityPointer();
    auto input = entity ? engine::getRootComponent<engine::InputDispatcher>(*entity) : nullptr;
    if (!input) {
        return;
    }
    // Connected while a press is being delivered, the listener first hears the next one: the press that showed
    // the tooltip does not also hide it.
    auto connection = std::make_shared<engine::Connection>();
    *connection = input->onPointerDown(*this, [this, connection](const engine::PointerEvent& event) {
        connection->disconnect();
        onTouchDetected(event);
    });
    _touchListener = *connection;
}

void Tooltip::onTouchDetected(const engine::PointerEvent& event) {
    (void)event;
    hide();
}

void Tooltip::onHideTimerFinished() {
    hide();
}

void Tooltip::onDispose() {
    engine::Sprite::onDispose();
    _bgSprite.reset();
    _textSprite.reset();
    _hideTimerScript.reset();
    _touchListener.disconnect();
}

} // namespace brazemire::pallimo
