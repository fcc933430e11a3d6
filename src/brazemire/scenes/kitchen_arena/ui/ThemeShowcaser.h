#pragma once

#include "engine/Component.h"

#include <functional>
#include <memory>
#include <vector>

namespace brazemire::engine {
class Sprite;
}

namespace brazemire {

class BattleManager;
class ThemeCard;

/// Deals the round's themes as a row of cards across the middle of the arena, one after another, and tells the
/// introduction when the show is over.
class ThemeShowcaser final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 161;
    engine::ComponentKind kind() const override { return kKind; }

    static constexpr double kCardSpacing = 300;
    static constexpr double kCardStaggerSeconds = 0.25;
    static constexpr double kShowSeconds = 3.5;

    ThemeShowcaser(std::weak_ptr<BattleManager> battleManager, std::function<void()> onEnded);

    /// Deals the cards; the end callback follows once all have come and gone.
    void playShowcaseAnimation();
    /// Calls the end callback, the first time only.
    void onEndThemeShowcase();

    /// How long after the show begins the introduction goes on, for that many cards.
    static double showDuration(std::size_t cardCount) {
        return kShowSeconds + kCardStaggerSeconds * static_cast<double>(cardCount);
    }
    /// The x of card i of n, centred on a scene of that width.
    static double cardX(std::size_t index, std::size_t count, double sceneWidth) {
        const double spread = count > 0 ? kCardSpacing * static_cast<double>(count - 1) / 2 : 0;
        return sceneWidth / 2 - spread + kCardSpacing * static_cast<double>(index);
    }

protected:
    void onStart() override;
    void onDispose() override;

private:
    void setupThemeCards();
    std::shared_ptr<engine::Sprite> sceneSprite() const;

    std::weak_ptr<BattleManager> _battleManager;
    std::function<void()> _toCallOnEndedShowcase;
    std::vector<std::shared_ptr<ThemeCard>> _themeCardArray;
};

} // namespace brazemire
