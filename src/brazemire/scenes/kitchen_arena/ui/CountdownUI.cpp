/*
 * Steps an index down once a second, swapping one sprite's picture and playing a beep at each
 * step. startCountdown() sets the index to 4 and calls goToNextIndex(), which lowers it before use
 * and schedules itself again, so the pictures are 3, 2, 1 and 0. The step to -1, four seconds
 * after the start, runs the callback and disposes the entity. _canCountDown is checked at the head
 * of each step and is what ends the chain early.
 */
#include "brazemire/scenes/kitchen_arena/ui/CountdownUI.h"

#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/SceneLayout.h"
#include "gantrel/audio/AudioPlayer.h"
#include "gantrel/utils/MiscUtils.h"

namespace brazemire {

std::string CountdownUI::picturePath(int index) const {
    if (index == 0) {
        return std::string(kPicturePrefix) + (_isIntroCountdown ? "fight" : "done");
    }
    return kPicturePrefix + std::to_string(index);
}

void CountdownUI::startCountdown(std::function<void()> onEnded) {
    // The component must already be on an entity; otherwise nothing starts and the callback is not
    // kept.
    engine::Entity* own = entityPointer();
    if (own == nullptr) {
        return;
    }
    _canCountDown = true;
    _currentIndex = kStartIndex;
    _onCountdownEnded = std::move(onEnded);
    // The sprite and its holder are made once and reused if the count is started again.
    if (!_countdownImageSprite) {
        _countdownImageSprite = std::make_shared<engine::ImageSprite>();
        auto holder = engine::Entity::create("countdown picture");
        holder->addComponent(_countdownImageSprite);
        own->addChild(holder);
    }
    if (auto layout = own->getComponentFromParents<engine::SceneLayout>()) {
        _countdownImageSprite->setXY(layout->naturalWidth() / 2, layout->naturalHeight() / 2);
    }
    goToNextIndex();
}

// The pending timer is not cancelled. It still fires, but goToNextIndex() returns at once on the
// cleared flag.
void CountdownUI::stopCountdown() {
    _canCountDown = false;
    if (_countdownImageSprite) {
        _countdownImageSprite->setVisible(false);
    }
}

void CountdownUI::goToNextIndex() {
    if (!_canCountDown) {
        return;
    }
    --_currentIndex;
    engine::Entity* own = entityPointer();
    if (_currentIndex < 0) {
        _canCountDown = false;
        // Moved into a local so that the member is already empty while the callback runs, and
        // clearing it in onDispose() cannot destroy the function being executed.
        std::function<void()> onEnded = std::move(_onCountdownEnded);
        _onCountdownEnded = nullptr;
        if (onEnded) {
            onEnded();
        }
        if (own != nullptr) {
            own->dispose();
        }
        return;
    }
    if (own == nullptr) {
        return;
    }
    if (auto assets = engine::getRootComponent<engine::AssetLoader>(*own)) {
        _countdownImageSprite->setTexture(assets->getTexture(picturePath(_currentIndex)));
    }
    if (auto audio = engine::getRootComponent<gantrel::AudioPlayer>(*own)) {
        audio->playAudio(_currentIndex == 0 ? kHighBeepSound : kBeepSound);
    }
    _countdownImageSprite->centerAnchor();
    // The previous step left the picture at 0.75, so the scale is reset before it shrinks again.
    _countdownImageSprite->setScale(1);
    _countdownImageSprite->scaleX.animateTo(kShrunkScale, kStepSeconds, engine::ease::expoIn);
    _countdownImageSprite->scaleY.animateTo(kShrunkScale, kStepSeconds, engine::ease::expoIn);
    gantrel::MiscUtils::callWithDelay(
        own, [this] { goToNextIndex(); }, kStepSeconds);
}

void CountdownUI::onDispose() {
    engine::Component::onDispose();
    _onCountdownEnded = nullptr;
    _countdownImageSprite = nullptr;
}

} // namespace brazemire
