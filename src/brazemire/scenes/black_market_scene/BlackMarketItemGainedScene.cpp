/*
 * Shows which ingredient was gained and how many, then reports once that it has been closed. The
 * OK button, the back button and a missing layout all lead to onOkButtonClicked, which guards
 * against closing twice and runs the opener's callback last.
 */
#include "brazemire/scenes/black_market_scene/BlackMarketItemGainedScene.h"

#include "brazemire/objects/ingredient/Ingredient.h"
#include "brazemire/tools/FadedBackground.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/InputDispatcher.h"
#include "engine/SceneLayout.h"
#include "engine/TextSprite.h"
#include "gantrel/scenes/SceneManager.h"
#include "pallimo/creator/ui/ButtonWithText.h"

#include <algorithm>

namespace brazemire {

BlackMarketItemGainedScene::BlackMarketItemGainedScene(std::shared_ptr<Ingredient> ingredient, int quantity,
                                                       std::shared_ptr<engine::Texture> iconTexture,
                                                       std::function<void()> toCallOnClosed)
    : _ingredient(std::move(ingredient)), _quantity(quantity), _iconTexture(std::move(iconTexture)),
      _toCallOnClosed(std::move(toCallOnClosed)) {}

void BlackMarketItemGainedScene::onStart() {
    if (entityPointer() == nullptr) {
        return;
    }
    if (!layout()) {
        // Nothing to show: it closes as OK would, so that its opener is not left waiting.
        onOkButtonClicked();
        return;
    }
    FadedBackground::dimBehind(*entityPointer(), "item gained dimmer", kDimSeconds, kDimAlpha);
    if (auto ok = layout()->find<pallimo::creator::ButtonWithText>("ok_button")) {
        ok->setToCallOnClicked([this](const engine::PointerEvent& event) { onOkButtonClicked(&event); });
    }
    if (auto input = engine::getRootComponent<engine::InputDispatcher>(*entityPointer())) {
        // The connection is kept so that closing or disposal can end it; the handler captures this
        // scene by raw pointer.
        _backButtonSC = input->onBack(*this, [this] { onOkButtonClicked(); });
    }
    setupLabels();
    setupIcon();
}

void BlackMarketItemGainedScene::setupLabels() {
    auto name = layout()->find<engine::TextSprite>("ingredient_name_label");
    if (!name || !_ingredient) {
        return;
    }
    // Wrapping is reset first so that the width measured below is that of the text on one line.
    name->setWrapWidth(0);
    name->setText(_ingredient->get_ingredientName() + " x " + std::to_string(_quantity));
    if (name->naturalWidth() > kNameWrapWidth) {
        name->setWrapWidth(kNameWrapWidth);
        // A wrapped name needs more height, so the name and the header above it move up by the
        // same amount and keep their distance.
        name->y = name->y.get() - kWrappedRaise;
        if (auto header = layout()->find<engine::TextSprite>("you_just_bought_header")) {
            header->y = header->y.get() - kWrappedRaise;
        }
    }
    // Comes last because the centre depends on the final text and wrapping.
    name->centerAnchor();
}

void BlackMarketItemGainedScene::setupIcon() {
    auto icon = layout()->find<engine::ImageSprite>("ingredient_icon");
    if (!icon || !_iconTexture) {
        return;
    }
    icon->setTexture(_iconTexture);
    icon->centerAnchor();
    // Measured after the texture is set. Scaling by the longer side keeps the proportions: a 256
    // by 128 picture becomes kIconSide wide and half as high. An empty picture would divide by
    // zero, hence the check.
    const double side = std::max(icon->naturalWidth(), icon->naturalHeight());
    if (side > 0) {
        icon->setScale(kIconSide / side);
    }
}

void BlackMarketItemGainedScene::onOkButtonClicked(const engine::PointerEvent* event) {
    (void)event;
    auto scenes = sceneManager();
    // A refused call leaves the callback in place, so a later press can still close the scene and
    // run it.
    if (_closed || !scenes || !scenes->isTopScene(*this)) {
        return;
    }
    _closed = true;
    _backButtonSC.disconnect();
    // Moved into a local so that the callback no longer depends on this object once the scene has
    // been closed.
    auto toCall = std::move(_toCallOnClosed);
    _toCallOnClosed = nullptr;
    signalOnSceneClosed.emit();
    scenes->closeScene(*this);
    if (toCall) {
        toCall();
    }
}

void BlackMarketItemGainedScene::onDispose() {
    // Covers a scene disposed of without passing through onOkButtonClicked; the callback is not
    // run in that case.
    _backButtonSC.disconnect();
    gantrel::SceneComponent::onDispose();
}

} // namespace brazemire
