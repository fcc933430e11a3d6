/*
 * Toggles a button between two texts that double as its states. Either setup or the start picks
 * the first state; an enabled release then goes through onClicked, which moves to the other state,
 * calls the callback of the one it left, and refreshes face and label. _stateChosen keeps a start
 * that follows setup from choosing the state again.
 */
#include "pallimo/creator/ui/TwoStateButtonCO.h"

#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"

namespace brazemire::pallimo::creator {

TwoStateButtonCO::TwoStateButtonCO() {
    declareProperty("firstState", firstState);
    declareProperty("secondState", secondState);
}

void TwoStateButtonCO::setup(const std::string& first, StateCallback toCallOnFirstState,
                             std::optional<std::string> firstStateTexturePath, const std::string& second,
                             StateCallback toCallOnSecondState, std::optional<std::string> secondStateTexturePath) {
    firstState = first;
    secondState = second;
    _toCallOnFirstState = std::move(toCallOnFirstState);
    _toCallOnSecondState = std::move(toCallOnSecondState);
    _firstStateTexturePath = std::move(firstStateTexturePath);
    _secondStateTexturePath = std::move(secondStateTexturePath);
    _currentState = firstState;
    _stateChosen = true;
    updateButtonText();
    updateButtonTexture();
}

void TwoStateButtonCO::onStart() {
    // The layout's first state is where the button starts, unless code set it up before.
    if (!_stateChosen) {
        _currentState = firstState;
        _stateChosen = true;
    }
    ButtonWithText::onStart();
    if (engine::ImageSprite* face = picture()) {
        face->signalPointerUp.connect(*this, [this](const engine::PointerEvent& event) { onClicked(event); });
    }
    // Set after the base start, so that the label ends up with the state's text whatever that
    // start put there.
    updateButtonText();
}

void TwoStateButtonCO::onClicked(const engine::PointerEvent& event) {
    ButtonWithText::onClicked(event);
    // While disabled the base handler has still been called, but the state, the callbacks and the
    // label stay untouched.
    if (!getClickingEnableStatus()) {
        return;
    }
    // The callback runs once the state has changed, before the face and the label show it.
    if (_currentState == firstState) {
        _currentState = secondState;
        if (_toCallOnFirstState) {
            // Called through a copy, because the callback may call setup, which replaces the
            // stored function while it is running. On leaving "OFF" for "ON" the callback already
            // reads "ON" from currentState(), and the refreshes below show whatever state it
            // leaves behind.
            auto toCall = _toCallOnFirstState;
            toCall();
        }
        updateButtonTexture();
    } else if (_currentState == secondState) {
        _currentState = firstState;
        if (_toCallOnSecondState) {
            auto toCall = _toCallOnSecondState;
            toCall();
        }
        updateButtonTexture();
    }
    updateButtonText();
}

void TwoStateButtonCO::updateButtonText() {
    setText(_currentState);
}

void TwoStateButtonCO::updateButtonTexture() {
    const std::optional<std::string>& path =
        _currentState == firstState ? _firstStateTexturePath : _secondStateTexturePath;
    engine::Entity* entity = entityPointer();
    // A state without a path leaves the face as it is, and so does a texture that can't be found
    // further down.
    if (!path || entity == nullptr) {
        return;
    }
    auto face = entity->getComponentFromChildren<engine::ImageSprite>();
    auto assets = entity->getComponentFromParents<engine::AssetLoader>();
    auto texture = assets ? assets->getTexture(*path) : nullptr;
    if (face && texture) {
        face->setTexture(texture);
    }
}

} // namespace brazemire::pallimo::creator
