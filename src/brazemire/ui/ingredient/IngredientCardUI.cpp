/*
 * Runs a reward card that lies face down until it is tapped, then turns it over once with a
 * starburst and a sound. Both setup functions call showBack first, since the picture and the name
 * plate are placed by the size of _backgroundSprite, which it creates. A tap goes through onTapped
 * to playRevealAnimation, and after kRevealSeconds finishReveal swaps in the face, shows the
 * picture and name, and emits signalOnFinishedRevealing. _currentRarity, stored by showBack, later
 * selects the sound and the face texture.
 */
#include "brazemire/ui/ingredient/IngredientCardUI.h"

#include "brazemire/data/typedefs/FontData.h"
#include "brazemire/objects/ingredient/Ingredient.h"
#include "brazemire/tools/AnimationUtils.h"
#include "brazemire/tools/RarityTypeUtil.h"
#include "engine/AssetLoader.h"
#include "engine/Color.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/ShapeSprite.h"
#include "engine/TextSprite.h"
#include "engine/Utf8.h"
#include "gantrel/audio/AudioPlayer.h"
#include "gantrel/font/FontFetcher.h"
#include "gantrel/utils/MiscUtils.h"

#include <algorithm>

namespace brazemire {

namespace {

constexpr std::uint32_t kPlateColor = 0xFFFFFF;
constexpr std::uint32_t kOutlineColor = 0x000000;
constexpr double kOutlineWidth = 2;
/// The name sits this far left of the plate's middle, which looks centred with the plate's outline.
constexpr double kLabelNudge = 2;
// Rotation is measured in degrees.
constexpr double kFullTurn = 360;

// RARE leaves the switch and takes the last return, which also covers a value outside the named
// ones.
const char* revealSound(RarityType rarity) {
    switch (rarity) {
    case RarityType::STAPLE:
        return "audio/sfx/treasure_none";
    case RarityType::COMMON:
        return "audio/sfx/treasure_light";
    case RarityType::UNCOMMON:
        return "audio/sfx/treasure_medium";
    case RarityType::RARE:
        break;
    }
    return "audio/sfx/treasure_heavy";
}

// Gives the sprite an entity of its own under parent, and returns that entity so that callers can
// nest into it or reorder it.
std::shared_ptr<engine::Entity> addHolder(engine::Entity& parent, const std::shared_ptr<engine::Sprite>& sprite,
                                          const char* name) {
    auto holder = engine::Entity::create(name);
    parent.addChild(holder);
    holder->addComponent(sprite);
    return holder;
}

} // namespace

// The loader is looked up through the parents on each call, so the card needs no pointer to it;
// without an entity or a loader above it the result is null.
std::shared_ptr<engine::Texture> IngredientCardUI::texture(const std::string& name) const {
    engine::Entity* owner = entityPointer();
    auto assets = owner != nullptr ? owner->getComponentFromParents<engine::AssetLoader>() : nullptr;
    return assets ? assets->getTexture(name) : nullptr;
}

void IngredientCardUI::setup(const std::shared_ptr<Ingredient>& ingredient) {
    if (!ingredient) {
        return;
    }
    // An ingredient without a rarity is treated as STAPLE, for the card back as well as for the
    // reveal sound.
    showBack(ingredient->getRarityType().value_or(RarityType::STAPLE));
    setupRecipeSprite(ingredient->get_ingredientID().get_ingredientIDString());
    writeName(ingredient->get_ingredientName());
}

void IngredientCardUI::setupWithDetails(std::shared_ptr<engine::Texture> picture, const std::string& name,
                                        RarityType rarity) {
    showBack(rarity);
    showRewardPicture(std::move(picture));
    writeName(name);
}

void IngredientCardUI::showBack(RarityType rarity) {
    engine::Entity* owner = entityPointer();
    if (owner == nullptr) {
        return;
    }
    _currentRarity = rarity;
    auto back = texture(RarityTypeUtil::getCardTextureString(rarity, true));
    // On a repeated setup only the texture changes, so the card does not gain a second sprite or a
    // second tap subscription.
    if (_backgroundSprite) {
        _backgroundSprite->setTexture(std::move(back));
        return;
    }
    _backgroundSprite = std::make_shared<engine::ImageSprite>(std::move(back));
    addHolder(*owner, _backgroundSprite, "card picture");
    // Only the first release counts: the card turns once.
    _backgroundSprite->signalPointerUp.connectOnce(*this, [this](const engine::PointerEvent&) { onTapped(); });
}

void IngredientCardUI::setupRecipeSprite(const std::string& ingredientID) {
    engine::Entity* owner = entityPointer();
    auto assets = owner != nullptr ? owner->getComponentFromParents<engine::AssetLoader>() : nullptr;
    showRewardPicture(assets ? Ingredient::getIconPathTexture(*assets, ingredientID) : nullptr);
}

void IngredientCardUI::showRewardPicture(std::shared_ptr<engine::Texture> picture) {
    if (!_backgroundSprite) {
        return;
    }
    if (!_ingredientSprite) {
        _ingredientSprite = std::make_shared<engine::ImageSprite>();
        // The holder hangs under the card's own entity, so the position set below is in the card's
        // coordinates and the picture moves with it.
        addHolder(*_backgroundSprite->entity(), _ingredientSprite, "reward picture");
    }
    _ingredientSprite->setTexture(std::move(picture));
    // Centred after the texture is set, because the middle depends on the size of the new picture.
    _ingredientSprite->centerAnchor();
    _ingredientSprite->setXY(_backgroundSprite->naturalWidth() / 2, _backgroundSprite->naturalHeight() / 2);
    // Kept hidden until finishReveal, so that the face-down card does not give away its content.
    _ingredientSprite->setVisible(false);
}

// Builds the plate and label on the first call, then fits the plate to the text on each call: the
// text is set and measured first, and the box is drawn from those measurements.
void IngredientCardUI::writeName(const std::string& name) {
    engine::Entity* owner = entityPointer();
    if (owner == nullptr || !_backgroundSprite) {
        return;
    }
    if (!_labelBox) {
        _labelBox = std::make_shared<engine::ShapeSprite>();
        auto plate = addHolder(*owner, _labelBox, "name plate");
        auto fonts = engine::getRootComponent<gantrel::FontFetcher>(*owner);
        _ingredientLabel = std::make_shared<engine::TextSprite>(
            fonts ? fonts->getVectorFont(FontData::ROBOTO) : nullptr, "", kLabelFontSize);
        _ingredientLabel->setAlign(engine::TextAlign::Center);
        // The label is a child of the plate, so hiding or showing _labelBox takes the name along.
        addHolder(*plate, _ingredientLabel, "name");
        _labelBox->setVisible(false);
    }
    const double cardWidth = _backgroundSprite->naturalWidth();
    const double cardHeight = _backgroundSprite->naturalHeight();
    std::string shown = name;
    // The length is counted in characters, not bytes. Above the limit every blank becomes a line
    // break, so a name of three words stands on three lines.
    if (engine::utf8::length(shown) > kOneLineLength) {
        std::replace(shown.begin(), shown.end(), ' ', '\n');
    }
    auto& label = *_ingredientLabel;
    // Wrapping is switched off first, so that the width checked below is that of the new text and
    // not one limited by an earlier name.
    label.setWrapWidth(0);
    label.setText(engine::utf8::upper(shown));
    if (label.naturalWidth() > cardWidth) {
        // The padding is taken off both sides: for a card 200 wide and a padding of 10 the text
        // wraps at 180, and the padded plate comes back to 200.
        label.setWrapWidth(cardWidth - 2 * kPlatePadding);
    }
    const double width = label.naturalWidth() + 2 * kPlatePadding;
    const double height = label.naturalHeight() + 2 * kPlatePadding;
    // The rectangle is centred on the plate's origin: 120 by 40 runs from -60, -20 to 60, 20.
    // setXY therefore places the middle of the plate, and the label needs no offset but its nudge.
    const engine::Rect plate{-width / 2, -height / 2, width, height};
    // Shapes add up on the sprite, so the plate drawn for an earlier name has to go first.
    _labelBox->clear();
    _labelBox->fillRect(plate, engine::colorFromRgb(kPlateColor));
    _labelBox->strokeRect(plate, engine::colorFromRgb(kOutlineColor), kOutlineWidth);
    _labelBox->setXY(cardWidth / 2, cardHeight + kPlateBelowCard);
    label.centerAnchor();
    label.setXY(-kLabelNudge, 0);
}

void IngredientCardUI::onTapped() {
    engine::Entity* owner = entityPointer();
    if (owner == nullptr || _isRevealing) {
        return;
    }
    if (engine::getRootComponent<gantrel::AudioPlayer>(*owner)) {
        // The sound is chosen at the tap and copied into the delayed call, so a change of rarity
        // in between does not affect it.
        const std::string sound = revealSound(_currentRarity);
        gantrel::MiscUtils::callWithDelay(
            owner,
            [this, sound] {
                // The entity and the player are looked up again when the delay ends, as either may
                // have gone since the tap.
                if (engine::Entity* entity = entityPointer()) {
                    if (auto audio = engine::getRootComponent<gantrel::AudioPlayer>(*entity)) {
                        audio->playAudio(sound);
                    }
                }
            },
            kRevealSeconds);
    }
    playRevealAnimation();
}

void IngredientCardUI::playRevealAnimation() {
    engine::Entity* owner = entityPointer();
    if (owner == nullptr || !_backgroundSprite || _isRevealing) {
        return;
    }
    // Set before the animation starts and left set, so a further call to this method or to
    // onTapped returns at its guard.
    _isRevealing = true;
    _starburstSprite = std::make_shared<engine::ImageSprite>(texture(kStarburst));
    _starburstSprite->centerAnchor();
    _starburstSprite->setXY(_backgroundSprite->naturalWidth() / 2, _backgroundSprite->naturalHeight() / 2);
    _starburstSprite->setScale(0);
    // The burst lies over the card while it grows and must not catch pointer events.
    _starburstSprite->setPointerEnabled(false);
    auto burst = addHolder(*owner, _starburstSprite, "starburst");
    // addHolder put the burst last, above the name plate; this moves it to just above the card.
    // With the card at index 0 the burst lands at 1.
    owner->addChildAt(burst, _backgroundSprite->entity()->indexInParent() + 1);
    _starburstSprite->scaleX.animateTo(kStarburstScale, kRevealSeconds);
    _starburstSprite->scaleY.animateTo(kStarburstScale, kRevealSeconds);
    _starburstSprite->rotation = 0;
    _starburstSprite->rotation.animateTo(kFullTurn, kRevealSeconds);
    // The delay equals the length of the scaling and turning, so the face appears as the burst
    // reaches full size.
    gantrel::MiscUtils::callWithDelay(
        owner, [this] { finishReveal(); }, kRevealSeconds);
}

void IngredientCardUI::finishReveal() {
    engine::Entity* owner = entityPointer();
    if (owner == nullptr) {
        return;
    }
    turnFaceUp();
    if (_ingredientSprite) {
        _ingredientSprite->setVisible(true);
    }
    if (_labelBox) {
        _labelBox->setVisible(true);
    }
    if (auto burst = _starburstSprite->entity()) {
        // During the reveal the burst covered the card; from here on it turns behind it, leaving
        // the picture and name in clear view.
        burst->moveToBack();
        AnimationUtils::rotateContinuously(*burst, *_starburstSprite, kStarburstSecondsPerTurn);
    }
    // Emitted last, so listeners find the card already face up with its picture and name showing.
    signalOnFinishedRevealing.emit();
}

void IngredientCardUI::turnFaceUp() {
    if (_backgroundSprite) {
        // The flag false asks for the face; showBack passes true for the back of the same rarity.
        _backgroundSprite->setTexture(texture(RarityTypeUtil::getCardTextureString(_currentRarity, false)));
    }
}

} // namespace brazemire
