/*
 * Turns the battle's themes into a row of cards in two steps: onStart creates a card for each
 * theme and leaves it waiting at a negative y, and playShowcaseAnimation later gives each its x
 * and staggers the start of its timeline. The show must therefore be played after onStart has
 * filled the card list. A separate timer, not the cards themselves, ends the show through
 * onEndThemeShowcase.
 */
#include "brazemire/scenes/kitchen_arena/ui/ThemeShowcaser.h"

#include "brazemire/scenes/kitchen_arena/managers/BattleManager.h"
#include "brazemire/scenes/kitchen_arena/ui/ThemeCard.h"
#include "engine/Entity.h"
#include "engine/SceneLayout.h"
#include "gantrel/utils/MiscUtils.h"

namespace brazemire {

ThemeShowcaser::ThemeShowcaser(std::weak_ptr<BattleManager> battleManager, std::function<void()> onEnded)
    : _battleManager(std::move(battleManager)), _toCallOnEndedShowcase(std::move(onEnded)) {}

std::shared_ptr<engine::Sprite> ThemeShowcaser::sceneSprite() const {
    engine::Entity* own = entityPointer();
    return own != nullptr ? own->getComponentFromParents<engine::SceneLayout>() : nullptr;
}

void ThemeShowcaser::onStart() {
    engine::Component::onStart();
    setupThemeCards();
}

void ThemeShowcaser::setupThemeCards() {
    engine::Entity* own = entityPointer();
    auto battle = _battleManager.lock();
    auto scene = sceneSprite();
    // A filled list means the cards are already dealt, so a second call adds none.
    if (own == nullptr || !battle || !scene || !_themeCardArray.empty()) {
        return;
    }
    for (const auto& theme : battle->get_competitionThemesArray()) {
        auto card = std::make_shared<ThemeCard>(theme, scene);
        auto holder = engine::Entity::create("theme card");
        own->addChild(holder);
        holder->addComponent(card);
        if (engine::Sprite* sprite = holder->sprite()) {
            sprite->y = -scene->naturalHeight() / 2;
        }
        _themeCardArray.push_back(card);
    }
}

void ThemeShowcaser::playShowcaseAnimation() {
    engine::Entity* own = entityPointer();
    auto scene = sceneSprite();
    if (own == nullptr || !scene) {
        return;
    }
    const std::size_t count = _themeCardArray.size();
    for (std::size_t i = 0; i < count; ++i) {
        const auto& card = _themeCardArray[i];
        engine::Entity* cardEntity = card->entityPointer();
        if (cardEntity == nullptr || cardEntity->sprite() == nullptr) {
            continue;
        }
        // Three cards on a scene 1000 wide land at x 200, 500 and 800, and start 0, 0.25 and 0.5
        // seconds after this call.
        cardEntity->sprite()->x = cardX(i, count, scene->naturalWidth());
        // A weak pointer, so the waiting call does not by itself keep the card alive.
        std::weak_ptr<ThemeCard> weak = card;
        gantrel::MiscUtils::callWithDelay(
            cardEntity,
            [weak] {
                if (auto dealt = weak.lock()) {
                    dealt->playEnterAnimation();
                }
            },
            kCardStaggerSeconds * static_cast<double>(i));
    }
    gantrel::MiscUtils::callWithDelay(
        own, [this] { onEndThemeShowcase(); }, showDuration(count));
}

void ThemeShowcaser::onEndThemeShowcase() {
    // Taken out and cleared before the call, so a callback that leads back here finds nothing left
    // to call.
    std::function<void()> onEnded = std::move(_toCallOnEndedShowcase);
    _toCallOnEndedShowcase = nullptr;
    if (onEnded) {
        onEnded();
    }
}

void ThemeShowcaser::onDispose() {
    engine::Component::onDispose();
    _toCallOnEndedShowcase = nullptr;
    _themeCardArray.clear();
}

} // namespace brazemire
