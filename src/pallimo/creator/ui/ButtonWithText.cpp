/*
 * Puts a text label on a picture button and gates its clicks. The face is the entity's own
 * ImageSprite; the label is a TextSprite on a child entity, looked up at each use and created at
 * start or by the first setText that finds none. Label changes that affect its place or scale are
 * worked out from the face's natural size and current scale. A release on the face reaches
 * onClicked, which plays the click sound and then calls the stored function, provided clicking is
 * enabled.
 */
#include "pallimo/creator/ui/ButtonWithText.h"

#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/TextSprite.h"
#include "engine/Utf8.h"
#include "gantrel/audio/AudioPlayer.h"
#include "gantrel/font/FontFetcher.h"

namespace brazemire::pallimo::creator {

namespace {
constexpr std::uint32_t kLabelColor = 0xFFFFFF;
}

ButtonWithText::ButtonWithText() {
    declareProperty("textString", textString);
    declareProperty("fontPath", fontPath);
    declareProperty("fontSize", fontSize);
    declareProperty("textXOffset", textXOffset);
    declareProperty("textYOffset", textYOffset);
    declareProperty("scaleTextInverseToSprite", scaleTextInverseToSprite);
    declareProperty("alwaysUpperCase", alwaysUpperCase);
}

void ButtonWithText::onStart() {
    engine::EditorButton::onStart();
    setupTextSprite();
}

engine::ImageSprite* ButtonWithText::picture() const {
    engine::Entity* entity = entityPointer();
    // Null also when the entity shows some other kind of sprite; the callers then leave the button
    // as it is.
    return entity ? dynamic_cast<engine::ImageSprite*>(entity->sprite()) : nullptr;
}

std::shared_ptr<engine::TextSprite> ButtonWithText::label() const {
    engine::Entity* entity = entityPointer();
    return entity ? entity->getComponentFromChildren<engine::TextSprite>() : nullptr;
}

std::string ButtonWithText::shownText(const std::string& text) const {
    return alwaysUpperCase ? engine::utf8::upper(text) : text;
}

// Creates the label at most once, so onStart and setText can both call it; a text already under
// the button is taken as the label.
void ButtonWithText::setupTextSprite() {
    engine::Entity* entity = entityPointer();
    engine::ImageSprite* face = picture();
    if (entity == nullptr || face == nullptr || label()) {
        return;
    }
    // The label always speaks in the game's font; a font the layout names is not ours to load.
    auto fonts = entity->getComponentFromParents<gantrel::FontFetcher>();
    auto text =
        std::make_shared<engine::TextSprite>(fonts ? fonts->getVectorFont(kLabelFont) : nullptr, textString, fontSize);
    // The label undoes the face's horizontal scale, so it wraps at the scaled width: a face 200
    // wide at scale 0.5 wraps at 100.
    text->setWrapWidth(face->naturalWidth() * face->scaleX);
    text->setAlign(engine::TextAlign::Center);
    text->setColor(engine::colorFromRgb(kLabelColor));
    text->setBold(true);
    text->centerAnchor();
    text->setXY(face->naturalWidth() / 2 + textXOffset, face->naturalHeight() / 2 + textYOffset + Y_OFFSET_FROM_SHADOW);
    auto holder = engine::Entity::create("button label");
    entity->addChild(holder);
    holder->addComponent(text);
    updateTextScale();
}

void ButtonWithText::setText(const std::string& text) {
    setupTextSprite();
    auto shown = label();
    engine::ImageSprite* face = picture();
    if (!shown || face == nullptr) {
        return;
    }
    shown->setText(shownText(text));
    // New text has a new size, so the anchor is centred again to keep the label in the middle.
    shown->centerAnchor();
    shown->y.set(face->naturalHeight() / 2 + textYOffset + Y_OFFSET_FROM_SHADOW);
    updateTextScale();
}

// Unlike setText this creates no label, and the fontSize property keeps its value.
void ButtonWithText::setTextFontSize(double size) {
    if (auto shown = label()) {
        shown->setFontSize(size);
        shown->centerAnchor();
    }
}

void ButtonWithText::updateTextScale() {
    auto shown = label();
    engine::ImageSprite* face = picture();
    // A face scaled to 0 would mean dividing by zero below, so the label then keeps its former
    // scale.
    if (!shown || face == nullptr || face->scaleX == 0 || face->scaleY == 0) {
        return;
    }
    shown->scaleX.set(1 / face->scaleX);
    // For a face scaled 2 by 0.5 the label gets 0.5 across; its height scale is 2 when inverse,
    // cancelling the face's, and otherwise 0.5.
    shown->scaleY.set(scaleTextInverseToSprite ? 1 / face->scaleY : face->scaleY.get());
}

void ButtonWithText::setToCallOnClicked(ClickFunction toCall, bool doOnce) {
    _toCallOnClick = std::move(toCall);
    engine::ImageSprite* face = picture();
    if (!_clickingEnableStatus || face == nullptr) {
        return;
    }
    // Dropping the earlier connection first keeps one release from calling the function twice
    // after it has been set again.
    _signalConnection.disconnect();
    auto listener = [this](const engine::PointerEvent& event) { onClicked(event); };
    _signalConnection =
        doOnce ? face->signalPointerUp.connectOnce(*this, listener) : face->signalPointerUp.connect(*this, listener);
}

void ButtonWithText::onClicked(const engine::PointerEvent& event) {
    // Disabling leaves the signal connected, so the state has to be tested at each click.
    if (!_clickingEnableStatus) {
        return;
    }
    engine::Entity* entity = entityPointer();
    if (auto audio = entity ? engine::getRootComponent<gantrel::AudioPlayer>(*entity) : nullptr) {
        audio->playAudio(kClickSound);
    }
    if (_toCallOnClick) {
        // A copy, so that a function which sets another one or closes the screen finishes safely.
        auto toCall = _toCallOnClick;
        toCall(event);
    }
}

void ButtonWithText::setFace(const char* face) {
    engine::Entity* entity = entityPointer();
    engine::ImageSprite* shown = picture();
    auto assets = entity ? entity->getComponentFromParents<engine::AssetLoader>() : nullptr;
    if (shown == nullptr || !assets) {
        return;
    }
    // If the texture cannot be had, the face keeps its present picture.
    if (auto texture = assets->getTexture(face)) {
        shown->setTexture(texture);
    }
}

void ButtonWithText::enableClicking() {
    if (_clickingEnableStatus) {
        return;
    }
    _clickingEnableStatus = true;
    setFace(kEnabledFace);
}

void ButtonWithText::disableClicking() {
    if (!_clickingEnableStatus) {
        return;
    }
    _clickingEnableStatus = false;
    setFace(kDisabledFace);
}

} // namespace brazemire::pallimo::creator
