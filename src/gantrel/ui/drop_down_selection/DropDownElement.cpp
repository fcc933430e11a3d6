/*
 * Draws one row as a filled rectangle with child entities for its text and frame, and turns a
 * release on it into a signal carrying its index. The text is built either when the row starts or
 * by an earlier setElementString, whichever comes first. Text and frame both have the pointer
 * switched off, since the release listener sits on the rectangle.
 */
#include "gantrel/ui/drop_down_selection/DropDownElement.h"

#include "engine/Color.h"
#include "engine/Entity.h"
#include "engine/ShapeSprite.h"
#include "engine/TextSprite.h"
#include "gantrel/font/FontFetcher.h"
#include "gantrel/utils/DrawingUtils.h"

namespace brazemire::gantrel {

DropDownElement::DropDownElement(int index, std::uint32_t color, double width, double height, std::string text)
    : engine::FillSprite(engine::colorFromRgb(color), width, height), _elementIndex(index),
      _elementString(std::move(text)) {}

void DropDownElement::setElementString(std::string text) {
    _elementString = std::move(text);
    // A row that is on no entity yet cannot make its text; the string is kept all the same and is
    // shown once the row starts.
    if (!_textSprite) {
        setupTextSprite();
    }
    if (_textSprite) {
        _textSprite->setText(_elementString);
        // The anchor depends on the text's height, which may have changed with the string, so it
        // is worked out again to keep the text centred in the row.
        _textSprite->setAnchor(0, _textSprite->naturalHeight() / 2);
    }
}

void DropDownElement::onStart() {
    engine::FillSprite::onStart();
    setupTextSprite();
    setupClickListener();
    setupBorderStroke();
}

void DropDownElement::setupTextSprite() {
    engine::Entity* entity = entityPointer();
    if (_textSprite || entity == nullptr) {
        return;
    }
    // A fetcher among the parents is preferred to the one at the root; with neither, the text
    // sprite is given a null font.
    auto fonts = entity->getComponentFromParents<FontFetcher>();
    if (!fonts) {
        fonts = engine::getRootComponent<FontFetcher>(*entity);
    }
    _textSprite = std::make_shared<engine::TextSprite>(fonts ? fonts->getVectorFont(kFontPath) : nullptr,
                                                       _elementString, kFontSize);
    _textSprite->setPointerEnabled(false);
    // Half the text's height as anchor and half the row's height as position centre the text
    // vertically: 30 high in a row of 50, it has its anchor at 15 and y at 25, and so spans 10 to
    // 40.
    _textSprite->setAnchor(0, _textSprite->naturalHeight() / 2);
    _textSprite->setXY(kTextLeft, naturalHeight() / 2);
    auto textEntity = engine::Entity::create("element_text");
    textEntity->addComponent(_textSprite);
    entity->addChild(textEntity);
}

void DropDownElement::setupClickListener() {
    signalPointerUp.connect(*this, [this](const engine::PointerEvent&) { onElementClicked(); });
}

void DropDownElement::setupBorderStroke() {
    engine::Entity* entity = entityPointer();
    // The frame is drawn once, from the size the row has at its start; it does not follow a later
    // change of size.
    if (_hasBorder || entity == nullptr) {
        return;
    }
    _hasBorder = true;
    auto border = std::make_shared<engine::ShapeSprite>();
    DrawingUtils::strokeRect(*border, kBorderColor, 0, 0, naturalWidth(), naturalHeight(), kBorderWidth);
    border->setPointerEnabled(false);
    auto borderEntity = engine::Entity::create("element_border");
    borderEntity->addComponent(border);
    entity->addChild(borderEntity);
}

void DropDownElement::onElementClicked() {
    // Sends the index held at this moment, not the one given at construction: the list renumbers
    // its rows at each layout, so after a sort the signal tells the row's present place.
    signalOnClicked.emit(_elementIndex);
}

} // namespace brazemire::gantrel
