/*
 * Keeps a text log and shows it in a panel over the game, newest message on top. setup() builds
 * the panel as a subtree outside the scene; show() and hide() link it to the root and unlink it.
 * Before setup() the other public calls have no effect. Messages are taken in while the panel is
 * hidden, so it opens with its history. Input handlers registered in setup() toggle the panel by
 * key and log where a pointer was released.
 */
#include "gantrel/debug/DebugOverlay.h"

#include "engine/AssetLoader.h"
#include "engine/Color.h"
#include "engine/Entity.h"
#include "engine/FillSprite.h"
#include "engine/InputDispatcher.h"
#include "engine/Numbers.h"
#include "engine/SceneLayout.h"
#include "engine/Stage.h"
#include "engine/TextSprite.h"
#include "gantrel/utils/MathUtils.h"
#include "gantrel/utils/MiscUtils.h"
#include "platform/Input.h"

#include <cmath>

namespace brazemire::gantrel {

namespace {

constexpr const char* kSetUpLine = ">> Debug Overlay Set Up Done...";
constexpr const char* kToggleKey = ";";
constexpr int kCoordinateDigits = 4;

} // namespace

void DebugOverlay::setup(const std::string& fontPath) {
    engine::Entity* root = entityPointer();
    // A second call must not register the input handlers again. A call made without an entity
    // leaves the flag unset, so setup can be tried later.
    if (_hasBeenSetup || root == nullptr) {
        return;
    }
    _hasBeenSetup = true;
    _contentsEntity = engine::Entity::create("debug overlay");

    auto stage = root->getComponent<engine::Stage>();
    const double width = stage ? std::floor(stage->outputSize().width) : 0;
    const double height = stage ? std::floor(stage->outputSize().height) : 0;
    _bgOverlay = std::make_shared<engine::FillSprite>(engine::colorFromRgb(kPanelColor), width, height);
    _bgOverlay->alpha = kPanelAlpha;
    // Panel and text both have the pointer switched off, so that touches are left to the game
    // beneath.
    _bgOverlay->setPointerEnabled(false);
    _contentsEntity->addComponent(_bgOverlay);

    if (auto input = root->getComponent<engine::InputDispatcher>()) {
        input->onKeyUp(*this, [this](const platform::InputEvent& event) { onKeyPressed(event); });
        input->onPointerUp(*this, [this](const engine::PointerEvent& event) { onTouchReleased(event); });
    }

    auto assets = root->getComponent<engine::AssetLoader>();
    _textSprite =
        std::make_shared<engine::TextSprite>(assets ? assets->getFont(fontPath) : nullptr, kSetUpLine, kFontSize);
    _textSprite->setPointerEnabled(false);
    // The log is drawn at the layout's scale, so it wraps at the stage's width in its own units: on a screen
    // larger than the design its lines still end at the right edge.
    double scale = 1;
    // A scale of 0 or less is passed over, because the wrap width is divided by it.
    if (auto layout = root->getComponentFromChildren<engine::SceneLayout>(); layout && layout->scaleY.get() > 0) {
        scale = layout->scaleY.get();
    }
    _textSprite->setScale(scale);
    // With a stage 1920 wide and a scale of 1.5 the text wraps at 1280 of its own units, which
    // cover 1920 when drawn.
    _textSprite->setWrapWidth(width / scale);
    _text = kSetUpLine;
    auto textEntity = engine::Entity::create("debug log");
    textEntity->addComponent(_textSprite);
    _contentsEntity->addChild(textEntity);
}

void DebugOverlay::show() {
    engine::Entity* root = entityPointer();
    if (!_hasBeenSetup || _isShown || root == nullptr) {
        return;
    }
    root->addChild(_contentsEntity);
    _isShown = true;
}

void DebugOverlay::hide() {
    if (!_hasBeenSetup || !_isShown) {
        return;
    }
    // _contentsEntity still holds the subtree after it is unlinked, so show() can add it again.
    _contentsEntity->removeFromParent();
    _isShown = false;
}

void DebugOverlay::log(const std::string& message) {
    if (!_hasBeenSetup || !_enableLogging) {
        return;
    }
    std::string text = ">> " + message + "\n" + _text;
    std::size_t lines = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Cuts at the line break numbered kMaxLines, which drops the oldest lines. With a limit of
        // 3, four lines a, b, c, d would be cut at the third break and keep a, b and c. A message
        // with breaks of its own uses up several lines.
        if (text[at] == '\n' && ++lines == kMaxLines) {
            text.resize(at);
            break;
        }
    }
    setText(std::move(text));
}

void DebugOverlay::clearLog() {
    if (_hasBeenSetup && _enableLogging) {
        // The space remains as the bottom line under messages logged later.
        setText(" ");
    }
}

void DebugOverlay::setWrapWidth(double width) {
    if (_hasBeenSetup) {
        _textSprite->setWrapWidth(width);
    }
}

void DebugOverlay::onDispose() {
    // While hidden, the panel has no parent whose disposal could reach it, so it is disposed here.
    // Before setup() there is none.
    if (_contentsEntity) {
        _contentsEntity->dispose();
    }
    engine::Component::onDispose();
}

void DebugOverlay::onKeyPressed(const platform::InputEvent& event) {
    if (event.keyName != kToggleKey) {
        return;
    }
    if (_isShown) {
        hide();
    } else {
        show();
    }
}

void DebugOverlay::onTouchReleased(const engine::PointerEvent& event) {
    engine::Entity* root = entityPointer();
    if (!_isShown || root == nullptr) {
        return;
    }
    auto layout = root->getComponentFromChildren<engine::SceneLayout>();
    if (!layout) {
        return;
    }
    engine::Point point{event.viewX, event.viewY};
    // Converts the point in place; the event keeps the view coordinates, so the message can give
    // both.
    MiscUtils::convertViewToGameCoordinates(point, *layout);
    log("Clicked: Viewport(" + engine::formatReal(event.viewX) + ", " + engine::formatReal(event.viewY) + ") Scene(" +
        engine::formatReal(MathUtils::roundPrecision(point.x, kCoordinateDigits)) + ", " +
        engine::formatReal(MathUtils::roundPrecision(point.y, kCoordinateDigits)) + ")");
}

void DebugOverlay::setText(std::string text) {
    _text = std::move(text);
    // Passes the member, as the parameter has been moved from.
    _textSprite->setText(_text);
}

} // namespace brazemire::gantrel
