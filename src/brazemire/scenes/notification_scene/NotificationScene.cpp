/*
 * Shows a dialog with one or two buttons and passes the player's answer to a callback. The static
 * show methods build the scene and queue it through push; onStart then dims the background, fills
 * in the texts and wires the buttons and back. Presses and back meet in onButtonClicked, which
 * takes out one callback, closes and only then calls it. A dialog that lacks its layout or body
 * label goes through closeUnshown instead. _closing and the emptied callbacks keep a dialog from
 * answering twice.
 */
#include "brazemire/scenes/notification_scene/NotificationScene.h"

#include "brazemire/tools/FadedBackground.h"
#include "engine/Entity.h"
#include "engine/InputDispatcher.h"
#include "engine/SceneLayout.h"
#include "engine/TextSprite.h"
#include "engine/Utf8.h"
#include "gantrel/audio/AudioPlayer.h"
#include "gantrel/debug/DebugOverlay.h"
#include "gantrel/scenes/SceneManager.h"
#include "pallimo/creator/ui/ButtonWithTextAndIcon.h"
#include "pallimo/scenes/transitions/PopEnterTransition.h"

namespace brazemire {

namespace {

constexpr const char* kMissingHeaderLine = "header_label in NotifationScene couldh not be retrived.";

/// Keeps a label centred on where the layout placed it, whatever the length of its new text.
void centreOnPlace(engine::TextSprite& label) {
    // Measures the text the label holds now, so call this after setText.
    label.setAnchor(label.naturalWidth() / 2, label.naturalHeight() / 2);
}

} // namespace

NotificationScene::NotificationScene(NotificationSceneType type, Texts texts, Callback onLeftClicked,
                                     Callback onRightClicked, std::optional<TexturePackPath> leftIcon)
    : _notificationSceneType(type), _headerString(std::move(texts.header)), _bodyString(std::move(texts.body)),
      _leftButtonString(std::move(texts.leftButton)), _toCallOnLeftClicked(std::move(onLeftClicked)),
      _rightButtonString(std::move(texts.rightButton)), _toCallOnRightClicked(std::move(onRightClicked)),
      _leftTexturePackPath(std::move(leftIcon)) {}

// The single button is the left one. Leaving the right text as nullopt is what makes setupButtons
// hide the other.
void NotificationScene::showNotificationScene(engine::Entity& anyEntity, std::string header, std::string body,
                                              std::string buttonText, Callback onClosed) {
    push(anyEntity, std::make_shared<NotificationScene>(
                        NotificationSceneType::SINGLE_BUTTON,
                        Texts{std::move(header), std::move(body), std::move(buttonText), std::nullopt},
                        std::move(onClosed), nullptr));
}

void NotificationScene::showNotificationChoiceScene(engine::Entity& anyEntity, std::string header, std::string body,
                                                    std::string leftText, Callback onLeft, std::string rightText,
                                                    Callback onRight, std::optional<TexturePackPath> leftIcon) {
    push(anyEntity, std::make_shared<NotificationScene>(
                        NotificationSceneType::DOUBLE_BUTTONS,
                        Texts{std::move(header), std::move(body), std::move(leftText), std::move(rightText)},
                        std::move(onLeft), std::move(onRight), std::move(leftIcon)));
}

void NotificationScene::push(engine::Entity& anyEntity, std::shared_ptr<NotificationScene> dialog) {
    auto scenes = engine::getRootComponent<gantrel::SceneManager>(anyEntity);
    // Without a scene manager the dialog is dropped and neither callback runs.
    if (!scenes) {
        return;
    }
    // A dialog is often opened while a screen is still arriving; it waits its turn rather than being lost
    // with the flow that waits on its buttons.
    scenes->pushSceneWhenFree(std::move(dialog),
                              std::make_shared<pallimo::PopEnterTransition>(kEnterSeconds, engine::ease::expoOut));
}

void NotificationScene::onStart() {
    // close empties both callbacks, so without an entity neither is called, unlike the
    // closeUnshown case below.
    if (entityPointer() == nullptr) {
        close();
        return;
    }
    auto shown = layout();
    // showBody uses body_label without a test, so it is required here; the header and the buttons
    // may be missing.
    if (!shown || !shown->find<engine::TextSprite>("body_label")) {
        closeUnshown();
        return;
    }
    // Kept in a member so that onButtonClicked can fade it out again.
    _fadedBackground = std::make_shared<FadedBackground>();
    auto dimmer = engine::Entity::create("dialog dimmer");
    dimmer->addComponent(_fadedBackground);
    entityPointer()->addChild(dimmer);
    _fadedBackground->fadeIn(kDimSeconds, kDimAlpha);

    showHeader();
    showBody();
    setupButtons();
    playSound(kOpenSound);
    connectBackButton();
}

void NotificationScene::showHeader() {
    auto header = layout()->find<engine::TextSprite>("header_label");
    if (!header) {
        if (auto overlay = engine::getRootComponent<gantrel::DebugOverlay>(*entityPointer())) {
            overlay->log(kMissingHeaderLine);
        }
        return;
    }
    header->setText(engine::utf8::upper(_headerString));
    centreOnPlace(*header);
}

void NotificationScene::showBody() {
    auto body = layout()->find<engine::TextSprite>("body_label");
    body->setText(_bodyString);
    // A word longer than a line (a folder's path) or more lines than there is room for make the whole body
    // smaller, so that it stays inside the box and off the buttons.
    double scale = 1;
    // With a wrap width of 300 and a longest word of 400 the scale becomes 0.75. A wrap width of 0
    // skips this test.
    if (body->wrapWidth() > 0 && body->naturalWidth() > body->wrapWidth()) {
        scale = body->wrapWidth() / body->naturalWidth();
    }
    if (body->naturalHeight() * scale > kMostBodyHeight) {
        // Replaces the width's scale rather than multiplying it. It is reached only when the
        // height at that scale is still too great, so the new scale is the smaller one and the
        // width fits as well.
        scale = kMostBodyHeight / body->naturalHeight();
    }
    body->setScale(scale);
    centreOnPlace(*body);
}

// Sets each button that the layout has; a button without a sprite gets its text but no click
// handler.
void NotificationScene::setupButtons() {
    auto left = layout()->find<pallimo::creator::ButtonWithTextAndIcon>("left_button");
    auto right = layout()->find<pallimo::creator::ButtonWithTextAndIcon>("right_button");
    if (left) {
        left->setText(engine::utf8::upper(_leftButtonString));
        if (engine::Sprite* face = left->entityPointer() != nullptr ? left->entityPointer()->sprite() : nullptr) {
            face->signalPointerUp.connectOnce(*this, [this](const engine::PointerEvent&) { onButtonClicked(true); });
        }
    }
    if (right) {
        engine::Sprite* face = right->entityPointer() != nullptr ? right->entityPointer()->sprite() : nullptr;
        // The right button depends on this text, while back depends on the scene type. The two
        // show methods keep them in step, and another way of building the scene must do so too.
        if (_rightButtonString) {
            right->setText(engine::utf8::upper(*_rightButtonString));
            if (face != nullptr) {
                face->signalPointerUp.connectOnce(*this,
                                                  [this](const engine::PointerEvent&) { onButtonClicked(false); });
            }
        } else if (face != nullptr) {
            face->setVisible(false);
        }
    }
    auto box = layout()->findEntity("background");
    // With no right button beside it, the left one takes the box's x.
    if (!_rightButtonString && left && box && box->sprite() && left->entityPointer()->sprite()) {
        left->entityPointer()->sprite()->x = box->sprite()->x;
    }
    if (left && _leftTexturePackPath) {
        setupLeftIcon(*left);
    }
}

void NotificationScene::setupLeftIcon(pallimo::creator::ButtonWithTextAndIcon& button) {
    button.iconScale = kIconScale;
    button.iconXOffset = kIconXOffset;
    button.setupIcon(_leftTexturePackPath->getTexturePath(), _leftTexturePackPath->getItemName());
    if (auto label = button.label()) {
        // Shifts the label from wherever it stands, so a second call would move it twice.
        label->x = label->x + kTextShiftForIcon;
    }
}

void NotificationScene::connectBackButton() {
    auto input = engine::getRootComponent<engine::InputDispatcher>(*entityPointer());
    if (!input) {
        return;
    }
    // Back means the only button in a single dialog and the right one in a choice, so for TRY
    // AGAIN and CANCEL it cancels.
    const bool backIsLeft = _notificationSceneType == NotificationSceneType::SINGLE_BUTTON;
    input->onBack(*this, [this, backIsLeft] { onButtonClicked(backIsLeft); });
}

void NotificationScene::onButtonClicked(bool left) {
    // Stops a press on the other button, or back, once the first answer has started the close.
    if (_closing) {
        return;
    }
    playSound(kPressSound);
    if (_fadedBackground) {
        _fadedBackground->fadeOut(kUndimSeconds);
    }
    // Taken out before close, which empties both members. It runs after close, so a dialog opened
    // by the callback is pushed when this one has already been told to close.
    Callback callback = std::exchange(left ? _toCallOnLeftClicked : _toCallOnRightClicked, nullptr);
    close();
    if (callback) {
        callback();
    }
}

// Gives the answer back would give, so a flow waiting on the dialog goes on. There is no sound or
// fade, as nothing was shown.
void NotificationScene::closeUnshown() {
    const bool single = _notificationSceneType == NotificationSceneType::SINGLE_BUTTON;
    Callback callback = std::exchange(single ? _toCallOnLeftClicked : _toCallOnRightClicked, nullptr);
    close();
    if (callback) {
        callback();
    }
}

void NotificationScene::close() {
    // Set first, so input arriving while the scene closes is ignored.
    _closing = true;
    // Also lets go of what the callbacks captured, such as a shared pointer to the flow that
    // opened the dialog.
    _toCallOnLeftClicked = nullptr;
    _toCallOnRightClicked = nullptr;
    if (auto scenes = sceneManager()) {
        scenes->closeScene(*this);
    }
}

} // namespace brazemire
