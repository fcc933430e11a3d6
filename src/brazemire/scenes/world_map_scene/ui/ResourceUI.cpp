/*
 * Keeps the cash, gem and fame readouts in step with the player's resources. At the start it finds
 * the labels and icons in the enclosing layout, shows the present amounts and connects a handler
 * to each resource. A change then rewrites the label and, except for the fame level, wiggles the
 * icon and spawns a floating signed number as a child of this strip. The floating text is placed
 * by converting the label's position through view space, and it disposes of its own holder once
 * faded.
 */
#include "brazemire/scenes/world_map_scene/ui/ResourceUI.h"

#include "brazemire/data/typedefs/FontData.h"
#include "brazemire/managers/IconTypeManager.h"
#include "brazemire/objects/player/FameManager.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/resource/Resource.h"
#include "brazemire/tools/UIUtils.h"
#include "engine/AssetLoader.h"
#include "engine/Color.h"
#include "engine/Ease.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/SceneLayout.h"
#include "engine/TextSprite.h"
#include "gantrel/font/FontFetcher.h"
#include "gantrel/utils/MiscUtils.h"

#include <algorithm>
#include <cstdint>

namespace brazemire {

namespace {

// Plain 0xRRGGBB values: pure green for a gain and pure red for a loss.
constexpr std::uint32_t kGainColour = 0x00FF00;
constexpr std::uint32_t kLossColour = 0xFF0000;

} // namespace

ResourceUI::ResourceUI(std::shared_ptr<Player> player) : _player(std::move(player)) {}

void ResourceUI::onStart() {
    engine::Sprite::onStart();
    engine::Entity* owner = entityPointer();
    const auto layout = owner != nullptr ? owner->getComponentFromParents<engine::SceneLayout>() : nullptr;
    // Without an enclosing layout or a player nothing is connected, and the strip stays idle.
    if (!layout || !_player) {
        return;
    }
    _cashIcon = layout->find<engine::Sprite>(kCashIcon);
    _gemIcon = layout->find<engine::Sprite>(kGemIcon);
    _famePointsIcon = layout->find<engine::Sprite>(kFameIcon);
    _fameLevelIcon = layout->find<engine::ImageSprite>(kFameLevelIcon);

    auto& fame = _player->getFameManager();
    _cashLabel = layout->find<engine::TextSprite>(kCashLabel);
    setupLabel(_cashLabel, _player->getCashResource(), &ResourceUI::onCashUpdated);
    _gemLabel = layout->find<engine::TextSprite>(kGemLabel);
    setupLabel(_gemLabel, _player->getGemResource(), &ResourceUI::onGemUpdated);
    // Has to come after _fameLevelIcon has been looked up, since it returns early without the
    // icon.
    updateFameIconTexture();
    _fameLevelLabel = layout->find<engine::TextSprite>(kFameLevelLabel);
    setupLabel(_fameLevelLabel, fame.getFameLevel(), &ResourceUI::onFameLevelUpdated);
    _famePointLabel = layout->find<engine::TextSprite>(kFamePointLabel);
    setupLabel(_famePointLabel, fame.getFameCount(), &ResourceUI::onFamePointUpdated);
}

void ResourceUI::setupLabel(const std::shared_ptr<engine::TextSprite>& label, Resource& resource,
                            void (ResourceUI::*handler)(int, int)) {
    // The first amount is written directly, so opening a screen neither wiggles an icon nor floats
    // a number. The handler is connected even if the label is missing, because the handlers check
    // for it themselves.
    showAmount(label.get(), resource.getCurrentAmount());
    resource.signalOnAmountChanged.connect(
        *this, [this, handler](int amount, int change) { (this->*handler)(amount, change); });
}

void ResourceUI::showAmount(engine::TextSprite* label, int amount) {
    if (label == nullptr) {
        return;
    }
    label->setText(UIUtils::convertToThousandKString(amount));
    // The anchor is centred again after each text change, because a new text may have another
    // width.
    label->centerAnchor();
}

void ResourceUI::onCashUpdated(int amount, int change) {
    showAmount(_cashLabel.get(), amount);
    if (_cashIcon) {
        playWiggleAnimation(*_cashIcon);
    }
    if (_cashLabel) {
        spawnFadeAwayText(change, *_cashLabel);
    }
}

void ResourceUI::onGemUpdated(int amount, int change) {
    showAmount(_gemLabel.get(), amount);
    if (_gemIcon) {
        playWiggleAnimation(*_gemIcon);
    }
    if (_gemLabel) {
        spawnFadeAwayText(change, *_gemLabel);
    }
}

void ResourceUI::onFamePointUpdated(int amount, int change) {
    showAmount(_famePointLabel.get(), amount);
    if (_famePointsIcon) {
        playWiggleAnimation(*_famePointsIcon);
    }
    if (_famePointLabel) {
        spawnFadeAwayText(change, *_famePointLabel);
    }
}

// A new level swaps the picture instead of wiggling it, and the number is written in full rather
// than in the short form used for amounts.
void ResourceUI::onFameLevelUpdated(int amount, int /*change*/) {
    if (_fameLevelLabel) {
        _fameLevelLabel->setText(std::to_string(amount));
        _fameLevelLabel->centerAnchor();
    }
    updateFameIconTexture();
}

void ResourceUI::updateFameIconTexture() {
    engine::Entity* owner = entityPointer();
    if (!_fameLevelIcon || !_player || owner == nullptr) {
        return;
    }
    const auto path = IconTypeManager::getFameIconTexturePath(_player->getFameManager().getFameLevelAmount());
    const auto assets = engine::getRootComponent<engine::AssetLoader>(*owner);
    // The path is optional and is read only when it is present and a loader was found. Any failure
    // leaves the current picture in place.
    auto picture = path && assets ? assets->getTexture(*path, false) : nullptr;
    if (!picture) {
        return;
    }
    _fameLevelIcon->setTexture(std::move(picture));
    _fameLevelIcon->centerAnchor();
}

// Turns the icon to -20 degrees, then to 20, then back to 0, a quarter of a second each, so the
// delayed steps start at 0.25 and 0.5 seconds and the wiggle ends at 0.75.
void ResourceUI::playWiggleAnimation(engine::Sprite& icon) {
    engine::Entity* owner = entityPointer();
    if (owner == nullptr) {
        return;
    }
    // The icon belongs to the layout, which outlives the strip; the steps go with the strip.
    const std::weak_ptr<engine::Sprite> weakIcon = std::static_pointer_cast<engine::Sprite>(icon.shared_from_this());
    icon.rotation.animateTo(-kWiggleDegrees, kWiggleStepSeconds, engine::ease::expoOut);
    gantrel::MiscUtils::callWithDelay(
        owner,
        [weakIcon] {
            if (auto target = weakIcon.lock()) {
                target->rotation.animateTo(kWiggleDegrees, kWiggleStepSeconds, engine::ease::expoOut);
            }
        },
        kWiggleStepSeconds);
    gantrel::MiscUtils::callWithDelay(
        owner,
        [weakIcon] {
            if (auto target = weakIcon.lock()) {
                target->rotation.animateTo(0, kWiggleStepSeconds, engine::ease::sineOut);
            }
        },
        2 * kWiggleStepSeconds);
}

bool ResourceUI::isShownInTree(const engine::Sprite& sprite) {
    // The walk starts at the sprite's own entity and goes up to the root. Entities without a
    // sprite do not count as hidden, and a sprite on no entity at all counts as shown.
    for (auto entity = sprite.entity(); entity; entity = entity->parent()) {
        if (const engine::Sprite* shown = entity->sprite(); shown != nullptr && !shown->isVisible()) {
            return false;
        }
    }
    return true;
}

engine::Point ResourceUI::positionInStrip(const engine::Sprite& placed) const {
    // A sprite's position is the point of its own units at its anchor.
    const engine::Point onView = placed.viewTransform().apply({placed.anchorX, placed.anchorY});
    return viewTransform().inverse().apply(onView);
}

void ResourceUI::spawnFadeAwayText(int change, const engine::TextSprite& label) {
    engine::Entity* owner = entityPointer();
    // A change made while the strip is hidden under another screen would float there, frozen with the covered
    // screen, over whatever covers it.
    if (change == 0 || owner == nullptr || !isShownInTree(label)) {
        return;
    }
    const auto fonts = owner->getComponentFromParents<gantrel::FontFetcher>();
    const auto font = fonts ? fonts->getVectorFont(FontData::ROBOTO, false) : nullptr;
    if (!font) {
        return;
    }
    const bool gain = change > 0;
    // std::to_string already writes the minus sign, so only a gain needs its sign added: 50
    // becomes "+50" and -50 stays "-50".
    auto text = std::make_shared<engine::TextSprite>(font, (gain ? "+" : "") + std::to_string(change), kFloatFontSize);
    text->setBold(true);
    text->setColor(engine::colorFromRgb(gain ? kGainColour : kLossColour));
    // The number floats over the controls, so it must not take taps meant for them.
    text->setPointerEnabled(false);
    text->centerAnchor();
    const engine::Point at = positionInStrip(label);
    // Y grows downwards. For a label at 100, a gain starts at 70 and rises to 63, while a loss
    // starts at 130 and sinks to 137.
    double startY = gain ? at.y - kFloatStartDistance : at.y + kFloatStartDistance;
    if (gain) {
        // The strip is docked at the screen's top, where a gain would rise off the screen: it starts low
        // enough for its figures, which stand within half the font's size of their middle, to stay whole
        // until it has faded.
        const double screenTop = viewTransform().inverse().apply({0, 0}).y;
        // With the screen's top at 0 the lowest allowed start is 0 + 16 + 7 = 23. A label at 40
        // would give 10, so 23 is used; after drifting up 7 the middle is at 16 and the figures
        // just touch the edge.
        startY = std::max(startY, screenTop + kFloatFontSize / 2 + kFloatDrift);
    }
    text->setXY(at.x + kFloatOffsetX, startY);
    auto holder = engine::Entity::create("fade_away_text");
    owner->addChild(holder);
    holder->addComponent(text);
    // The drift ends after 0.7 seconds, but the fade runs for 3, so the number mostly fades
    // standing still.
    text->y.animateTo(gain ? startY - kFloatDrift : startY + kFloatDrift, kFloatDriftSeconds);
    text->alpha.animateTo(0, kFloatFadeSeconds);
    // The delay belongs to the holder and lasts as long as the fade. The callback holds it weakly,
    // so the pending call does not keep the holder alive.
    gantrel::MiscUtils::callWithDelay(
        holder.get(),
        [weakHolder = std::weak_ptr<engine::Entity>(holder)] {
            if (auto done = weakHolder.lock()) {
                done->dispose();
            }
        },
        kFloatFadeSeconds);
}

} // namespace brazemire
