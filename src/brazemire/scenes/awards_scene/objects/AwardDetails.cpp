/*
 * Draws a card of fixed size with an outline and up to three texts, each on a child entity of its
 * own. The constructor just stores the texts; the children are made in onAdded, because they hang
 * on the card's entity and the font is looked up through it.
 */
#include "brazemire/scenes/awards_scene/objects/AwardDetails.h"

#include "brazemire/data/typedefs/FontData.h"
#include "engine/Color.h"
#include "engine/Entity.h"
#include "engine/ShapeSprite.h"
#include "engine/TextSprite.h"
#include "gantrel/font/FontFetcher.h"
#include "gantrel/utils/DrawingUtils.h"

namespace brazemire {

namespace {
constexpr std::uint32_t kCardColour = 0xFFFFFF;
constexpr std::uint32_t kInk = 0x000000;
} // namespace

AwardDetails::AwardDetails(std::string title, std::string description, std::string ownership)
    : engine::FillSprite(engine::colorFromRgb(kCardColour), kWidth, kHeight), _title(std::move(title)),
      _description(std::move(description)), _ownership(std::move(ownership)) {}

void AwardDetails::onAdded() {
    engine::FillSprite::onAdded();
    engine::Entity* own = entityPointer();
    // Being added a second time must not put a second outline and second texts on the card.
    if (_built || own == nullptr) {
        return;
    }
    _built = true;
    // From here on setXY places the card by its middle, which is why AwardObject adds half the
    // card's height when it hangs it.
    centerAnchor();
    auto outline = std::make_shared<engine::ShapeSprite>();
    gantrel::DrawingUtils::strokeRect(*outline, kInk, 0, 0, kWidth, kHeight, static_cast<int>(kOutlineWidth));
    outline->setPointerEnabled(false);
    auto outlineHolder = engine::Entity::create("card outline");
    own->addChild(outlineHolder);
    outlineHolder->addComponent(outline);

    addText(_title, kTitleFontSize, kTitleTop, false);
    addText(_ownership, kOwnershipFontSize, kOwnershipCentreY, true);
    addText(_description, kDescriptionFontSize, kDescriptionTop, false, kWidth - kDescriptionMargin);
}

// An empty text makes no entity at all. The card's entity must exist by now, which onAdded checks
// before calling.
void AwardDetails::addText(const std::string& text, double fontSize, double y, bool centredOnY, double wrapWidth) {
    if (text.empty()) {
        return;
    }
    engine::Entity* own = entityPointer();
    auto fonts = engine::getRootComponent<gantrel::FontFetcher>(*own);
    auto label =
        std::make_shared<engine::TextSprite>(fonts ? fonts->getVectorFont(FontData::ROBOTO) : nullptr, text, fontSize);
    label->setColor(engine::colorFromRgb(kInk));
    // Wrapping can change the label's measured size, so it is set before the anchor is worked out
    // from width and height.
    if (wrapWidth > 0) {
        label->setWrapWidth(wrapWidth);
        label->setAlign(engine::TextAlign::Center);
    }
    label->setPointerEnabled(false);
    // The card's own units run from its top-left corner; the texts sit on its vertical middle line.
    label->setAnchor(label->naturalWidth() / 2, centredOnY ? label->naturalHeight() / 2 : 0);
    label->setXY(kWidth / 2, y);
    auto holder = engine::Entity::create("card text");
    own->addChild(holder);
    holder->addComponent(label);
}

} // namespace brazemire
