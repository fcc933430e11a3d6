/*
 * Steps through a list of locations by index, one cycle for each: reveal, a wait, one tap, then
 * either hide and show the next or close. The steps are chained by delayed calls that hold the
 * scene weakly, and those that go on with the show stop once _closed is set. The click connection
 * doubles as state: connected means that a location is up and a tap will count. Closing sets
 * _closed first, lets the dimmer fade, then emits the closing signal and removes the scene.
 */
#include "brazemire/scenes/location_unlocking_scene/LocationUnlockingScene.h"

#include "animated_sprite/AnimatedSprite.h"
#include "animated_sprite/AnimatedSpriteObject.h"
#include "brazemire/map/travel/map_objects/fireworks/FireworksAnimatedSprite.h"
#include "brazemire/scenes/world_map_scene/map/map_objects/location/MapLocation.h"
#include "brazemire/tools/FadedBackground.h"
#include "brazemire/tools/IDUtils.h"
#include "engine/AssetLoader.h"
#include "engine/Color.h"
#include "engine/Entity.h"
#include "engine/InputDispatcher.h"
#include "engine/LayoutObject.h"
#include "engine/SceneLayout.h"
#include "engine/ShapeSprite.h"
#include "engine/TextSprite.h"
#include "engine/Texture.h"
#include "engine/Utf8.h"
#include "gantrel/scenes/SceneManager.h"
#include "gantrel/utils/MiscUtils.h"

#include <array>
#include <cmath>

namespace brazemire {

LocationUnlockingScene::LocationUnlockingScene(std::vector<std::shared_ptr<MapLocation>> locationsToUnlock)
    : _locationsToUnlock(std::move(locationsToUnlock)) {
    // Later code dereferences the entries unchecked, so nulls have to go here. A list of nothing
    // but nulls becomes empty, and onStart then closes the scene.
    std::erase(_locationsToUnlock, nullptr);
}

std::string LocationUnlockingScene::locationDetailsText(const MapLocation& location) {
    const std::string country = engine::utf8::upper(IDUtils::convertFromIDToName(location.getCountry().value_or("")));
    // Column 12, row 7 and a country named France give "LOCATED @ 12, 7 (FRANCE)".
    return "LOCATED @ " + std::to_string(location.get_col()) + ", " + std::to_string(location.get_row()) + " (" +
           country + ")";
}

void LocationUnlockingScene::onStart() {
    // The setup methods below use the entity and the layout without checking them again, so this
    // test must stay ahead of them.
    if (entityPointer() == nullptr || !layout() || _locationsToUnlock.empty()) {
        closeScene();
        return;
    }
    // The order counts: the dimmer is there before the fireworks are inserted at child index 1,
    // the fireworks take their position from the scroll, and the labels must be found before the
    // first location is written into them.
    setupBackgroundSprite();
    setupScrollAnimatedSprite();
    setupMainLocationLabels();
    setupFireworksAnimation();
    setupLocationDetails();
    playScroll("open");
    showNextUnlockedLocation();
}

void LocationUnlockingScene::setupBackgroundSprite() {
    _fadedBackground = FadedBackground::dimBehind(*entityPointer(), "unlocking dimmer", kDimSeconds, kDimAlpha);
}

void LocationUnlockingScene::setupScrollAnimatedSprite() {
    auto object = layout()->find<animated_sprite::AnimatedSpriteObject>("scroll_animated_sprite");
    if (!object) {
        return;
    }
    // The object may have been set up already; its sprite is then taken as it is.
    if (!object->get_isSetup()) {
        if (auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer())) {
            object->setupAnimatedSprite(*assets);
        }
    }
    _scrollSprite = object->get_animatedSprite();
    if (!_scrollSprite) {
        return;
    }
    // The layout places the scroll by its middle; every picture of the flipbook has the size of the first.
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    if (auto first = assets ? assets->getTexture(kScrollFirstPicture, false) : nullptr) {
        const engine::LayoutObject* record = object->layoutObject();
        if (record != nullptr) {
            _scrollSprite->setXY(record->x, record->y);
        }
        // A first picture of 400 by 300 gives the anchor 200, 150, which puts the middle of the
        // scroll on the placed point.
        _scrollSprite->setAnchor(first->width() / 2, first->height() / 2);
    }
    // The scroll waits in its hidden loop until onStart calls playScroll("open").
    _scrollSprite->loopAnimation("idle_hidden");
}

void LocationUnlockingScene::playScroll(const char* once) {
    // A flipbook without one of these turns skips it and the notice goes on.
    if (_scrollSprite) {
        _scrollSprite->loopAnimation("idle_open");
        _scrollSprite->playAnimation(once);
    }
}

void LocationUnlockingScene::setupMainLocationLabels() {
    _unlockedLabel = layout()->find<engine::TextSprite>("unlocked_label");
    _mainLocationLabel = layout()->find<engine::TextSprite>("main_location_label");
    if (_mainLocationLabel) {
        // The placed height is kept because showNextUnlockedLocation moves the label for long
        // names and needs the original to return to.
        _mainLabelY = _mainLocationLabel->y;
    }
}

