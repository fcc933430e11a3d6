/*
 * Pages through a list of named layout layers, one visible at a time, with a single dimmer moved
 * into whichever layer is showing. onStart finds the layout, builds the dimmer and hides the
 * layers; show brings up layer 0 and schedules listenForTaps, after which each pointer release
 * goes to onTapped until the index passes the last layer. The layers are reached through the
 * layout found in onStart, so show brings up nothing before that has run.
 */
#include "brazemire/ui/guide/GuideLayerManager.h"

#include "brazemire/tools/FadedBackground.h"
#include "engine/Entity.h"
#include "engine/InputDispatcher.h"
#include "engine/SceneLayout.h"
#include "engine/ScriptRunner.h"
#include "gantrel/utils/MiscUtils.h"

namespace brazemire {

namespace {

/// Cancels a delayed call together with the entity that holds it.
void cancelDelayedCall(std::shared_ptr<engine::ScriptRunner>& call) {
    if (!call) {
        return;
    }
    // The runner sits on an entity of its own, so disposing that entity removes both; disposing
    // the runner alone would leave an empty entity behind.
    if (auto holder = call->entity()) {
        holder->dispose();
    } else {
        call->dispose();
    }
    // The caller's own pointer is cleared, which makes a second cancel do nothing.
    call.reset();
}

} // namespace

void GuideLayerManager::onStart() {
    engine::Entity* host = entityPointer();
    if (host == nullptr) {
        return;
    }
    _layout = host->getComponentFromParents<engine::SceneLayout>();
    _fadedBackground = std::make_shared<FadedBackground>();
    _fadedBackgroundEntity = engine::Entity::create("guide dimmer");
    _fadedBackgroundEntity->addComponent(_fadedBackground);
    if (auto first = layerEntity(0)) {
        first->addChild(_fadedBackgroundEntity);
        _fadedBackgroundEntity->moveToBack();
    }
    _fadedBackground->alpha = kDimAlpha;
    for (int index = 0; index < static_cast<int>(_layerNameArray.size()); ++index) {
        setLayerVisible(index, false);
    }
}

void GuideLayerManager::onDispose() {
    stopListening();
    Component::onDispose();
}

void GuideLayerManager::show() {
    stopListening();
    // Must come before the index is reset, or a guide restarted on its third layer would leave
    // that layer on screen. After a finished guide the index equals the layer count, and
    // layerEntity turns that into a call without effect.
    setLayerVisible(_layerNameIndex, false);
    _layerNameIndex = 0;
    showLayer(0);
    std::weak_ptr<engine::Component> self = weak_from_this();
    // Until the delay has passed no listener is connected, so isShowing() still returns false
    // although the first layer is up.
    _pendingListen = gantrel::MiscUtils::callWithDelay(
        entityPointer(),
        [self] {
            if (auto manager = std::static_pointer_cast<GuideLayerManager>(self.lock())) {
                manager->listenForTaps();
            }
        },
        kTapGuardSeconds);
}

void GuideLayerManager::listenForTaps() {
    // The delayed call has fired, so a later stopListening has nothing left to cancel.
    _pendingListen.reset();
    engine::Entity* host = entityPointer();
    auto input = host != nullptr ? engine::getRootComponent<engine::InputDispatcher>(*host) : nullptr;
    if (input) {
        _clickListenerSO = input->onPointerUp(*this, [this](const engine::PointerEvent&) { onTapped(); });
    }
}

void GuideLayerManager::stopListening() {
    cancelDelayedCall(_pendingListen);
    _clickListenerSO.disconnect();
}

// With three layers the index goes 0, 1, 2, 3; the third tap hides layer 2, finds 3 out of range
// and stops listening.
void GuideLayerManager::onTapped() {
    setLayerVisible(_layerNameIndex, false);
    ++_layerNameIndex;
    if (_layerNameIndex < static_cast<int>(_layerNameArray.size())) {
        showLayer(_layerNameIndex);
    } else {
        // The dimmer stays inside the last layer, so it went with it.
        stopListening();
    }
}

void GuideLayerManager::showLayer(int index) {
    auto layer = layerEntity(index);
    if (!layer) {
        return;
    }
    // There is one dimmer for all layers, so it is carried over to the new one, then put at the
    // back so that the layer's own drawings stay bright above it.
    layer->addChild(_fadedBackgroundEntity);
    _fadedBackgroundEntity->moveToBack();
    setLayerVisible(index, true);
}

std::shared_ptr<engine::Entity> GuideLayerManager::layerEntity(int index) const {
    auto layout = _layout.lock();
    // An index equal to the layer count does occur, after the last tap, and gives null here like a
    // missing layout does.
    if (!layout || index < 0 || index >= static_cast<int>(_layerNameArray.size())) {
        return nullptr;
    }
    return layout->layer(_layerNameArray[static_cast<std::size_t>(index)]);
}

engine::Sprite* GuideLayerManager::layerSprite(int index) const {
    auto layer = layerEntity(index);
    if (!layer) {
        return nullptr;
    }
    // A layer of a layout is a bare group; a plain sprite lets it be hidden with everything on it.
    if (layer->sprite() == nullptr) {
        layer->addComponent(std::make_shared<engine::Sprite>());
    }
    return layer->sprite();
}

void GuideLayerManager::setLayerVisible(int index, bool visible) {
    if (engine::Sprite* sprite = layerSprite(index)) {
        sprite->setVisible(visible);
    }
}

} // namespace brazemire
