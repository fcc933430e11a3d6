/*
 * Draws an ingredient's picture and runs the name tooltip that a tap on it shows or hides. onStart
 * builds the tooltip, a box entity with the text as its child; setup then swaps the picture,
 * rewrites the text and lays the box out again, so start has to come first. Showing and hiding
 * share two delayed calls, one that hides the tooltip after a while and one that makes it
 * invisible once its fade is over; each is stopped before it is set anew.
 */
#include "brazemire/ui/ingredient/IngredientIcon.h"

#include "brazemire/data/typedefs/FontData.h"
#include "brazemire/objects/ingredient/Ingredient.h"
#include "brazemire/tools/IDUtils.h"
#include "engine/AssetLoader.h"
#include "engine/Color.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/ScriptRunner.h"
#include "engine/ShapeSprite.h"
#include "engine/TextSprite.h"
#include "engine/Utf8.h"
#include "gantrel/debug/Debug.h"
#include "gantrel/font/FontFetcher.h"
#include "gantrel/utils/MiscUtils.h"

#include <algorithm>

namespace brazemire {

namespace {

constexpr std::uint32_t kBoxColor = 0xFFFFFF;
constexpr std::uint32_t kOutlineColor = 0x000000;
constexpr double kOutlineWidth = 2;

// Takes the member by reference so that it is null afterwards; with nothing pending it does
// nothing.
void stop(std::shared_ptr<engine::ScriptRunner>& pending) {
    if (pending) {
        pending->stopAll();
        pending.reset();
    }
}

} // namespace

void IngredientIcon::onStart() {
    engine::EditorObject::onStart();
    engine::Entity* owner = entityPointer();
    if (owner == nullptr) {
        return;
    }
    auto fonts = engine::getRootComponent<gantrel::FontFetcher>(*owner);
    _tooltipText = std::make_shared<engine::TextSprite>(fonts ? fonts->getVectorFont(FontData::ROBOTO) : nullptr,
                                                        kFirstText, kFontSize);
    _tooltipText->setScale(kTextScale);
    _tooltipText->setAlign(engine::TextAlign::Center);
    _tooltipBG = std::make_shared<engine::ShapeSprite>();
    _tooltipBG->setVisible(false);
    _tooltipBG->setPointerEnabled(false);
    auto box = engine::Entity::create("ingredient tooltip");
    box->addComponent(_tooltipBG);
    auto text = engine::Entity::create("ingredient tooltip text");
    box->addChild(text);
    text->addComponent(_tooltipText);
    layOutTooltip();
    // A picture already placed under the icon is wired here, one that showPicture creates is wired
    // there. Were setup run before start, its picture would be connected twice, and one tap would
    // both show and hide the tooltip.
    if (auto image = imageSprite()) {
        image->signalPointerUp.connect(*this, [this](const engine::PointerEvent& event) { onClicked(event); });
    }
}

std::shared_ptr<engine::ImageSprite> IngredientIcon::imageSprite() const {
    engine::Entity* owner = entityPointer();
    return owner != nullptr ? owner->getComponentFromChildren<engine::ImageSprite>() : nullptr;
}

void IngredientIcon::setup(const IngredientID& ingredientID, std::shared_ptr<engine::Sprite> layerToAddTo,
                           const std::string& postfixString) {
    _layerToAddTo = std::move(layerToAddTo);
    _ingredientID = ingredientID;
    // One word a line: "preserved_vegetable" reads PRESERVED above VEGETABLE.
    std::string name = engine::utf8::upper(IDUtils::convertFromIDToName(ingredientID.get_ingredientIDString()));
    std::replace(name.begin(), name.end(), ' ', '\n');
    showPicture(ingredientID.get_ingredientIDString());
    if (_tooltipText) {
        // The postfix joins after the upper-casing and the line breaks, so its own case and blanks
        // stay as given.
        _tooltipText->setText(name + postfixString);
        layOutTooltip();
        hideTooltip();
    }
}

void IngredientIcon::showPicture(const std::string& ingredientID) {
    engine::Entity* owner = entityPointer();
    auto assets = owner != nullptr ? engine::getRootComponent<engine::AssetLoader>(*owner) : nullptr;
    auto picture = assets ? Ingredient::getIconPathTexture(*assets, ingredientID) : nullptr;
    // Without an owner the picture is null as well, so past this check the owner is set. On
    // failure the icon keeps the picture it had.
    if (!picture) {
        gantrel::Debug::logError("No picture for the ingredient " + ingredientID + " in " + Ingredient::kIconSheet);
        return;
    }
    auto image = imageSprite();
    if (!image) {
        image = std::make_shared<engine::ImageSprite>();
        auto holder = engine::Entity::create("ingredient picture");
        owner->addChild(holder);
        holder->addComponent(image);
        image->signalPointerUp.connect(*this, [this](const engine::PointerEvent& event) { onClicked(event); });
    }
    image->setTexture(std::move(picture));
    image->centerAnchor();
}

void IngredientIcon::setText(const std::string& text) {
    if (_tooltipText) {
        _tooltipText->setText(text);
        layOutTooltip();
    }
}

// Has to run after a change of text or layer. Text that measures 100 by 20 after scaling gets a
// box of 130 by 30. The spot on a layer is worked out only here, so the tooltip does not follow an
// icon that moves later.
void IngredientIcon::layOutTooltip() {
    engine::Entity* owner = entityPointer();
    auto box = _tooltipBG ? _tooltipBG->entity() : nullptr;
    if (owner == nullptr || !box) {
        return;
    }
    // On a layer the box is drawn at the layer's scale; on the icon it inherits the icon's shrinking, hence twice
    // the size.
    const bool onLayer = _layerToAddTo && _layerToAddTo->entity();
    const double factor = onLayer ? 1 : 2;
    if (onLayer) {
        _layerToAddTo->entity()->addChild(box);
    } else if (box->parentPointer() == nullptr) {
        owner->addChild(box);
    }
    auto& text = *_tooltipText;
    const double textWidth = text.naturalWidth() * text.scaleX;
    const double textHeight = text.naturalHeight() * text.scaleY;
    // Anchored at the middle of its top edge and raised by half its height, the text is centred on
    // the box's origin.
    text.setAnchor(text.naturalWidth() / 2, 0);
    text.setXY(0, -textHeight / 2);

    const double width = textWidth + 2 * LABEL_BOX_PADDING_HORIZONTAL;
    const double height = textHeight + 2 * LABEL_BOX_PADDING_VERTICAL;
    const engine::Rect area{-width / 2, -height / 2, width, height};
    _tooltipBG->clear();
    _tooltipBG->fillRect(area, engine::colorFromRgb(kBoxColor));
    _tooltipBG->strokeRect(area, engine::colorFromRgb(kOutlineColor), kOutlineWidth);
    _tooltipBG->setScale(2 * factor);

    if (onLayer) {
        const engine::Point icon = iconOnLayer();
        _tooltipBG->setXY(icon.x, icon.y - 2 * height);
    } else {
        // A box of 130 by 30 is drawn four times as large here, with its centre at 130, -60: its
        // bottom edge lies at the icon's own 0 and its left edge at -130.
        _tooltipBG->setXY(factor * width / 2, -factor * height);
    }
}

// Maps the icon's anchor point to the view and back through the layer's inverse transform, so icon
// and layer may sit in different branches with different scales.
engine::Point IngredientIcon::iconOnLayer() const {
    const engine::Entity* owner = entityPointer();
    const engine::Sprite* icon = owner != nullptr ? owner->sprite() : nullptr;
    if (icon == nullptr || !_layerToAddTo) {
        return {};
    }
    const engine::Point onScreen = icon->viewTransform().apply({icon->anchorX, icon->anchorY});
    return _layerToAddTo->viewTransform().inverse().apply(onScreen);
}

void IngredientIcon::showTooltip() {
    if (!_tooltipBG) {
        return;
    }
    // An invisibility still due from an earlier fade-out would blank the tooltip in the middle of
    // this showing.
    stop(_pendingInvisibility);
    _tooltipBG->setVisible(true);
    _tooltipBG->alpha = 0;
    _tooltipBG->alpha.animateTo(1, kFadeSeconds);
    // A countdown left from an earlier showing must not cut this one short. Shown at 0 s, the
    // tooltip starts to fade at 2 s and is invisible at 2.25 s.
    stop(_hideTimerScript);
    _hideTimerScript = gantrel::MiscUtils::callWithDelay(
        entityPointer(), [this] { hideTooltip(); }, HIDE_TIMER_DURATION);
}

void IngredientIcon::hideTooltip() {
    if (!_tooltipBG) {
        return;
    }
    _tooltipBG->alpha.animateTo(0, kFadeSeconds);
    // The box has to stay visible while it fades, so invisibility waits for kFadeSeconds; a second
    // hide restarts that wait.
    stop(_pendingInvisibility);
    _pendingInvisibility = gantrel::MiscUtils::callWithDelay(
        entityPointer(),
        [this] {
            _pendingInvisibility.reset();
            _tooltipBG->setVisible(false);
        },
        kFadeSeconds);
}

void IngredientIcon::onClicked(const engine::PointerEvent& event) {
    (void)event;
    // Still visible while it fades out, a tooltip is hidden again rather than shown anew.
    if (_tooltipBG && _tooltipBG->isVisible()) {
        hideTooltip();
    } else {
        showTooltip();
    }
    signalOnClicked.emit(_ingredientID);
}

} // namespace brazemire