void LocationUnlockingScene::setupFireworksAnimation() {
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    // The fireworks are placed relative to the scroll, so without a scroll there are none.
    if (!assets || !_scrollSprite) {
        return;
    }
    auto fireworks = std::make_shared<FireworksAnimatedSprite>(*assets);
    auto holder = engine::Entity::create("unlocking fireworks");
    // Behind the scroll and its words, in front of the dimmer.
    entityPointer()->addChildAt(holder, 1);
    holder->addComponent(fireworks);
    // A scroll at 640, 360 puts the fireworks at 360, 140.
    fireworks->setXY(_scrollSprite->x - kFireworksLeft, _scrollSprite->y - kFireworksUp);
    fireworks->setScale(kFireworksScale);
}

void LocationUnlockingScene::setupLocationDetails() {
    _locationDetailsLabel = layout()->find<engine::TextSprite>("location_details_label");
    _locationDetailsBG = layout()->find<engine::ShapeSprite>("location_details_bg");
}

void LocationUnlockingScene::showNextUnlockedLocation() {
    // A delayed call from playHideAnimation can arrive after the scene has begun to close; it ends
    // here.
    if (_closed || _locationToUnlockIndex >= _locationsToUnlock.size()) {
        return;
    }
    const MapLocation& location = *_locationsToUnlock[_locationToUnlockIndex];
    // Comes before the texts are changed: it sets the alphas to 0 at once, so the new words aren't
    // seen before their fade.
    playRevealAnimation();
    if (_mainLocationLabel) {
        // A location without a name is shown by its ID.
        const std::string name = engine::utf8::upper(location.get_name().value_or(location.get_locationID()));
        // A name of 18 characters keeps full size; one of 19 is scaled to 0.8 and set 3 lower.
        const bool isLong = engine::utf8::length(name) > kLongNameLength;
        _mainLocationLabel->setText(name);
        _mainLocationLabel->centerAnchor();
        _mainLocationLabel->setScale(isLong ? kLongNameScale : 1);
        // Counted from the remembered height, so drops don't add up: with a placed y of 100, a
        // long name sits at 103 and a short one after it is back at 100.
        _mainLocationLabel->y = _mainLabelY + (isLong ? kLongNameDrop : 0);
    }
    if (_locationDetailsLabel) {
        _locationDetailsLabel->setText(locationDetailsText(location));
        _locationDetailsLabel->centerAnchor();
    }
    // Has to follow the new details text, since the box is sized from it.
    updateLocationDetailsBG();
    std::weak_ptr<LocationUnlockingScene> weak = std::static_pointer_cast<LocationUnlockingScene>(shared_from_this());
    // Taps count only from 2 seconds after the location was put up, by which time the unlocked
    // label, the slowest to fade in at 0.75 + 1.25 seconds, is due to be fully visible.
    gantrel::MiscUtils::callWithDelay(
        entityPointer(),
        [weak] {
            if (auto self = weak.lock()) {
                self->setupClickListener();
            }
        },
        kTapDelaySeconds);
}

void LocationUnlockingScene::playRevealAnimation() {
    const std::array<std::pair<engine::Sprite*, double>, 4> parts = {{
        {_unlockedLabel.get(), kUnlockedFadeSeconds},
        {_mainLocationLabel.get(), kMainFadeSeconds},
        {_locationDetailsBG.get(), kDetailsFadeSeconds},
        {_locationDetailsLabel.get(), kDetailsFadeSeconds},
    }};
    for (const auto& [sprite, seconds] : parts) {
        if (sprite != nullptr) {
            // The fades of playHideAnimation take 0.75 to 1.25 seconds, but the next location
            // comes after 0.4, so the parts are set to 0 outright and don't wait for those fades.
            sprite->alpha.set(0);
        }
    }
    std::weak_ptr<LocationUnlockingScene> weak = std::static_pointer_cast<LocationUnlockingScene>(shared_from_this());
    gantrel::MiscUtils::callWithDelay(
        entityPointer(),
        [weak] {
            auto self = weak.lock();
            if (!self || self->_closed) {
                return;
            }
            // The list is built again from the locked scene, because the raw pointers gathered
            // above are not kept alive across the delay.
            const std::array<std::pair<engine::Sprite*, double>, 4> fading = {{
                {self->_unlockedLabel.get(), kUnlockedFadeSeconds},
                {self->_mainLocationLabel.get(), kMainFadeSeconds},
                {self->_locationDetailsBG.get(), kDetailsFadeSeconds},
                {self->_locationDetailsLabel.get(), kDetailsFadeSeconds},
            }};
            for (const auto& [sprite, seconds] : fading) {
                if (sprite != nullptr) {
                    sprite->alpha.animateTo(1, seconds);
                }
            }
        },
        kRevealDelaySeconds);
}

