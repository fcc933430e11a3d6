/*
 * Builds one row of the training list, a plate with a right-aligned title and effect text and a
 * price at its left, and answers whether a tap landed on it. Everything is laid out once, on
 * start, from the training's data and the measured width of the plate, with the plate's centre as
 * the origin. Each sprite hangs on its own child entity and takes no pointer input. The owner
 * instead passes a tap's view coordinates to the hit check, which plays the choosing sound and
 * reports the hit; acting on the choice is left to the caller.
 */
#include "brazemire/scenes/chef_management_scene/training_section/TrainingSelectionButton.h"

#include "brazemire/data/records/TrainingData.h"
#include "brazemire/data/typedefs/FontData.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/TextSprite.h"
#include "engine/TextureSheet.h"
#include "gantrel/audio/AudioPlayer.h"
#include "gantrel/font/FontFetcher.h"

namespace brazemire {

namespace {

constexpr std::uint32_t kInk = 0x3B2A35;
constexpr std::uint32_t kTeal = 0x2A9D8F;
constexpr double kSideMargin = 40;
// Vertical offsets from the plate's centre; the price sits at 0, between the two texts.
constexpr double kTitleY = -22;
constexpr double kEffectY = 28;
/// The price takes this share of the plate at its left; the texts the rest.
constexpr double kCostShare = 0.3;
constexpr double kIconGap = 6;

} // namespace

void TrainingSelectionButton::onStart() {
    engine::Sprite::onStart();
    // The helpers below dereference the entity unchecked, so this test must stay ahead of them.
    // Without training data the row stays empty and can't be hit.
    if (entityPointer() == nullptr || !_trainingData) {
        return;
    }
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    _backgroundSprite = std::make_shared<engine::ImageSprite>(assets ? assets->getTexture(kBackground) : nullptr);
    _backgroundSprite->scaleX = kBackgroundScaleX;
    _backgroundSprite->centerAnchor();
    add("training plate", _backgroundSprite);
    // With a half width of 300, the texts end at 260 and may start at -300 + 600 * 0.3 = -120,
    // while the price starts at -260.
    const double halfWidth = _backgroundSprite->naturalWidth() * kBackgroundScaleX / 2;
    const double right = halfWidth - kSideMargin;
    const double textLeft = -halfWidth + 2 * halfWidth * kCostShare;

    _titleLabel = makeLabel(_trainingData->getTitle(), kTitleFontSize);
    // Anchoring at the label's full width makes its x the right edge, so texts of different
    // lengths line up there.
    _titleLabel->setAnchor(_titleLabel->naturalWidth(), _titleLabel->naturalHeight() / 2);
    _titleLabel->setXY(right, kTitleY);
    _effectLabel = makeLabel(_trainingData->getEffectsString(), kEffectFontSize);
    _effectLabel->setColor(engine::colorFromRgb(kTeal));
    _effectLabel->setAlign(engine::TextAlign::Right);
    _effectLabel->setAnchor(_effectLabel->naturalWidth(), _effectLabel->naturalHeight() / 2);
    _effectLabel->setXY(right, kEffectY);
    // A long title keeps clear of the price.
    for (const auto& label : {_titleLabel, _effectLabel}) {
        const double room = right - textLeft;
        if (label->naturalWidth() > room) {
            // Only shrinks, never enlarges: with 380 of room, a label 475 wide is scaled to 0.8.
            label->setScale(room / label->naturalWidth());
        }
    }
    add("training title", _titleLabel);
    add("training effect", _effectLabel);
    setupCost(-halfWidth + kSideMargin);
}

void TrainingSelectionButton::setupCost(double left) {
    int amount = 0;
    const char* item = nullptr;
    // Cash wins when both prices are set: 500 cash and 3 gems shows 500 with the cash icon.
    if (_trainingData->getCashCost() > 0) {
        amount = _trainingData->getCashCost();
        item = kCashIcon;
    } else if (_trainingData->getGemCost() > 0) {
        amount = _trainingData->getGemCost();
        item = kGemIcon;
    }
    // A row with no price at all shows none.
    if (item == nullptr) {
        return;
    }
    _costLabel = makeLabel(std::to_string(amount), kCostFontSize);
    _costLabel->setAnchor(0, _costLabel->naturalHeight() / 2);
    _costLabel->setXY(left, 0);
    add("training cost", _costLabel);
    auto picture = std::make_shared<engine::ImageSprite>(icon(item));
    picture->setScale(kIconScale);
    picture->setAnchor(0, picture->naturalHeight() / 2);
    // Placed after the measured number, so the icon moves right as the price gets longer.
    picture->setXY(left + _costLabel->naturalWidth() + kIconGap, 0);
    add("training cost icon", picture);
}

std::shared_ptr<engine::TextSprite> TrainingSelectionButton::makeLabel(const std::string& text, double size) {
    auto fonts = engine::getRootComponent<gantrel::FontFetcher>(*entityPointer());
    auto label =
        std::make_shared<engine::TextSprite>(fonts ? fonts->getVectorFont(FontData::ROBOTO) : nullptr, text, size);
    // Set before the label is returned, as callers measure its width for anchors and scaling.
    label->setBold(true);
    label->setColor(engine::colorFromRgb(kInk));
    return label;
}

std::shared_ptr<engine::Texture> TrainingSelectionButton::icon(const char* item) const {
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    auto sheet = assets ? assets->getSheet(kIconSheet) : nullptr;
    return sheet ? sheet->texture(item) : nullptr;
}

void TrainingSelectionButton::add(const std::string& name, const std::shared_ptr<engine::Sprite>& sprite) {
    // Taps reach the tab through the scene's swiper, which asks each button; the button itself hears none.
    sprite->setPointerEnabled(false);
    auto holder = engine::Entity::create(name);
    entityPointer()->addChild(holder);
    holder->addComponent(sprite);
}

bool TrainingSelectionButton::checkForClick(double viewX, double viewY) {
    engine::Entity* entity = entityPointer();
    // The plate's own test also asks every clip above it, so a button scrolled out of the window is not chosen.
    if (entity == nullptr || !_backgroundSprite || !isVisible() || !_backgroundSprite->hitTest(viewX, viewY)) {
        return false;
    }
    // A missing audio player only silences the tap; the hit still counts.
    if (auto audio = engine::getRootComponent<gantrel::AudioPlayer>(*entity)) {
        audio->playAudio(kChooseSound);
    }
    return true;
}

} // namespace brazemire
