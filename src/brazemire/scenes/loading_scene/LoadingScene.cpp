/*
 * Starts three independent parts: an animation, a blinking label and a message line, each left out
 * when the layout lacks its element. The animation and the blink begin in delayed calls, so a load
 * failure can come before either of them. showLoadFailure therefore leaves a flag that the blink
 * callback reads, besides putting its own text in the message line. The message is picked once at
 * start, from the tips table or the built-in lines.
 */
#include "brazemire/scenes/loading_scene/LoadingScene.h"

#include "animated_sprite/AnimatedSprite.h"
#include "brazemire/ProductInfo.h"
#include "brazemire/data/records/TipsRecords.h"
#include "brazemire/managers/RecordsManager.h"
#include "brazemire/tools/AnimationUtils.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/Random.h"
#include "engine/RuntimeServices.h"
#include "engine/SceneLayout.h"
#include "engine/TextSprite.h"

namespace brazemire {

namespace {

// Pack that has to be loaded before setupMessageLabel asks for a tip; until then a built-in line
// is shown.
constexpr const char* kTipsPack = "a_jsons";

/// The message changes length with every text; it stays centred where the layout placed it.
void centreOnPlacedPoint(engine::TextSprite& label) {
    // The anchor comes from the current text, so this has to follow every setText: a text 300 wide
    // and 40 high gets the anchor 150, 20.
    label.setAnchor(label.naturalWidth() / 2, label.naturalHeight() / 2);
}

} // namespace

std::string LoadingScene::fetchRandomText() const {
    engine::Entity* own = entityPointer();
    auto services = own != nullptr ? engine::getRootComponent<engine::RuntimeServices>(*own) : nullptr;
    // The index must stay within 0 to 5 for the six lines. Without the runtime services it is 0,
    // which gives the first line.
    const int index = services ? services->random().below(static_cast<int>(kCannedTexts.size())) : 0;
    return std::string(kCannedTexts[static_cast<std::size_t>(index)]);
}

std::string LoadingScene::fetchRandomGlobalTip() const {
    engine::Entity* own = entityPointer();
    auto records = own != nullptr ? engine::getRootComponent<RecordsManager>(*own) : nullptr;
    auto tips = records ? records->getTipRecords() : nullptr;
    auto services = own != nullptr ? engine::getRootComponent<engine::RuntimeServices>(*own) : nullptr;
    // The tips table arrives with the game's records; until then the website line stands in for a tip.
    const auto tip = tips && services ? tips->fetchRandomGlobalTip(services->random()) : nullptr;
    // A table that yields no tip ends in the same line as a missing table.
    return tip ? tip->getTipText() : "Check out our website " + std::string(ProductInfo::kWebsiteAddress);
}

void LoadingScene::showLoadFailure(const std::string& message) {
    // Set ahead of the layout check, so that a blink still waiting for its delay is called off in
    // either case.
    _failed = true;
    auto shown = layout();
    if (!shown) {
        return;
    }
    if (auto loading = shown->find<engine::TextSprite>("loading_label")) {
        // Hidden through visibility and not through alpha, because the blink may already be
        // running on the alpha.
        loading->setVisible(false);
    }
    if (auto line = shown->find<engine::TextSprite>("message_label")) {
        line->setText(message);
        // The label begins its fade-in at 0, so a failure that comes early would otherwise be
        // written on a nearly invisible line.
        line->alpha = 1;
        centreOnPlacedPoint(*line);
    }
}

void LoadingScene::onStart() {
    setupAnimatedSprite();
    setupLoadingLabel();
    setupMessageLabel();
}

void LoadingScene::setupAnimatedSprite() {
    auto shown = layout();
    auto animated = shown ? shown->findEntity("animated_sprite") : nullptr;
    if (!animated || animated->sprite() == nullptr) {
        return;
    }
    // Kept out of sight until the delayed call has chosen the animation and moved the sprite to
    // its centred position.
    animated->sprite()->setVisible(false);
    // The entity may be gone when the delay ends; a weak pointer lets the callback notice that and
    // doesn't keep the entity alive.
    std::weak_ptr<engine::Entity> weakAnimated = animated;
    callWithDelay(kAnimationDelaySeconds, [this, weakAnimated] {
        auto target = weakAnimated.lock();
        if (!target || target->sprite() == nullptr) {
            return;
        }
        engine::Sprite& sprite = *target->sprite();
        // A sprite that is no flipbook, or a scene given no animation name, skips this step but is
        // still shown and faded in.
        if (auto* flipbook = dynamic_cast<animated_sprite::AnimatedSprite*>(&sprite); flipbook && _animationToPlay) {
            flipbook->loopAnimation(*_animationToPlay);
        }
        sprite.setVisible(true);
        sprite.alpha = 0;
        sprite.alpha.animateTo(1, kFadeInSeconds);
        // Centred on its placed point, whatever the size of the pictures it shows.
        const engine::Rect bounds = sprite.boundsOfSubtree();
        // Bounds of 200 by 100 move the sprite 100 left and 50 up. The shift starts from the
        // current position, so it must be applied once only.
        sprite.x = sprite.x.get() - bounds.width / 2;
        sprite.y = sprite.y.get() - bounds.height / 2;
    });
}

void LoadingScene::setupLoadingLabel() {
    callWithDelay(kBlinkDelaySeconds, [this] {
        auto shown = layout();
        auto label = shown ? shown->find<engine::TextSprite>("loading_label") : nullptr;
        // A failure within the first 1.25 seconds has already hidden this label, so no blink is
        // started on it.
        if (label && !_failed) {
            if (engine::Entity* host = label->entityPointer()) {
                AnimationUtils::blinkContinuosly(*host, *label, kBlinkHalfSeconds, kBlinkLowAlpha);
            }
        }
    });
}

void LoadingScene::setupMessageLabel() {
    auto shown = layout();
    auto label = shown ? shown->find<engine::TextSprite>("message_label") : nullptr;
    if (!label) {
        return;
    }
    label->alpha = 0;
    label->alpha.animateTo(1, kFadeInSeconds);
    engine::Entity* own = entityPointer();
    auto assets = own != nullptr ? engine::getRootComponent<engine::AssetLoader>(*own) : nullptr;
    const bool tipsLoaded = assets && assets->isPackLoaded(kTipsPack);
    // A tip needs both conditions: canned texts not asked for and the tips pack loaded. The text
    // goes in before the centring below, which measures it.
    label->setText(!_useCannedTexts && tipsLoaded ? fetchRandomGlobalTip() : fetchRandomText());
    centreOnPlacedPoint(*label);
    // Raises the line by 5 from where the layout placed it; showLoadFailure renews only the
    // anchor, so its message keeps this height.
    label->y = label->y.get() - kMessageRaise;
}

} // namespace brazemire