void LocationUnlockingScene::playHideAnimation() {
    const std::array<std::pair<engine::Sprite*, double>, 4> parts = {{
        {_unlockedLabel.get(), kUnlockedFadeSeconds},
        {_mainLocationLabel.get(), kMainFadeSeconds},
        {_locationDetailsBG.get(), kDetailsFadeSeconds},
        {_locationDetailsLabel.get(), kDetailsFadeSeconds},
    }};
    for (const auto& [sprite, seconds] : parts) {
        if (sprite != nullptr) {
            sprite->alpha.animateTo(0, seconds);
        }
    }
    std::weak_ptr<LocationUnlockingScene> weak = std::static_pointer_cast<LocationUnlockingScene>(shared_from_this());
    // Counted from the tap: the next texts are set at 0.4 seconds with alpha 0, the scroll turns
    // at 0.5, the new words start to fade in at 1.15 and the next tap is accepted from 2.4.
    gantrel::MiscUtils::callWithDelay(
        entityPointer(),
        [weak] {
            if (auto self = weak.lock(); self && !self->_closed) {
                self->playScroll("hide_and_show");
            }
        },
        kScrollTurnSeconds);
    gantrel::MiscUtils::callWithDelay(
        entityPointer(),
        [weak] {
            if (auto self = weak.lock()) {
                self->showNextUnlockedLocation();
            }
        },
        kNextLocationSeconds);
}

void LocationUnlockingScene::updateLocationDetailsBG() {
    if (!_locationDetailsBG || !_locationDetailsLabel) {
        return;
    }
    // The width is reckoned from the number of characters, not measured: 30 characters give 450,
    // and with the padding a box of 480 by 50 anchored at 240, 25.
    const double width =
        std::floor(static_cast<double>(engine::utf8::length(_locationDetailsLabel->text())) * kCharacterWidth);
    const engine::Rect box{0, 0, width + kBoxPadding, kBoxHeight};
    // The same shape is redrawn for each location; without clearing, a wider box from before would
    // still show behind a narrower one.
    _locationDetailsBG->clear();
    _locationDetailsBG->fillRect(box, engine::colorFromRgb(0xffffff));
    _locationDetailsBG->strokeRect(box, engine::colorFromRgb(0x000000), kBoxOutline);
    _locationDetailsBG->setAnchor(box.width / 2, box.height / 2);
}

void LocationUnlockingScene::setupClickListener() {
    // Keeps a late delayed call from listening on a closing scene, and a repeated call from adding
    // a second listener.
    if (_closed || _clickSC.connected()) {
        return;
    }
    if (auto input = engine::getRootComponent<engine::InputDispatcher>(*entityPointer())) {
        _clickSC = input->onPointerUp(*this, [this](const engine::PointerEvent& event) { onClickReleased(event); });
    }
}

void LocationUnlockingScene::onClickReleased(const engine::PointerEvent& /*event*/) {
    // One tap for each shown location.
    if (_closed || !_clickSC.connected()) {
        return;
    }
    // Dropped before anything else, so further taps during the hide and the next reveal do nothing
    // until setupClickListener connects again.
    _clickSC.disconnect();
    // Moved on before the hide starts, because showNextUnlockedLocation reads this index when its
    // delay ends. After the last location it equals the size of the list.
    ++_locationToUnlockIndex;
    if (_locationToUnlockIndex >= _locationsToUnlock.size()) {
        closeScene();
        return;
    }
    playHideAnimation();
}

void LocationUnlockingScene::closeScene() {
    if (_closed) {
        return;
    }
    // Set before the fade out, so pending steps stop at once and a second call can't emit the
    // closing signal again.
    _closed = true;
    _clickSC.disconnect();
    // The lambda locks the scene for as long as it runs, so the scene outlives its own removal by
    // the manager.
    const auto close = [weak = std::weak_ptr<LocationUnlockingScene>(
                            std::static_pointer_cast<LocationUnlockingScene>(shared_from_this()))] {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        // The world map waits for this to bring its controls back; a popped scene loses its listeners.
        self->signalOnSceneClosed.emit();
        if (auto scenes = self->sceneManager()) {
            scenes->closeScene(*self);
        }
    };
    // An early exit from onStart comes here with no dimmer yet; there is nothing to fade, so the
    // scene closes without a delay.
    if (!_fadedBackground || entityPointer() == nullptr) {
        close();
        return;
    }
    _fadedBackground->fadeOut(kCloseSeconds);
    // Waits exactly as long as the dimmer's fade, so the scene isn't removed halfway through it.
    gantrel::MiscUtils::callWithDelay(entityPointer(), close, kCloseSeconds);
}

void LocationUnlockingScene::onDispose() {
    // The listener holds a plain pointer to this scene, so it must also be dropped when the scene
    // is disposed of without closeScene.
    _clickSC.disconnect();
    gantrel::SceneComponent::onDispose();
}

} // namespace brazemire
